#pragma once
#include "platform/input/Pointer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/time/Routine.h"

namespace qt {

class Dino;
class DinoBehaviour;
class GameManager;
class Merge;

// A creature under the finger: a press pays its tap reward or opens an egg; a drag lifts it above the others and
// carries it; a drop leaves it half a second in which it may merge.
class Drag : public Component, public PointerHandler {
 public:
  const char* ClassName() const override { return "Drag"; }
  void Awake() override;
  void Start() override;
  void Reflect(Reflector& r) override;

  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnDrop(const PointerEvent& e) override;
  // The drop window: merging stays possible for 0.5 s after release.
  Routine NotHeld();

  Vec2 mousePosition;
  Merge* self = nullptr;
  GameManager* gameManager = nullptr;
  Dino* dinoClicked = nullptr;
  DinoBehaviour* dinoBehaviour = nullptr;

 private:
  struct EggOpening;
  void PressSpecialEgg();
  void PressShiny();
  void PressOrdinary();
  // Opens the pressed special or shiny egg when every environment it may hatch into has room.
  void OpenEgg(const EggOpening& egg);
  // Whether Country, Planet, Space and Divine all have room (last census).
  bool HatchEnvironmentsHaveRoom() const;
  // The special-area-full panel, marking the environments that are full.
  void ShowSpecialAreaFull();
  void SetSortingOrder(int order);
  // A creature let go outside the pen (over the sky, under the bars) goes to the nearest point inside it, where it
  // can be picked up again.
  void KeepInPen();
};

}  // namespace qt
