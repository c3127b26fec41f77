/*
 * Runs the tutorial as a queue of steps of which one shows at a time. _Tut or an outside call asks
 * RunTutorial for a step, which marks it seen, grants its feature and saves at once, then either
 * begins it or lets it wait. Begin opens the panel and fires the speech trigger; EndStep closes
 * everything and begins the next in line. The step actions in between rely on tutorialShowing and
 * three once-only flags, so that coins and purchases are given only during their own step.
 */
#include "extras/TutorialManager.h"

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "extras/Painter.h"
#include "extras/TutorialText.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt {

namespace {

// What the tutorial's second step gives before it buys the upgrade.
constexpr float kUpgradeGift = 500;
// The first step's painting: dino number 1 in colour 8.
constexpr int kPaintedDino = 1;
constexpr int kPaintedColor = 8;

void Say(const std::string& line) { engine().log.Write("TUTORIAL: " + line); }

// A step's pieces are objects, some with a panel: shown, they are active and open.
void Show(GameObject* o, bool on) {
  if (!o) return;
  o->SetActive(on);
  if (auto* p = o->GetComponent<Panel>()) p->Show(on);
}

}  // namespace

// The root stays hidden until RunTutorial turns it on.
void TutorialManager::Start() {
  gameManager = GameManager::MyInstance();
  if (tutMaster) tutMaster->SetActive(false);
}

// Steps count from 1 and the array from 0. A number out of range gives null, which Show accepts.
GameObject* TutorialManager::StepPanel(int n) const {
  GameObject* const panels[] = {tutorial1, tutorial2, tutorial3, tutorial4, tutorial5, tutorial6, tutorial7, tutorial8};
  return n >= 1 && n <= kSteps ? panels[n - 1] : nullptr;
}

void TutorialManager::_StartTutorial() { RunTutorial(1); }

void TutorialManager::_DeclinedTutorial() {
  // Taken from MyInstance rather than the member, so declining does not depend on Start having
  // run.
  GameManager& g = *GameManager::MyInstance();
  g.unlockedEggShop = true;
  g.save_M->record.Write("unlockedEggShop");
}

void TutorialManager::RunTutorial(int tutorialNumber) {
  const int n = tutorialNumber;
  // Comes before the checks, so the root is shown even for an unknown number or a step already
  // seen.
  if (tutMaster) tutMaster->SetActive(true);
  if (n < 1 || n > kSteps) {
    Say("There is no step " + std::to_string(n));
    return;
  }
  int& seen = tutorialSeen[static_cast<size_t>(n - 1)];
  if (seen) {
    Say("Step " + std::to_string(n) + " has been shown already");
    return;
  }
  // Set before the grant, so a repeated request for this step, even one made while granting, stops
  // at the check above.
  seen = 1;
  Grant(n);
  // What the step gave and that it was seen are kept together, so a game ended during the step keeps both.
  gameManager->save_M->PrefsSetPlayer();
  Say("Step " + std::to_string(n));
  // Only the showing is put off. If step 3 is asked for while step 2 is on screen, its feature is
  // already open and saved, and its panel follows when step 2 ends.
  if (tutorialShowing)
    waiting_.push_back(n);
  else
    Begin(n);
}

// Called only from RunTutorial behind the seen check, so a grant is not repeated for a step marked
// as seen. Steps 5 and 6 fall to the default and give nothing.
void TutorialManager::Grant(int n) {
  GameManager& g = *gameManager;
  DinoManager& d = *g.dino_M;
  switch (n) {
    case 1:
      g.unlockedEggShop = true;
      // The egg clock stands still during the first step until _BuyEggShop starts it again.
      d.startEggTimer = false;
      break;
    case 2:
      g.unlockedUpgradeShop = true;
      g.ui->ShowPanel(g.ui->canvasUpgradeMini);
      break;
    case 3:
      g.unlockedCountry = true;
      d.ResetEnvironmentUI(true);
      break;
    case 4:
      if (g.painter && g.painter->paintButton) g.painter->paintButton->SetActive(true);
      break;
    case 7:
      g.unlockedSpace = true;
      d._EnterEnvironment("SPACE");
      break;
    case 8:
      g.unlockedDivine = true;
      d._EnterEnvironment("DIVINE");
      break;
    default: break;
  }
}

