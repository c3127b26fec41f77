/*
 * Opens, closes and tints the game's panels, and sets up the reveal screens that RandomDinoImage
 * animates. Awake locks the loading screen, SihlouetteLoaded starts the walk-in that unlocks it,
 * and from then on the _Toggle methods route shops, dex and settings through ToggleUIs. Reveals
 * pass a dino number to RandomDinoImage, whose sequences call back into EnableSpecialButtons and
 * DisableSpecialButtons to choose the buttons and share flags. Panels and widgets are mostly
 * null-checked, so a layout may leave them out, while the managers reached through gameManager
 * must exist.
 */
#include "eggs/UIManager.h"

#include "core/GameManager.h"
#include "core/PopupAnimator.h"
#include "eggs/DinoManager.h"
#include "eggs/RandomDinoImage.h"
#include "extras/AudioManager.h"
#include "extras/Painter.h"
#include "extras/ShareButton.h"
#include "extras/TutorialManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"
#include "rewards/AchievementManager.h"
#include "rewards/AdManager.h"
#include "rewards/InterstitialAdsButton.h"
#include "shops/ShopManager.h"

namespace qt {

namespace {

// A popup's animation is wired by its object's path and lives on that object.
void ReflectPopup(Reflector& r, const char* name, PopupAnimator*& anim) {
  // The reference is stored as the object, not the animator: the pointer is turned into its
  // object, Ref may replace that, and the animator is then fetched from the result. A null object
  // gives a null animator.
  GameObject* o = anim ? anim->gameObject : nullptr;
  r.Ref(name, o);
  anim = o ? &PopupAnimator::Of(*o) : nullptr;
}

void Tint(Image* image, Color c) {
  if (image) image->color = c;
}

void ShowOn(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

constexpr Color kRevealWhite{1, 1, 1, 1};
constexpr Color kRevealBlack{0, 0, 0, 1};

// The loading screen's tap target is a button inside it.
void SetButton(Panel* panel, bool interactable) {
  if (!panel) return;
  // The first button found below the panel is the one switched, so a second button inside it would
  // keep its state.
  if (auto* b = panel->gameObject->GetComponentInChildren<Button>()) b->interactable = interactable;
}

void ShowObject(GameObject* o) {
  // Acts on inactive objects alone, so the repeating ad checks leave one that is already on screen
  // untouched.
  if (o && !o->ActiveSelf()) o->SetActive(true);
}

// The upgrade shop opens past this dino number.
constexpr int kUpgradeShopAfter = 4;

// The settings screen's backdrop; the pen stays faintly visible behind it.
constexpr Color kWhite{1, 1, 1, 0.8f};

}  // namespace

void UIManager::Awake() {
  gameManager = GameManager::MyInstance();
  // Looked up once and possibly null, which is why the reveal methods test randomDinoScript before
  // using it.
  randomDinoScript = engine().scene->FindObjectOfType<RandomDinoImage>();
  ShowPanel(canvasSihlouette);
  if (sihlouette) sihlouette->SetActive(true);
  // The loading screen cannot be dismissed before the save is in.
  SetButton(canvasSihlouette, false);
  // Both checks repeat for as long as this object is scheduled, bringing the ad objects back after
  // something has hidden them.
  Scheduler& s = engine().scheduler;
  s.InvokeRepeating(
      this, "CheckAdEggShowerCanvas", [this] { CheckAdEggShowerCanvas(); }, 1.0, adEggShowerTimer);
  s.InvokeRepeating(
      this, "CheckAdGoodsCanvases", [this] { CheckAdGoodsCanvases(); }, 1.0, adGoodsTimer);
  // The upgrade hint once, when the merge that opens the upgrade shop happens, not at every start.
  gameManager->events.Subscribe<NewBestDino>([this](const NewBestDino& best) {
    // A step from 4 to 5 passes here and in CheckUpgradeShop, so the hint shows. From 2 to 3
    // passes here but is stopped there, and from 5 to 6 is stopped here. This relies on
    // highestDinoUnlocked already holding the new number when the event arrives.
    if (best.previous <= kUpgradeShopAfter) CheckUpgradeShop();
  });
}

void UIManager::ShowPanel(Panel* p) {
  if (p) p->Show(true);
}

void UIManager::HidePanel(Panel* p) {
  if (p) p->Show(false);
}

// Puts the loading panel in place of the press-start one and hides the walkers, so that
// LoadingDelay can bring them in from the first.
void UIManager::SihlouetteLoaded() {
  ShowPanel(canvasLoading);
  HidePanel(canvasPressStart);
  for (GameObject* w : walker)
    if (w) w->SetActive(false);
  engine().scheduler.StartRoutine(this, LoadingDelay());
}

Routine UIManager::LoadingDelay() {
  // Walkers 0 to 4 appear at 0, 1.05, 2.0, 2.63 and 3.03 seconds, and the loop ends at 3.33. A
  // shorter walker list skips the missing figures but not their waits.
  static constexpr double kWaits[] = {1.05, 0.95, 0.63, 0.4, 0.3};
  for (size_t i = 0; i < std::size(kWaits); ++i) {
    if (i < walker.size() && walker[i]) walker[i]->SetActive(true);
    co_await wait(kWaits[i]);
  }
  // The sixth walker has no wait of its own: it appears in the same step that swaps the loading
  // panel for press start.
  if (walker.size() > 5 && walker[5]) walker[5]->SetActive(true);
  HidePanel(canvasLoading);
  ShowPanel(canvasPressStart);
  // Undoes the lock that Awake put on the tap target.
  SetButton(canvasSihlouette, true);
  GameManager* gm = gameManager;
  gm->dino_M->UnlockNewEnvironment(gm->highestDinoUnlocked);
  gm->dino_M->EnableZooInteraction();
  // Cleared after the environments are unlocked and the zoo enabled, so whatever reads the flag
  // during those two calls still sees a load in progress.
  gm->save_M->isLoading = false;
  if (gm->currentMaxMoneyOfflineHours > 0) ShowOfflineEarnings();
}

void UIManager::ShowOfflineEarnings() { ShowPanel(canvasOfflineEarn); }

void UIManager::CheckAdEggShowerCanvas() { ShowObject(goAdEggShower); }
void UIManager::CheckAdGoodsCanvases() { ShowObject(goAdGoods); }

// Whether the panel is open decides the direction, so a caller must not hide that panel
// beforehand, or each press would open it. Closing restores the default tint, the bottom shops and
// the currency panel.
void UIManager::ToggleUIs(Panel* panel, Color bgColor) {
  if (!panel) return;
  if (panel->IsOpen()) {
    Tint(imageSihlouette, defaultColor);
    HidePanel(uiSihlouette);
    HidePanel(panel);
    ShowPanel(bottomShops);
    _HideAllDexEnvsAndSelect(canvasCurrency);
    return;
  }
  Tint(imageSihlouette, bgColor);
  ShowPanel(uiSihlouette);
  HidePanel(bottomShops);
  // Opening hides the currency panel; _ToggleDex and _ToggleShop show it again afterwards because
  // their screens keep it visible.
  HidePanel(canvasCurrency);
  _HideAllDexEnvsAndSelect(panel);
}

// Hiding comes first, so the panel to show may itself be one of the dex pages. With null, the
// pages are just hidden.
void UIManager::_HideAllDexEnvsAndSelect(Panel* panel) {
  for (Panel* page : canvasDexEnvironments) HidePanel(page);
  ShowPanel(panel);
}

// Leaves out the settings, paint, corrupted and achievement panels. Their toggles call this first
// and still need to see whether their own panel was open.
void UIManager::DisableAllCanvases() {
  Tint(imageSihlouette, defaultColor);
  for (Panel* p : {uiSihlouette, eggSihlouette, canvasShopEgg, canvasShopUpg, canvasDex}) HidePanel(p);
  ShowPanel(bottomShops);
}

void UIManager::_ToggleDex() {
  ToggleUIs(canvasDex, shopDexColor);
  ShowPanel(canvasCurrency);
  // The dex opens on its environment selector, not on a page left from an earlier visit. This line
  // and the one before it run on closing too.
  _HideAllDexEnvsAndSelect(canvasDexEnvSelector);
}

// The name must match EGG or UPG exactly. With another name no shop toggles, but the currency
// panel still shows and the game is still saved.
void UIManager::_ToggleShop(const std::string& NAME) {
  if (NAME == "EGG")
    ToggleUIs(canvasShopEgg, shopEggColor);
  else if (NAME == "UPG")
    ToggleUIs(canvasShopUpg, shopUpgColor);
  ShowPanel(canvasCurrency);
  gameManager->save_M->SaveData();
}

// The inner pages are reset to the main one on each press, while canvasSettings itself is left
// alone for ToggleUIs to read. That is why this does not call HideSettings, which would close it
// and turn each press into an opening.
void UIManager::_ToggleSettings() {
  DisableAllCanvases();
  for (Panel* p : {canvasPaint, canvasCorrupted, canvasAch}) HidePanel(p);
  ShowPanel(canvasMainSettings);
  for (Panel* p : {canvasStats, canvasCredits, canvasTutorials, canvasSettingsBackFromStats}) HidePanel(p);
  ToggleUIs(canvasSettings, kWhite);
  gameManager->save_M->SaveData();
}

// Closes the settings screen together with its inner pages, for the toggles that replace it with
// another screen.
void UIManager::HideSettings() {
  for (Panel* p :
       {canvasMainSettings, canvasStats, canvasCredits, canvasTutorials, canvasSettingsBackFromStats, canvasSettings})
    HidePanel(p);
}

// Hides the rival screens but not canvasPaint, so a second press closes it. The two painter calls
// at the end run on either press.
void UIManager::_TogglePaint() {
  DisableAllCanvases();
  HidePanel(canvasCorrupted);
  HidePanel(canvasAch);
  HideSettings();
  ToggleUIs(canvasPaint, painterColor);
  gameManager->painter->_OpeningPainter();
  gameManager->painter->SelectFirst();
}

void UIManager::_ToggleCorrupted() {
  DisableAllCanvases();
  // The corrupted-shop buttons are cleared before the panel can appear, and also on the press that
  // closes it.
  gameManager->shop_M->ClearCorrButtons();
  HidePanel(canvasPaint);
  HidePanel(canvasAch);
  HideSettings();
  ToggleUIs(canvasCorrupted, corruptedColor);
}

void UIManager::_ToggleAchievement() {
  // Set to zero ahead of the CheckAchievements call at the end; both happen whether the press
  // opens or closes the screen.
  gameManager->ach_M->numberCompleted = 0;
  DisableAllCanvases();
  HidePanel(canvasCorrupted);
  HidePanel(canvasPaint);
  HideSettings();
  ToggleUIs(canvasAch, achColor);
  gameManager->ach_M->CheckAchievements();
}

// The three currency panels are hidden first, so the one passed in ends up as the only one
// showing. Null leaves none.
void UIManager::_ChangeCurrencies(Panel* panel) {
  for (Panel* p : {canvasDinoCoins, canvasCosmodons, canvasDinochrons}) HidePanel(p);
  ShowPanel(panel);
}

// The panel opens before the code is compared, so an unknown code shows it with whatever text it
// last had.
void UIManager::ShopPrompt(const std::string& promptCAPS) {
  ShowPanel(canvasShopPrompt);
  auto say = [&](const char* text, const char* line) {
    if (shopPromptText) shopPromptText->text = text;
    engine().log.Write(line);
  };
  if (promptCAPS == "NO COIN")
    say("Not enough coins to purchase this item!", "SHOP: Not enough coins");
  else if (promptCAPS == "PURCHASED")
    say("You have succesfully purchased this item!", "SHOP: Purchased");
}

// Prompts only when the dino's own environment is at its limit: with dinoMaxNumber 20, a
// population of 20 prompts and 19 does not. A number outside the catalogue, or a dino with no
// environment, is ignored.
void UIManager::sAreaFullSpecial(int dinoNumber) {
  const DinoManager& d = *gameManager->dino_M;
  if (dinoNumber < 0 || dinoNumber >= static_cast<int>(d.dinoMaster.size())) return;
  const Environment env = d.dinoMaster[static_cast<size_t>(dinoNumber)].env;
  if (env != Environment::None && d.Population(env) >= d.dinoMaxNumber) AreaPrompt(AreaOf(env));
}

void UIManager::SellShinyPrompt(const std::string& shinyFace) {
  ShowPanel(canvasSellShiny);
  if (shinyFaceImage) shinyFaceImage->sprite = shinyFace;
}

void UIManager::CheckUpgradeShop() {
  // Strictly greater: dino 5 is the first to open the hint, 4 is not enough.
  if (gameManager->highestDinoUnlocked > kUpgradeShopAfter) ShowPanel(canvasUpgradeMini);
}

void UIManager::ShowStoreNotice(const std::string& keptAs) {
  // Keeps what follows the last slash, so "saves/old.dat" becomes "old.dat". Without a slash,
  // find_last_of returns npos, and adding 1 wraps to 0, which keeps the whole string.
  const std::string name = keptAs.substr(keptAs.find_last_of('/') + 1);
  if (storeNoticeText)
    storeNoticeText->text =
        "Your saved game could not be read, so a new game has started. The old file was kept as\n" + name;
  ShowPanel(canvasStoreNotice);
}

void UIManager::ShowCurrencyEarned(const std::string& text) {
  if (clickCurrencyEarnedText) clickCurrencyEarnedText->text = text;
  if (clickCurrencyEarnedImage) clickCurrencyEarnedImage->sprite = gameManager->moneySprite;
  if (!animatorCurrencyEarned) return;
  // The anchor is set before the trigger, so the popup starts from the current camera centre and
  // not from where it last appeared.
  animatorCurrencyEarned->anchor = engine().camera.center;
  animatorCurrencyEarned->SetTrigger("SPAWN");
}

void UIManager::StartInterstitialAd() { engine().scheduler.StartRoutine(this, StartInterstitial()); }

Routine UIManager::StartInterstitial() {
  // The shade goes up before the two-second wait, and the advert is looked up after it, so a
  // button that appears meanwhile is still found. Without an advert the shade is taken down here;
  // after ShowAd this routine leaves it up.
  if (adsSihlouette) adsSihlouette->SetActive(true);
  co_await wait(2);
  GameObject* holder = gameManager->ad_M->showInterstitialAdButton;
  if (auto* advert = holder ? holder->GetComponentInChildren<InterstitialAdsButton>() : nullptr) {
    advert->ShowAd();
  } else {
    engine().log.Write("UI MANAGER: No interstitial advert to show");
    if (adsSihlouette) adsSihlouette->SetActive(false);
  }
  co_await nextFrame();
}

// Remembers the area in areaNumber for _AreaEnter. An index without a picture returns before that,
// so the earlier area stays remembered.
void UIManager::AreaPrompt(int areaFed) {
  if (areaFed < 0 || areaFed >= static_cast<int>(areaSprites.size())) {
    engine().log.Write("UI MANAGER: No picture for area " + std::to_string(areaFed));
    return;
  }
  if (areaImage) areaImage->sprite = areaSprites[static_cast<size_t>(areaFed)];
  ShowPanel(canvasAreaFull);
  areaNumber = areaFed;
}

// Turns the area stored by AreaPrompt back into an environment, and does nothing when the number
// maps to None.
void UIManager::_AreaEnter() {
  const Environment env = EnvironmentOfArea(areaNumber);
  if (env == Environment::None) return;
  gameManager->dino_M->_EnterEnvironment(EnvironmentName(env));
}

// Fills the unlock screen from the dino's catalogue row. The number is checked first, so a bad one
// is logged and changes neither the share data, the tutorial nor the panels.
void UIManager::ShowUnlockDino(int dinoUnlocked) {
  const auto& master = gameManager->dino_M->dinoMaster;
  if (dinoUnlocked < 0 || dinoUnlocked >= static_cast<int>(master.size())) {
    engine().log.Write("UI MANAGER: No dino numbered " + std::to_string(dinoUnlocked) + " to reveal");
    return;
  }
  const Dinosaur& row = master[static_cast<size_t>(dinoUnlocked)];
  if (unlockShare) {
    unlockShare->dinoNameFed = row.name;
    // The dino that brings the final one completes the index: that is the boast.
    unlockShare->lastDino = gameManager->dino_M->dexCompleted;
    // The two share flags are opposites: a completed dex sets lastDino and clears dinoUnlocked,
    // otherwise the reverse.
    unlockShare->dinoUnlocked = !unlockShare->lastDino;
  }
  gameManager->tutorial_M->tutDinoUnlocked = dinoUnlocked;
  if (auto* audio = engine().scene->FindObjectOfType<AudioManager>()) audio->Play("Collect Sound", true);
  ShowPanel(canvasUnlocked);
  ShowPanel(eggSihlouette);
  Tint(unlockedDisc, defaultColor);
  if (imageUnlockedDinoImage) imageUnlockedDinoImage->sprite = row.prefab.sprite;
  if (dinoUnlockedNameText) dinoUnlockedNameText->text = row.name;
  // The button is hidden at once and returns after unlockButtonDelay, through RevealUnlockButton.
  if (unlockedButton) unlockedButton->SetActive(false);
  engine().scheduler.StartRoutine(this, RevealUnlockButton());
}

Routine UIManager::RevealUnlockButton() {
  co_await wait(unlockButtonDelay);
  if (unlockedButton) unlockedButton->SetActive(true);
}

void UIManager::ShowHatchedDino(int maxObtained, int dinoUnlocked) {
  if (secondShare) secondShare->dinoNameFed = gameManager->dino_M->NameOf(dinoUnlocked);
  // These buttons remain if there is no randomDinoScript, which leaves the screen with its back
  // button. Otherwise SetRandomImage disables them as its first step and chooses EVO1 or EVO2 on
  // landing.
  EnableSpecialButtons("EVOLVED");
  for (GameObject* fan : {fanShiny, fanNormal, fanDNA}) ShowOn(fan, false);
  ShowPanel(canvasRandomSpecialEgg);
  ShowPanel(eggSihlouette);
  if (!randomDinoScript) return;
  Tint(randomDinoScript->colorToChange, defaultColor);
  randomDinoScript->PlaySihlouetteAnimation(maxObtained, dinoUnlocked);
}

// Opens no panel, so the reveal screen has to be showing already. The number is that of the
// evolved dino: 7 flashes between 6 and 7, then lands on 7 or, when shiny, on the egg.
void UIManager::ShowUpgradedDino(int dinoUnlocked, bool shiny) {
  for (GameObject* fan : {fanShiny, fanNormal, fanDNA}) ShowOn(fan, false);
  if (!randomDinoScript) return;
  if (shiny)
    randomDinoScript->ChangeSpriteToShiny(dinoUnlocked);
  else
    randomDinoScript->ChangeSpriteToUpgraded(dinoUnlocked);
}

// Shows the opened shiny dino at once, without a sequence, so everything a sequence would set is
// set here: buttons, fans, background, sprite, name and shadow.
void UIManager::ShowShinyDino(int dinoUnlocked) {
  DinoManager& dm = *gameManager->dino_M;
  if (auto* audio = AudioManager::MyInstance()) audio->Play("Collect Sound", true);
  ShowPanel(canvasRandomSpecialEgg);
  if (secondShare) secondShare->dinoNameFed = dm.NameOf(dinoUnlocked);
  EnableSpecialButtons("OPENED SHINY");
  ShowPanel(eggSihlouette);
  dm.ChangeSpecialEggText(false, false, kRevealBlack);
  RandomDinoImage* pic = randomDinoScript;
  if (pic && pic->dinoName) pic->dinoName->color = kRevealBlack;
  if (pic) Tint(pic->colorToChange, shinyColor);
  ShowOn(fanDNA, false);
  ShowOn(fanNormal, false);
  ShowOn(fanShiny, true);
  if (!pic) return;
  if (Image* i = pic->imageToChange) {
    i->sprite = dm.ShinySpriteOf(dinoUnlocked);
    // An earlier sequence may have left the picture as a tinted silhouette, so both settings are
    // put back along with the sprite.
    i->silhouette = false;
    i->color = kRevealWhite;
  }
  if (pic->dinoName) pic->dinoName->text = dm.NameOf(dinoUnlocked);
  if (pic->sihlouetteBlackImage) pic->sihlouetteBlackImage->gameObject->SetActive(true);
  Tint(imageUnlockedDinoImage, kRevealWhite);
}

void UIManager::EnableSpecialButtons(const std::string& SET) {
  // One row per named set: the objects to show, the share button involved and the flag to raise on
  // it. Member pointers let a single loop serve each row, whatever fields it names.
  struct Set {
    const char* name;
    std::vector<GameObject * UIManager::*> shown;
    ShareButton* UIManager::*share;
    bool ShareButton::*flag;
    bool clearFirst;
  };
  // EVO2 is EVO1 plus the DNA button and its price. The last three sets show the same object and
  // differ just in the flag, which tells the share button what is being shared.
  const Set sets[] = {
      {"EVO1",
       {&UIManager::takeAndShare, &UIManager::evolveAd},
       &UIManager::firstShare,
       &ShareButton::specialEgg,
       false},
      {"EVO2",
       {&UIManager::takeAndShare, &UIManager::evolveAd, &UIManager::evolveDNA, &UIManager::evoDNACurrency},
       &UIManager::firstShare,
       &ShareButton::specialEgg,
       true},
      {"EVOLVED", {&UIManager::backAndShare}, &UIManager::secondShare, &ShareButton::dinoEvo, false},
      {"EVOLVED SHINY", {&UIManager::backAndShare}, &UIManager::secondShare, &ShareButton::shinyEgg, false},
      {"OPENED SHINY", {&UIManager::backAndShare}, &UIManager::secondShare, &ShareButton::shinyUnlocked, false}};
  // Sets only add: nothing is hidden here, so call DisableSpecialButtons first when changing from
  // one set to another. An unknown name matches no row and changes nothing.
  for (const Set& set : sets) {
    if (SET != set.name) continue;
    for (GameObject* UIManager::*o : set.shown) ShowOn(this->*o, true);
    if (ShareButton* share = this->*set.share) {
      // The reset has to come before the flag is raised, or it could wipe the flag again.
      if (set.clearFirst) share->ResetDynamicBools();
      share->*set.flag = true;
    }
  }
}

// Covers the objects and share buttons of all the sets in EnableSpecialButtons. An object added to
// a set there must be added here too, or it would stay on screen when the set changes.
void UIManager::DisableSpecialButtons() {
  for (GameObject* o : {takeAndShare, backAndShare, evolveAd, evolveDNA, evoDNACurrency}) ShowOn(o, false);
  for (ShareButton* share : {firstShare, secondShare})
    if (share) share->ResetDynamicBools();
}

// Takes back the shiny look, meaning the background tint and the shiny fan; the picture, the name
// and the other fans stay as they are.
void UIManager::ResetRevealPicture() {
  if (randomDinoScript) Tint(randomDinoScript->colorToChange, defaultColor);
  ShowOn(fanShiny, false);
}

// Names each field for the reflector: Ref and RefList take object references, Field plain values
// such as colours and timers. The two popups and the three share buttons go through helpers of
// their own.
void UIManager::Reflect(Reflector& r) {
  r.Ref("canvasTracker", canvasTracker);
  r.Ref("canvasInstaReward", canvasInstaReward);
  r.Ref("adsSihlouette", adsSihlouette);
  r.Ref("canvasAdNone", canvasAdNone);
  r.Ref("canvasAdGoodsEarned", canvasAdGoodsEarned);
  r.Ref("canvasLoading", canvasLoading);
  r.Ref("canvasPressStart", canvasPressStart);
  r.Ref("canvasSihlouette", canvasSihlouette);
  r.Ref("canvasOfflineEarn", canvasOfflineEarn);
  r.RefList("walker", walker);
  r.Ref("moneyFromGoodsAd", moneyFromGoodsAd);
  r.Ref("cosmodonFromGoodsAd", cosmodonFromGoodsAd);
  r.Ref("dinochronFromGoodsAd", dinochronFromGoodsAd);
  r.Ref("moneyFromInstaAd", moneyFromInstaAd);
  r.Ref("cosmodonFromInstaAd", cosmodonFromInstaAd);
  r.Ref("dinochronFromInstaAd", dinochronFromInstaAd);
  r.Ref("canvasAreaFull", canvasAreaFull);
  r.Ref("areaImage", areaImage);
  r.Field("areaSprites", areaSprites);
  r.Field("areaNumber", areaNumber);
  r.Ref("canvasAreaSpecialFull", canvasAreaSpecialFull);
  r.RefList("areaSpecialImage", areaSpecialImage);
  r.Ref("canvasPaint", canvasPaint);
  r.Ref("clickCurrencyEarnedImage", clickCurrencyEarnedImage);
  r.Ref("clickCurrencyEarnedText", clickCurrencyEarnedText);
  r.Ref("clickDNAEarnedText", clickDNAEarnedText);
  ReflectPopup(r, "animatorCurrencyEarned", animatorCurrencyEarned);
  ReflectPopup(r, "animatorDNAEarned", animatorDNAEarned);
  r.Field("adEggShowerTimer", adEggShowerTimer);
  r.Field("adGoodsTimer", adGoodsTimer);
  r.Ref("sihlouette", sihlouette);
  r.Ref("imageSihlouette", imageSihlouette);
  r.Ref("uiSihlouette", uiSihlouette);
  r.Field("defaultColor", defaultColor);
  r.Ref("bottomShops", bottomShops);
  r.Ref("canvasShopEgg", canvasShopEgg);
  r.Field("shopEggColor", shopEggColor);
  r.Ref("canvasShopUpg", canvasShopUpg);
  r.Field("shopUpgColor", shopUpgColor);
  r.Ref("canvasDex", canvasDex);
  r.Field("shopDexColor", shopDexColor);
  r.Ref("canvasSettings", canvasSettings);
  r.Field("painterColor", painterColor);
  r.Ref("canvasCorrupted", canvasCorrupted);
  r.Field("corruptedColor", corruptedColor);
  r.Ref("canvasAch", canvasAch);
  r.Field("achColor", achColor);
  r.Ref("canvasMainSettings", canvasMainSettings);
  r.Ref("canvasStats", canvasStats);
  r.Ref("canvasCredits", canvasCredits);
  r.Ref("canvasTutorials", canvasTutorials);
  r.Ref("canvasSettingsBackFromStats", canvasSettingsBackFromStats);
  r.Ref("canvasDexEnvSelector", canvasDexEnvSelector);
  r.RefList("canvasDexEnvironments", canvasDexEnvironments);
  r.RefList("canvasVezevazStart", canvasVezevazStart);
  r.Ref("canvasCurrency", canvasCurrency);
  r.Ref("canvasDinoCoins", canvasDinoCoins);
  r.Ref("canvasCosmodons", canvasCosmodons);
  r.Ref("canvasDinochrons", canvasDinochrons);
  r.Ref("canvasShopPrompt", canvasShopPrompt);
  r.Ref("shopPromptText", shopPromptText);
  r.Ref("canvasShopNoBuy", canvasShopNoBuy);
  r.Ref("canvasSellShiny", canvasSellShiny);
  r.Ref("shinyFaceImage", shinyFaceImage);
  r.Ref("canvasUpgradeMini", canvasUpgradeMini);
  r.Ref("canvasWatchTut", canvasWatchTut);
  r.Ref("canvasStoreNotice", canvasStoreNotice);
  r.Ref("storeNoticeText", storeNoticeText);
  r.Ref("goAdEggShower", goAdEggShower);
  r.Ref("goAdGoods", goAdGoods);
  r.Ref("eggSihlouette", eggSihlouette);
  r.Ref("canvasUnlocked", canvasUnlocked);
  r.Ref("imageUnlockedDinoImage", imageUnlockedDinoImage);
  r.Ref("dinoUnlockedNameText", dinoUnlockedNameText);
  r.Ref("unlockedDisc", unlockedDisc);
  r.Ref("unlockedButton", unlockedButton);
  r.Field("unlockButtonDelay", unlockButtonDelay);
  ShareButton::ReflectField(r, "unlockShare", unlockShare);
  r.Ref("canvasRandomSpecialEgg", canvasRandomSpecialEgg);
  r.Ref("fanNormal", fanNormal);
  r.Ref("fanDNA", fanDNA);
  r.Ref("fanShiny", fanShiny);
  r.Field("shinyColor", shinyColor);
  r.Field("DNAColor", DNAColor);
  r.Field("redDino", redDino);
  r.Field("blueDino", blueDino);
  r.Ref("takeAndShare", takeAndShare);
  r.Ref("evolveAd", evolveAd);
  r.Ref("evolveDNA", evolveDNA);
  r.Ref("evoDNACurrency", evoDNACurrency);
  r.Ref("backAndShare", backAndShare);
  ShareButton::ReflectField(r, "firstShare", firstShare);
  ShareButton::ReflectField(r, "secondShare", secondShare);
  // From here on, methods are exposed to be run by name. ToggleUIs is not among them; the named
  // way to it is through the _Toggle methods, which supply the panel and its colour.
  r.Op("SihlouetteLoaded", this, &UIManager::SihlouetteLoaded);
  r.Op("_ShowCanvas", this, &UIManager::_ShowCanvas);
  r.Op("_HideCanvas", this, &UIManager::_HideCanvas);
  r.Op("_ShowCanvasOnTop", this, &UIManager::_ShowCanvasOnTop);
  r.Op("AreaPrompt", this, &UIManager::AreaPrompt);
  r.Op("_AreaEnter", this, &UIManager::_AreaEnter);
  r.Op("ShowUnlockDino", this, &UIManager::ShowUnlockDino);
  r.Op("ShowHatchedDino", this, &UIManager::ShowHatchedDino);
  r.Op("ShowUpgradedDino", this, &UIManager::ShowUpgradedDino);
  r.Op("ShowShinyDino", this, &UIManager::ShowShinyDino);
  r.Op("EnableSpecialButtons", this, &UIManager::EnableSpecialButtons);
  r.Op("DisableSpecialButtons", this, &UIManager::DisableSpecialButtons);
  r.Op("ShowOfflineEarnings", this, &UIManager::ShowOfflineEarnings);
  r.Op("CheckAdEggShowerCanvas", this, &UIManager::CheckAdEggShowerCanvas);
  r.Op("CheckAdGoodsCanvases", this, &UIManager::CheckAdGoodsCanvases);
  r.Op("_HideAllDexEnvsAndSelect", this, &UIManager::_HideAllDexEnvsAndSelect);
  r.Op("DisableAllCanvases", this, &UIManager::DisableAllCanvases);
  r.Op("_ToggleDex", this, &UIManager::_ToggleDex);
  r.Op("_ToggleShop", this, &UIManager::_ToggleShop);
  r.Op("_ToggleSettings", this, &UIManager::_ToggleSettings);
  r.Op("HideSettings", this, &UIManager::HideSettings);
  r.Op("_TogglePaint", this, &UIManager::_TogglePaint);
  r.Op("_ToggleCorrupted", this, &UIManager::_ToggleCorrupted);
  r.Op("_ToggleAchievement", this, &UIManager::_ToggleAchievement);
  r.Op("StartInterstitialAd", this, &UIManager::StartInterstitialAd);
  r.Op("_ChangeCurrencies", this, &UIManager::_ChangeCurrencies);
  r.Op("ShopPrompt", this, &UIManager::ShopPrompt);
  r.Op("sAreaFullSpecial", this, &UIManager::sAreaFullSpecial);
  r.Op("SellShinyPrompt", this, &UIManager::SellShinyPrompt);
  r.Op("CheckUpgradeShop", this, &UIManager::CheckUpgradeShop);
}

}  // namespace qt
