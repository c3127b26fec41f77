#pragma once
#include <memory>

#include "platform/app/Window.h"
#include "platform/audio/Audio.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/render/Renderer.h"
#include "platform/share/Share.h"

namespace qt {

class Engine;

// What one backend gives a front end: the window's events, frame pacing and desktop services, drawing, sound, screen
// capture and sharing. The headless backend and the SDL one fill the same five; the front end picks one backend once.
struct Backend {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<ScreenCapture> capture;
  std::unique_ptr<Share> share;
  std::unique_ptr<Clipboard> clipboard;

  // Hands the services to the engine (which does not own them); the application's web pages, vibrations and
  // notifications go to the window.
  void Install(Engine& engine) const;
};

}  // namespace qt