void TutorialManager::Begin(int n) {
  tutorialShowing = n;
  // The guide speaks over what is open as the step begins (the card its grant shows); what opens later comes over it.
  if (tutMaster) BringToFront(*tutMaster);
  // Each step starts with its payments unspent.
  eggPaid_ = eggBought_ = upgradeBought_ = false;
  // The opening pieces belong to the first step alone; the drag hint, tutorialScreen, is left for
  // _SetTutorialScreen to show later.
  if (n == 1)
    for (GameObject* o : {startTutorial, tutorialBlack, tutorialArrow}) Show(o, true);
  Show(StepPanel(n), true);
  SetTutorialTrigger("TUT" + std::to_string(n));
}

// Closes every step's panel and every extra piece, not just those of the current step, so it works
// whatever was left open. Waiting steps come out in the order they were asked for: with 3 and 7
// waiting, 3 begins and 7 stays.
void TutorialManager::EndStep() {
  for (int n = 1; n <= kSteps; ++n) Show(StepPanel(n), false);
  for (GameObject* o : {startTutorial, tutorialBlack, tutorialArrow, tutorialScreen, tutorial4Arrow, tutorial6Arrow})
    Show(o, false);
  ToggleTutButtons(false);
  tutOn = false;
  // RunTutorial reads this to choose between beginning and waiting. Left set with an empty queue,
  // it would make the next step wait behind nothing.
  tutorialShowing = 0;
  if (waiting_.empty()) return;
  const int next = waiting_.front();
  waiting_.pop_front();
  Begin(next);
}

// Each test asks whether the feature is still closed, and the grant opens it, so a later dino of
// the same environment does not ask again. The order of the calls is the order on screen: if dino
// 11 were also the first Country one, step 4 would begin and step 3 would wait.
void TutorialManager::_Tut() {
  GameManager& g = *gameManager;
  const auto& master = g.dino_M->dinoMaster;
  // The dino number is used directly as an index into dinoMaster, so it is checked against both
  // ends.
  if (tutDinoUnlocked < 0 || tutDinoUnlocked >= static_cast<int>(master.size())) {
    Say("No dino numbered " + std::to_string(tutDinoUnlocked));
    return;
  }
  const Environment env = master[static_cast<size_t>(tutDinoUnlocked)].env;
  // The paint button has no unlocked flag here; its being active stands for that. Without a
  // painter or a button, step 4 is not asked for.
  const GameObject* paint = g.painter ? g.painter->paintButton : nullptr;
  if (!g.unlockedUpgradeShop && tutDinoUnlocked == 5) RunTutorial(2);
  if (paint && !paint->ActiveSelf() && tutDinoUnlocked == 11) RunTutorial(4);
  if (!g.unlockedCountry && env == Environment::Country) RunTutorial(3);
  if (!g.unlockedSpace && env == Environment::Space) RunTutorial(7);
  if (!g.unlockedDivine && env == Environment::Divine) RunTutorial(8);
}

// A true answer also uses up the allowance through `paid`. Callers must therefore make their own
// checks first, as the `||` tests below do: with no rows in the shop, the allowance stays unspent.
bool TutorialManager::MayPay(int step, bool& paid, const char* what) {
  if (tutorialShowing != step || paid) {
    Say(std::string(what) + " belongs to step " + std::to_string(step) + " and is given once");
    return false;
  }
  paid = true;
  return true;
}

void TutorialManager::_SetTutorialScreen() {
  tutOn = true;
  Show(tutorialScreen, true);
}

void TutorialManager::DisableTutorialScreen() { Show(tutorialScreen, false); }

void TutorialManager::SetTutorialTrigger(const std::string& trigger) {
  if (tutTextMaster) tutTextMaster->_SetTrigger(trigger);
}

