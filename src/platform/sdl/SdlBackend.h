#pragma once
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/render/Renderer.h"

namespace qt {

class PointerRouter;
class Application;

// The window: an SDL2 window and renderer drawing sprites from the assets folder and text with SDL_ttf.
class SdlWindow : public Renderer {
 public:
  // Opens a resizable portrait window; returns nullptr with `error` set when there is no display.
  static std::unique_ptr<SdlWindow> Open(const std::string& assetsDir, const std::string& fontPath, std::string& error);
  ~SdlWindow() override;

  Vec2 Size() const override;
  void BeginFrame(Color clear) override;
  void DrawSprite(const SpriteDraw& d) override;
  void DrawRect(Rect dst, Color c, float radius, float angle) override;
  void DrawText(const std::string& text, Rect dst, float pixelSize, Color c, Align align, bool outline,
                float angle) override;
  void EndFrame() override;
  Vec2 SpriteSize(const std::string& sprite) const override;
  bool Capture(const std::string& path) override;

  // Handles pending window, mouse and touch events: pointer events go to `router`, pause, resume and close
  // to `app`. Returns false once the window was closed.
  bool Pump(PointerRouter* router, Application& app);
  // Waits so that frames come at most `fps` a second.
  void Pace(int fps);

  struct Impl;

 private:
  explicit SdlWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Sound through SDL2_mixer; also records what played, like the headless recorder.
class SdlAudio : public Audio {
 public:
  explicit SdlAudio(std::string soundsDir);
  ~SdlAudio() override;
  int CreateChannel(const std::string& clip, float volume, float pitch, bool loop) override;
  void Play(int channel, const std::string& name) override;
  void Stop(int channel) override;
  bool IsPlaying(int channel) const override;
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The font file: the setting when given, else fontconfig's match for the game's rounded font.
std::string FindFont(const std::string& setting);

}  // namespace qt
