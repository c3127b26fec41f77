#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/Advertisement.h"
#include "platform/anim/Animation.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/audio/Audio.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/clock/Clock.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Physics2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/registry/Registry.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Scene.h"
#include "platform/share/Share.h"
#include "platform/time/Scheduler.h"

namespace qt {

// Every engine service the game uses, for one run of the program. Game code reaches it through engine().
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log log;
  Random random;
  std::unique_ptr<Clock> clock;
  Locale locale;
  Time time;
  Scheduler scheduler{time};
  Registry registry;
  Animation animation{registry, log};
  Application app;
  Camera camera;
  // Sorting layers of world sprites, set by the game from its content.
  SortingLayers sortingLayers;
  Physics2D physics{sortingLayers};
  std::string contentDir = "content";
  std::string assetsDir = "build/assets";

  // Services chosen by the front end; the engine does not own the store or the backends.
  Prefs* prefs = nullptr;
  Renderer* renderer = nullptr;
  Audio* audio = nullptr;
  // The drawn frame as a picture, and the share sheet.
  ScreenCapture* capture = nullptr;
  Share* share = nullptr;
  Clipboard* clipboard = nullptr;
  // The advertising service of the running scene.
  Advertisement* ads = nullptr;

  // The running scene (replaced on restart).
  std::unique_ptr<Scene> scene;
  // The pointer of the running scene: presses, moves and releases from the window or the console go here.
  std::unique_ptr<PointerRouter> pointer;
  // Starts an empty scene with fresh frame time, registry, schedule and pointer (needs the renderer).
  Scene& NewScene();
  // Ends the scene: routines and repeating calls stop, every object goes.
  void EndScene();

  // One frame of `dt` seconds: per-frame duties, repeating calls and routines, animators, drawing, end-of-frame
  // routines, deferred destruction.
  void Frame(double dt);
  // Draws the scene (window runs); set by the front end.
  std::function<void()> draw;
  // Whether Frame draws: not while the window is minimised, nor for the frames that catch up a gap.
  bool drawing = true;
  // Starts the scene again after a frame whose actions asked for it (Application::RequestRestart); set by the front
  // end.
  std::function<void()> restartScene;
  // Pixel size of a sprite from the renderer, {0, 0} headless.
  Vec2 SpriteSize(const std::string& sprite) const { return renderer ? renderer->SpriteSize(sprite) : Vec2{}; }

  // Installs this engine as the one engine() returns.
  void MakeCurrent();
};

// The current engine.
Engine& engine();

}  // namespace qt