// With a price of 100 and 30 coins in hand, 70 are added; with 150 in hand the difference is -50
// and nothing changes.
void TutorialManager::PayShortfall(float price) {
  const float shortBy = price - gameManager->money;
  if (shortBy > 0) gameManager->ModifyCurrency("ADD", "COINS", shortBy);
}

// Only tops up the coins; the purchase is the separate action _BuyEggShop, which uses the same
// first row and should come after this one.
void TutorialManager::_PayTutorialEgg() {
  ShopManager& shop = *gameManager->shop_M;
  if (shop.allEggButtons.empty() || !MayPay(1, eggPaid_, "The egg's coins")) return;
  PayShortfall(shop.allEggButtons.front()->shopCurrentCost);
}

void TutorialManager::_BuyEggShop() {
  ShopManager& shop = *gameManager->shop_M;
  if (shop.allEggButtons.empty() || !MayPay(1, eggBought_, "The tutorial's egg")) return;
  shop.allEggButtons.front()->_PurchaseEggDino();
  // Restarted without asking whether the purchase went through, since the first step's grant
  // stopped the clock.
  gameManager->dino_M->startEggTimer = true;
}

// Puts the upgrade that _BuyUpgTut buys at the top of the shop. Only the order on screen changes,
// so rows[1] still means the same upgrade afterwards, and _ResetUpgShop can bring row 0 back to
// the top.
void TutorialManager::_SetUpgShop() {
  const auto& rows = gameManager->shop_M->allUpgButtons;
  if (rows.size() > 1) rows[1]->gameObject->SetSiblingIndex(0);
}

void TutorialManager::_ResetUpgShop() {
  const auto& rows = gameManager->shop_M->allUpgButtons;
  if (!rows.empty()) rows[0]->gameObject->SetSiblingIndex(0);
}

void TutorialManager::_BuyUpgTut() {
  const auto& rows = gameManager->shop_M->allUpgButtons;
  // The row count is tested before MayPay, so a shop without a second row does not spend the
  // step's one purchase.
  if (rows.size() < 2 || !MayPay(2, upgradeBought_, "The tutorial's upgrade")) return;
  gameManager->ModifyCurrency("ADD", "COINS", kUpgradeGift);
  // The guide says it bought the level: where the gift falls short of a coin price, it pays the rest.
  const ShopUpgButton::Price price = rows[1]->NextPrice();
  // The gift is already in hand when the shortfall is worked out: from 0 coins and a price of 800,
  // 500 are given and then 300. The null test must come first, because a string cannot be built
  // from a null pointer. A price in another currency is not topped up.
  if (price.currency && std::string(price.currency) == "COINS") PayShortfall(price.amount);
  rows[1]->_PurchaseUpgrade();
}

// Sets up the Country display for the step; _ResetEnv afterwards goes by the highest dino unlocked
// instead.
void TutorialManager::_SetEnv() {
  DinoManager& d = *gameManager->dino_M;
  d.ResetEnvironmentUI(false);
  d.NewEnvironmentUI("COUNTRY");
}

void TutorialManager::_ResetEnv() { gameManager->dino_M->UnlockNewEnvironment(gameManager->highestDinoUnlocked); }

void TutorialManager::_TutColorChange() {
  SaveManager& s = *gameManager->save_M;
  if (gameManager->painter) gameManager->painter->SwitchSprite(kPaintedDino, kPaintedColor);
  // Slot 1 needs a list of at least two. If it is shorter, the new colour has been passed to the
  // painter but nothing is stored.
  if (s.colorsSaved.size() <= static_cast<size_t>(kPaintedDino)) return;
  s.colorsSaved[kPaintedDino] = kPaintedColor;
  s.record.Write("colorsSaved{0}");
}

void TutorialManager::Tut4Arrow() { Show(tutorial4Arrow, true); }

void TutorialManager::Tut6Arrow() { Show(tutorial6Arrow, true); }

// Hides the buttons as well as disabling them; EndStep calls this with false so none outlive their
// step.
void TutorialManager::ToggleTutButtons(bool toggle) {
  for (Button* b : allTutButtons) {
    if (!b) continue;
    b->interactable = toggle;
    b->gameObject->SetActive(toggle);
  }
}

