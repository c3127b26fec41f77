#pragma once
#include <string>
#include "platform/scene/Component.h"

namespace qt {

class GameManager;

// The first-run tutorial.
class TutorialManager : public Component {
 public:
  const char* ClassName() const override { return "TutorialManager"; }
  void Start() override;
  void Reflect(Reflector& r) override;
  // The tutorial offer's two buttons; either way the egg shop counts as open from then on.
  void _StartTutorial();
  void _DeclinedTutorial();
  // Hides the tutorial screen (the first merge ends the first step).
  void DisableTutorialScreen();
  // Fires a trigger of the tutorial text ("TUT1D").
  void SetTutorialTrigger(const std::string& trigger);
  // Starts a step of the tutorial (5: the first shiny egg, 6: the first shiny opened).
  void RunTutorial(int tutorialNumber);

  GameManager* gameManager = nullptr;
  // The first step waits for the player's first merge.
  bool tutOn = false;
  // The dinosaur number most recently unlocked (set by the unlock screen).
  int tutDinoUnlocked = 0;
};

}  // namespace qt
