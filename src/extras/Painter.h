#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace qt {

class GameManager;

// The painter: recolours dinosaurs by number.
class Painter : public Component {
 public:
  const char* ClassName() const override { return "Painter"; }
  void Start() override;
  // The scene's painter, found once and cached; nullptr when there is none.
  static Painter* MyInstance();
  GameManager* gameManager = nullptr;

 private:
  static Handle<Painter> instance;
};

}  // namespace qt
