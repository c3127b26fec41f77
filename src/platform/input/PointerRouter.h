#pragma once
#include <functional>

#include "platform/input/Pointer.h"
#include "platform/render/Renderer.h"

namespace qt {

class Scene;
class Button;

// Turns raw pointer presses, moves and releases into UI clicks and object pointer events.
// UI comes first: a press over a reachable button or an open panel never reaches the creatures below.
class PointerRouter {
 public:
  PointerRouter(Scene& scene, SceneDrawer& drawer, Camera& camera, Renderer& renderer)
      : scene_(scene), drawer_(drawer), camera_(camera), renderer_(renderer) {}
  void Press(Vec2 pixel);
  void Move(Vec2 pixel);
  void Release(Vec2 pixel);
  // The topmost object with a pointer handler under a world point (set by the physics layer).
  std::function<GameObject*(Vec2 world, GameObject* ignore)> worldHit;
  // Pixels the pointer must travel before a press becomes a drag.
  float dragThreshold = 8;

 private:
  Button* UiButtonAt(Vec2 ref, bool& blocked) const;
  PointerEvent Event(Vec2 pixel) const;
  Scene& scene_;
  SceneDrawer& drawer_;
  Camera& camera_;
  Renderer& renderer_;
  GameObject* pressed_ = nullptr;
  Button* pressedButton_ = nullptr;
  Vec2 pressAt_;
  bool dragging_ = false;
};

}  // namespace qt
