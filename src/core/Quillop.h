#pragma once
#include "platform/input/Pointer.h"
#include "platform/scene/Component.h"

namespace qt {

class GameManager;

// The hidden creature of the Zoo's scenery: a finger that finds it records the find.
class Quillop : public Component, public PointerHandler {
 public:
  const char* ClassName() const override { return "Quillop"; }
  void Awake() override;
  void Start() override;

  void OnPointerDown(const PointerEvent& e) override;

  GameManager* gameManager = nullptr;
};

}  // namespace qt
