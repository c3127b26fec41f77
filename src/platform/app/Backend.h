#pragma once
#include <memory>

#include "platform/app/Window.h"
#include "platform/audio/Audio.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/render/Renderer.h"

namespace qt {

class Engine;

// What one backend gives a front end: the window's events and frame pacing, drawing, sound and screen capture.
// The headless backend and the SDL one fill the same four; the front end picks one backend once.
struct Backend {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<ScreenCapture> capture;

  // Hands the drawing and sound services to the engine (which does not own them).
  void Install(Engine& engine) const;
};

}  // namespace qt
