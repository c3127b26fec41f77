#pragma once
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Viewport.h"

namespace qt {

class Scene;
class SortingLayers;

// Draws a scene: world sprites by sorting layer and order through the camera, then the UI in tree order,
// scaled from the reference resolution to fit the surface.
//
// A label too long for its box shrinks to fit on one line, down to a readable size; one still too long there is
// noted, so a test can find every label that crosses its box.
class SceneDrawer {
 public:
  explicit SceneDrawer(const SortingLayers& layers) : layers_(layers) {}
  void Draw(Scene& scene, Renderer& r, const Camera& cam, Color clear);

  // The smallest size a label shrinks to, in reference pixels.
  static constexpr float kReadableTextSize = 28;
  // A label that did not fit its box at the readable size: widths in reference pixels.
  struct UnfitText {
    std::string path, text;
    float width, box;
  };
  // Every distinct label seen not to fit, in the order first drawn (the first 200).
  const std::vector<UnfitText>& Unfit() const { return unfit_; }

 private:
  const SortingLayers& layers_;
  std::vector<UnfitText> unfit_;
};

}  // namespace qt
