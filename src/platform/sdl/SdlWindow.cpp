/*
 * Drains SDL's event queue in Pump, passing mouse, key and focus events to the pointer router and
 * the application, and keeps the window's rectangle and the renderer's viewport up to date. The
 * placement methods share placement_: Place fills it, KeepPlacement replaces it when the window
 * differs, and ToggleFullscreen reads it to return to the windowed rectangle. Pump settles the
 * viewport last, so a frame is drawn after it. Pace stands apart and sleeps off what is left of a
 * frame's time.
 */
#include "platform/sdl/SdlWindow.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/app/Application.h"
#include "platform/input/PointerRouter.h"

namespace qt {

namespace {

Rect ToRect(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

// Rounds to the nearest pixel: 99.6 becomes 100, where a plain cast would give 99.
int Px(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

SdlWindow::SdlWindow(std::shared_ptr<SdlContext> context, std::string placementFile)
    : context_(std::move(context)), placementFile_(std::move(placementFile)), lastFrame_(SDL_GetTicks64()) {
  Place();
}

void SdlWindow::Place() {
  SDL_Window* w = context_->window;
  SDL_SetWindowMinimumSize(w, 180, 320);
  // The frame is known once the window is on the screen.
  SDL_ShowWindow(w);
  SDL_PumpEvents();
  int top = 0, left = 0, bottom = 0, right = 0;
  // When the frame's size cannot be had it counts as zero, and the whole usable area is offered.
  if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  std::vector<Rect> usable;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) != 0) continue;
    // SDL's window position and size leave out the frame, so it is taken off here: a 1920x1040
    // area at 0,0 with a 30 pixel title bar and no other border becomes 1920x1010 at 0,30.
    usable.push_back(ToRect({r.x + left, r.y + top, r.w - left - right, r.h - top - bottom}));
  }
  placement_ = WindowPlacement::Opening(usable, WindowPlacement::Read(placementFile_));
  SDL_SetWindowSize(w, Px(placement_.rect.w), Px(placement_.rect.h));
  SDL_SetWindowPosition(w, Px(placement_.rect.x), Px(placement_.rect.y));
  if (placement_.fullscreen) SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::KeepPlacement() {
  WindowPlacement now = placement_;
  // The desktop flag contains the plain fullscreen bit, so this is true for either kind of
  // fullscreen.
  now.fullscreen = (SDL_GetWindowFlags(context_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // The size and place to come back to: a fullscreen window keeps the one it had before.
  if (!now.fullscreen) {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(context_->window, &x, &y);
    SDL_GetWindowSize(context_->window, &w, &h);
    now.rect = ToRect({x, y, w, h});
  }
  if (now.rect.x == placement_.rect.x && now.rect.y == placement_.rect.y && now.rect.w == placement_.rect.w &&
      now.rect.h == placement_.rect.h && now.fullscreen == placement_.fullscreen)
    return;
  // Taken over before the write, so ToggleFullscreen has the new rectangle even when the file
  // cannot be written or none is named.
  placement_ = now;
  if (!placementFile_.empty() && !placement_.Write(placementFile_))
    std::fprintf(stderr, "quarrytail: cannot keep the window's place in %s\n", placementFile_.c_str());
}

void SdlWindow::ToggleFullscreen() {
  SDL_Window* w = context_->window;
  const bool on = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  SDL_Rect screen;
  // The window takes the display's size itself too, so it fills the screen even where no window manager does it.
  if (on && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &screen) == 0) {
    // The events these two calls cause are handled in a later Pump, after the fullscreen flag is
    // set, so KeepPlacement does not take the display's size for the windowed one.
    SDL_SetWindowPosition(w, screen.x, screen.y);
    SDL_SetWindowSize(w, screen.w, screen.h);
  }
  SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on) {
    // The window was stretched to the display before going fullscreen, so its earlier rectangle
    // has to come from placement_.
    SDL_SetWindowSize(w, Px(placement_.rect.w), Px(placement_.rect.h));
    SDL_SetWindowPosition(w, Px(placement_.rect.x), Px(placement_.rect.y));
  }
  KeepPlacement();
}

// Empties the whole queue even after a request to close, and returns false if there was one.
// Without a pointer, mouse events and Esc are dropped, while F11 and window events still work.
bool SdlWindow::Pump(PointerRouter* pointer, Application& app) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          app.NotifyPause(true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          app.NotifyPause(false);
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
          open = false;
        else if (e.window.event == SDL_WINDOWEVENT_LEAVE && pointer)
          pointer->Leave();
        else if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          KeepPlacement();
        break;
      case SDL_KEYDOWN:
        if (pointer && e.key.keysym.sym == SDLK_ESCAPE) pointer->Back();
        // A held key keeps sending key-downs; without the repeat test the window would flip in and
        // out of fullscreen.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (pointer && e.button.button == SDL_BUTTON_LEFT)
          pointer->Press({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        // Without a button too: a creature under the pointer waits to be picked up.
        if (pointer) pointer->Move({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (pointer && e.button.button == SDL_BUTTON_LEFT)
          pointer->Release({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      default: break;
    }
  }
  // The shake comes second because its offset must be the last viewport set before drawing.
  FollowSurface();
  ApplyShake();
  return open;
}

void SdlWindow::FollowSurface() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(context_->renderer, &w, &h);
  if (w == surfaceW_ && h == surfaceH_) return;
  // Recorded during a shake too: ApplyShake reads the current size itself and restores the full
  // viewport when it ends.
  surfaceW_ = w;
  surfaceH_ = h;
  // Not every window manager reports a size change the renderer hears of (fullscreen without one, say).
  if (!shaking_) SDL_RenderSetViewport(context_->renderer, nullptr);
}

void SdlWindow::OpenURL(const std::string& url) {
  // SDL hands the address to the desktop's opener as one argument; no shell sees it.
  if (SDL_OpenURL(url.c_str()) != 0)
    std::fprintf(stderr, "quarrytail: cannot open %s (%s)\n", url.c_str(), SDL_GetError());
}

void SdlWindow::Notify(const std::string& title, const std::string& text) {
  const std::string why = notifications_.Show(title, text);
  // An empty answer means the notification was shown. A failure is printed once per window, not
  // for each notification.
  if (why.empty() || toldNoNotifications_) return;
  toldNoNotifications_ = true;
  std::fprintf(stderr, "quarrytail: no desktop notifications (%s)\n", why.c_str());
}

void SdlWindow::Shake() {
  // A call during a running shake starts it again at full strength; the view moves at the next
  // Pump.
  shakeStart_ = SDL_GetTicks64();
  shaking_ = true;
}

void SdlWindow::ApplyShake() {
  if (!shaking_) return;
  const Uint64 age = SDL_GetTicks64() - shakeStart_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(context_->renderer, &w, &h);
  // Checked before the fade is worked out, so the fade stays above zero.
  if (age >= kShakeMs) {
    shaking_ = false;
    SDL_RenderSetViewport(context_->renderer, nullptr);
    return;
  }
  // A quick side-to-side wobble with a little bounce, dying away.
  const float t = static_cast<float>(age) / 1000.f;
  // Falls in a straight line from 1 to 0: at 140 of 280 ms it is 0.5, which leaves at most 3.5
  // pixels sideways and 1.4 up or down.
  const float fade = 1.f - static_cast<float>(age) / kShakeMs;
  const int dx = static_cast<int>(std::lround(kShakePixels * fade * std::sin(t * 2 * static_cast<float>(M_PI) * 28)));
  const int dy =
      static_cast<int>(std::lround(kShakePixels * 0.4f * fade * std::cos(t * 2 * static_cast<float>(M_PI) * 19)));
  // The view keeps the full size and only its corner moves, so the picture shifts without being
  // scaled.
  const SDL_Rect view{dx, dy, w, h};
  SDL_RenderSetViewport(context_->renderer, &view);
}

Window::Presence SdlWindow::Seen() const {
  const Uint32 flags = SDL_GetWindowFlags(context_->window);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return Presence::Minimised;
  return flags & SDL_WINDOW_INPUT_FOCUS ? Presence::Focused : Presence::Background;
}

void SdlWindow::Pace(int fps) {
  // Whole milliseconds, and fps must not be zero: 60 gives 16, so a frame that took 10 ms sleeps
  // 6.
  const Uint64 frame = 1000 / static_cast<Uint64>(fps);
  const Uint64 now = SDL_GetTicks64();
  if (now - lastFrame_ < frame) SDL_Delay(static_cast<Uint32>(frame - (now - lastFrame_)));
  // Read again after the sleep, so a late frame or a long sleep is not made up for by shorter
  // frames later.
  lastFrame_ = SDL_GetTicks64();
}

}  // namespace qt
