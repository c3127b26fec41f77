#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace qt {

class GameManager;
class GameObject;
class Button;
class TutorialText;

// The tutorial: eight steps, each a panel over the game with the guide's typed speech, that lead a new player to the
// first purchase and the first merge and introduce each feature the first time it opens. A step gives what it grants
// when it starts and is saved as seen at once, so it never shows twice in one save; its animation types the
// sentences and calls the step's actions. A step that starts while another is showing waits for it to end.
class TutorialManager : public Component {
 public:
  static constexpr int kSteps = 8;

  TutorialManager() : tutorialSeen(kSteps, 0) {}
  const char* ClassName() const override { return "TutorialManager"; }
  void Start() override;
  void Reflect(Reflector& r) override;

  // The tutorial offer's two buttons; either way the egg shop counts as open from then on.
  void _StartTutorial();
  void _DeclinedTutorial();
  // Starts step 1 … 8 (5: the first shiny egg, 6: the first shiny opened); any other number only shows the root.
  void RunTutorial(int tutorialNumber);
  // The steps the most recently unlocked dino calls for, in order; several may start in one call.
  void _Tut();
  // The step is over (its speech has ended): its panels go, and a step waiting for it begins.
  void EndStep();

  // Step actions, called by the step animations.
  void _SetTutorialScreen();
  void DisableTutorialScreen();
  // Fires a trigger of the speech animation ("TUT1D").
  void SetTutorialTrigger(const std::string& trigger);
  // The first step's egg, bought from egg row 0 as the player would; the egg clock runs again either way.
  void _BuyEggShop();
  // A new game holds no coins: the first step pays what the player is short of its egg.
  void _PayTutorialEgg();
  void _SetUpgShop();
  void _ResetUpgShop();
  // 500 coins (more where its next level costs more), then a level of upgrade row 1 bought as the player would.
  void _BuyUpgTut();
  void _SetEnv();
  void _ResetEnv();
  // Paints dino number 1 with colour 8 and keeps that as its colour.
  void _TutColorChange();
  void Tut4Arrow();
  void Tut6Arrow();
  void ToggleTutButtons(bool toggle);
  // The settings page of tips: a tip shows once its step has been seen, a locked row before.
  void _ShowTutorialTips();

  GameManager* gameManager = nullptr;
  GameObject* tutMaster = nullptr;
  TutorialText* tutTextMaster = nullptr;
  // The dinosaur number most recently unlocked (set by the unlock screen).
  int tutDinoUnlocked = 0;
  // The first step waits for the player's first merge.
  bool tutOn = false;
  std::vector<Button*> allTutButtons;
  GameObject* tutorial1 = nullptr;
  GameObject* tutorial2 = nullptr;
  GameObject* tutorial3 = nullptr;
  GameObject* tutorial4 = nullptr;
  GameObject* tutorial5 = nullptr;
  GameObject* tutorial6 = nullptr;
  GameObject* tutorial7 = nullptr;
  GameObject* tutorial8 = nullptr;
  // The first step's overlay: the drag hint, the darkening with its hole, the opening panel and the arrow.
  GameObject* tutorialScreen = nullptr;
  GameObject* tutorialBlack = nullptr;
  GameObject* startTutorial = nullptr;
  GameObject* tutorialArrow = nullptr;
  // The guide's roar bubbles.
  std::vector<GameObject*> tutText1;
  GameObject* tutorial4Arrow = nullptr;
  GameObject* tutorial6Arrow = nullptr;
  // The rows of the tips page, one per step: the tip and its locked form.
  std::vector<GameObject*> tutorialTipsSeen;
  std::vector<GameObject*> tutorialTipsLocked;
  // Whether step n + 1 has been shown in this save (0 or 1).
  std::vector<int> tutorialSeen;
  // The step on screen, 0 for none.
  int tutorialShowing = 0;

 private:
  // Gives what step n grants.
  void Grant(int n);
  // Shows the step's panels and fires its trigger.
  void Begin(int n);
  // Step actions that pay run once, while their own step shows.
  bool MayPay(int step, bool& paid, const char* what);
  GameObject* StepPanel(int n) const;
  // Adds the coins the player is short of `price`.
  void PayShortfall(float price);
  std::deque<int> waiting_;
  bool eggPaid_ = false, eggBought_ = false, upgradeBought_ = false;
};

}  // namespace qt
