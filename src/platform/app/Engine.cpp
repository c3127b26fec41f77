#include "platform/app/Engine.h"

namespace qt {

namespace {
Engine* current = nullptr;
}

Engine& engine() { return *current; }

Engine::Engine() : clock(std::make_unique<SystemClock>()) { MakeCurrent(); }

Engine::~Engine() {
  EndScene();
  if (current == this) current = nullptr;
}

void Engine::MakeCurrent() { current = this; }

Scene& Engine::NewScene() {
  EndScene();
  time = Time{};
  registry.Clear();
  registry.Add(&animation);
  scene = std::make_unique<Scene>();
  scene->physics = &physics;
  scene->onDisable = [this](Component& c) { scheduler.StopRoutines(&c); };
  scene->onDestroy = [this](Component& c) {
    scheduler.Forget(&c);
    registry.Remove(&c);
  };
  if (renderer) pointer = std::make_unique<PointerRouter>(*scene, camera, physics, *renderer);
  return *scene;
}

void Engine::EndScene() {
  if (!scene) return;
  // The schedule goes first: routines hold pointers into the scene's objects.
  scheduler.Clear();
  pointer.reset();
  registry.Clear();
  animation.Clear();
  scene.reset();
  physics.Clear();
}

void Engine::Frame(double dt) {
  {
    // Whatever the frame changes commits once, at its end.
    PrefsAction action(prefs);
    time.deltaTime = static_cast<float>(dt);
    time.time += dt;
    ++time.frameCount;
    physics.Step(time.deltaTime);
    scene->Update(time.deltaTime);
    scheduler.Tick();
    animation.Tick(time.deltaTime);
    if (draw && drawing) draw();
    scheduler.EndOfFrame();
    scene->FlushDestroyed();
  }
  // Once the frame's commit is in, so nothing of the scene that ends is written after the restart's own writes.
  if (app.restartRequested && restartScene) restartScene();
}

}  // namespace qt