// The loop follows the seen list, while the two row lists may be shorter or have gaps. For each
// step the tip and its locked row get opposite states, so one replaces the other.
void TutorialManager::_ShowTutorialTips() {
  for (size_t i = 0; i < tutorialSeen.size(); ++i) {
    const bool seen = tutorialSeen[i] != 0;
    if (i < tutorialTipsSeen.size() && tutorialTipsSeen[i]) tutorialTipsSeen[i]->SetActive(seen);
    if (i < tutorialTipsLocked.size() && tutorialTipsLocked[i]) tutorialTipsLocked[i]->SetActive(!seen);
  }
}

// The waiting queue and the once-only payment flags are not listed here, while the seen list and
// the step on screen are.
void TutorialManager::Reflect(Reflector& r) {
  r.Ref("tutMaster", tutMaster);
  r.Ref("tutTextMaster", tutTextMaster);
  r.Field("tutDinoUnlocked", tutDinoUnlocked);
  r.Field("tutOn", tutOn);
  r.RefList("allTutButtons", allTutButtons);
  r.Ref("tutorial1", tutorial1);
  r.Ref("tutorial2", tutorial2);
  r.Ref("tutorial3", tutorial3);
  r.Ref("tutorial4", tutorial4);
  r.Ref("tutorial5", tutorial5);
  r.Ref("tutorial6", tutorial6);
  r.Ref("tutorial7", tutorial7);
  r.Ref("tutorial8", tutorial8);
  r.Ref("tutorialScreen", tutorialScreen);
  r.Ref("tutorialBlack", tutorialBlack);
  r.Ref("startTutorial", startTutorial);
  r.Ref("tutorialArrow", tutorialArrow);
  r.RefList("tutText1", tutText1);
  r.Ref("tutorial4Arrow", tutorial4Arrow);
  r.Ref("tutorial6Arrow", tutorial6Arrow);
  r.RefList("tutorialTipsSeen", tutorialTipsSeen);
  r.RefList("tutorialTipsLocked", tutorialTipsLocked);
  r.Field("tutorialSeen", tutorialSeen);
  r.Field("tutorialShowing", tutorialShowing);
  r.Op("_StartTutorial", this, &TutorialManager::_StartTutorial);
  r.Op("_DeclinedTutorial", this, &TutorialManager::_DeclinedTutorial);
  r.Op("RunTutorial", this, &TutorialManager::RunTutorial);
  r.Op("_Tut", this, &TutorialManager::_Tut);
  r.Op("EndStep", this, &TutorialManager::EndStep);
  r.Op("_SetTutorialScreen", this, &TutorialManager::_SetTutorialScreen);
  r.Op("DisableTutorialScreen", this, &TutorialManager::DisableTutorialScreen);
  r.Op("SetTutorialTrigger", this, &TutorialManager::SetTutorialTrigger);
  r.Op("_BuyEggShop", this, &TutorialManager::_BuyEggShop);
  r.Op("_PayTutorialEgg", this, &TutorialManager::_PayTutorialEgg);
  r.Op("_SetUpgShop", this, &TutorialManager::_SetUpgShop);
  r.Op("_ResetUpgShop", this, &TutorialManager::_ResetUpgShop);
  r.Op("_BuyUpgTut", this, &TutorialManager::_BuyUpgTut);
  r.Op("_SetEnv", this, &TutorialManager::_SetEnv);
  r.Op("_ResetEnv", this, &TutorialManager::_ResetEnv);
  r.Op("_TutColorChange", this, &TutorialManager::_TutColorChange);
  r.Op("Tut4Arrow", this, &TutorialManager::Tut4Arrow);
  r.Op("Tut6Arrow", this, &TutorialManager::Tut6Arrow);
  r.Op("ToggleTutButtons", this, &TutorialManager::ToggleTutButtons);
  r.Op("_ShowTutorialTips", this, &TutorialManager::_ShowTutorialTips);
}

}  // namespace qt
