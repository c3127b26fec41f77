#pragma once
#include "platform/render/Renderer.h"
#include "platform/render/Viewport.h"

namespace qt {

class Scene;
class SortingLayers;

// Draws a scene: world sprites by sorting layer and order through the camera, then the UI in tree order,
// scaled from the reference resolution to fit the surface.
class SceneDrawer {
 public:
  explicit SceneDrawer(const SortingLayers& layers) : layers_(layers) {}
  void Draw(Scene& scene, Renderer& r, const Camera& cam, Color clear);

 private:
  const SortingLayers& layers_;
};

}  // namespace qt
