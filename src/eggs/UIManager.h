#pragma once
#include <string>
#include <vector>

#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace qt {

class GameManager;
class Panel;
class Text;
class Button;
class GameObject;
class Image;
class PopupAnimator;
class RandomDinoImage;
class ShareButton;

// Screens and prompts: panels shown and hidden, the loading screen, the advert-button checks.
class UIManager : public Component {
 public:
  const char* ClassName() const override { return "UIManager"; }
  void Awake() override;
  void Reflect(Reflector& r) override;

  // A panel shown: alpha 1 and input blocked; hidden: alpha 0 and input passed through.
  void ShowPanel(Panel* p);
  void HidePanel(Panel* p);
  void _ShowCanvas(Panel* p) { ShowPanel(p); }
  void _HideCanvas(Panel* p) { HidePanel(p); }
  // Every popup comes to the front as it opens (Panel::Show); content written for a reveal still names this.
  void _ShowCanvasOnTop(Panel* p) { ShowPanel(p); }
  // Starts the loading screen.
  void SihlouetteLoaded();
  Routine LoadingDelay();
  void ShowOfflineEarnings();
  void CheckAdEggShowerCanvas();
  void CheckAdGoodsCanvases();
  // The area-full card: the full environment's picture (0 Zoo … 4 Divine) and a go-there button.
  void AreaPrompt(int areaFed);
  // The card's go-there button: enters the environment of `areaNumber`.
  void _AreaEnter();
  // The reveal of a newly reached dino.
  void ShowUnlockDino(int dinoUnlocked);
  // The reveal screen of special and shiny eggs: the roulette of a hatched dino, the evolution towards
  // `dinoUnlocked` (ending on a shiny egg when `shiny`), and an opened shiny.
  void ShowHatchedDino(int maxObtained, int dinoUnlocked);
  void ShowUpgradedDino(int dinoUnlocked, bool shiny);
  void ShowShinyDino(int dinoUnlocked);
  // The reveal's buttons: "EVO1", "EVO2", "EVOLVED", "EVOLVED SHINY" or "OPENED SHINY"; all hidden.
  void EnableSpecialButtons(const std::string& SET);
  void DisableSpecialButtons();
  // The reveal's background back to the default colour and its shiny fan hidden, once an egg is finished.
  void ResetRevealPicture();

  // Main screens: a sheet over the pen behind the backdrop tinted with the screen's colour; the same button closes it.
  void ToggleUIs(Panel* panel, Color bgColor);
  void _HideAllDexEnvsAndSelect(Panel* panel);
  void DisableAllCanvases();
  void _ToggleDex();
  void _ToggleShop(const std::string& NAME);
  void _ToggleSettings();
  void HideSettings();
  void _TogglePaint();
  void _ToggleCorrupted();
  void _ToggleAchievement();
  // The currency bar shows one of its three currency panels.
  void _ChangeCurrencies(Panel* panel);
  // Prompts.
  void ShopPrompt(const std::string& promptCAPS);
  void sAreaFullSpecial(int dinoNumber);
  void SellShinyPrompt(const std::string& shinyFace);
  void CheckUpgradeShop();
  // The store found at start could not be read and was kept aside under `keptAs`.
  void ShowStoreNotice(const std::string& keptAs);
  // The coin popup of a reward collected on a panel.
  void ShowCurrencyEarned(const std::string& text);
  // The interstitial advert: its cover, then the advert two seconds later.
  void StartInterstitialAd();
  Routine StartInterstitial();

  GameManager* gameManager = nullptr;
  Panel* canvasTracker = nullptr;
  Panel* canvasInstaReward = nullptr;
  // Advert feedback: the cover before an interstitial, no advert to show, the goods won.
  GameObject* adsSihlouette = nullptr;
  Panel* canvasAdNone = nullptr;
  Panel* canvasAdGoodsEarned = nullptr;
  Panel* canvasLoading = nullptr;
  Panel* canvasPressStart = nullptr;
  Panel* canvasSihlouette = nullptr;
  Panel* canvasOfflineEarn = nullptr;
  std::vector<GameObject*> walker;
  Text* moneyFromGoodsAd = nullptr;
  Text* cosmodonFromGoodsAd = nullptr;
  Text* dinochronFromGoodsAd = nullptr;
  Text* moneyFromInstaAd = nullptr;
  Text* cosmodonFromInstaAd = nullptr;
  Text* dinochronFromInstaAd = nullptr;
  // Prompts: an environment is full.
  Panel* canvasAreaFull = nullptr;
  Image* areaImage = nullptr;
  std::vector<std::string> areaSprites;
  int areaNumber = 0;
  Panel* canvasAreaSpecialFull = nullptr;
  std::vector<Image*> areaSpecialImage;
  Panel* canvasPaint = nullptr;
  // The tap-reward popups shared by every creature.
  Image* clickCurrencyEarnedImage = nullptr;
  Text* clickCurrencyEarnedText = nullptr;
  Text* clickDNAEarnedText = nullptr;
  PopupAnimator* animatorCurrencyEarned = nullptr;
  PopupAnimator* animatorDNAEarned = nullptr;
  float adEggShowerTimer = 5;
  float adGoodsTimer = 5;

  // Loading screen.
  GameObject* sihlouette = nullptr;
  // Backdrop of the main screens and the bottom bar they hide.
  Image* imageSihlouette = nullptr;
  Panel* uiSihlouette = nullptr;
  Color defaultColor{0, 0, 0, 0};
  Panel* bottomShops = nullptr;
  // Main screens and their backdrop colours.
  Panel* canvasShopEgg = nullptr;
  Color shopEggColor;
  Panel* canvasShopUpg = nullptr;
  Color shopUpgColor;
  Panel* canvasDex = nullptr;
  Color shopDexColor;
  Panel* canvasSettings = nullptr;
  Color painterColor;
  Panel* canvasCorrupted = nullptr;
  Color corruptedColor;
  Panel* canvasAch = nullptr;
  Color achColor;
  // Settings pages.
  Panel* canvasMainSettings = nullptr;
  Panel* canvasStats = nullptr;
  Panel* canvasCredits = nullptr;
  Panel* canvasTutorials = nullptr;
  Panel* canvasSettingsBackFromStats = nullptr;
  // VezeVaz pages.
  Panel* canvasDexEnvSelector = nullptr;
  std::vector<Panel*> canvasDexEnvironments;
  std::vector<GameObject*> canvasVezevazStart;
  // Currency bar.
  Panel* canvasCurrency = nullptr;
  Panel* canvasDinoCoins = nullptr;
  Panel* canvasCosmodons = nullptr;
  Panel* canvasDinochrons = nullptr;
  // Prompts.
  Panel* canvasShopPrompt = nullptr;
  Text* shopPromptText = nullptr;
  Panel* canvasShopNoBuy = nullptr;
  Panel* canvasSellShiny = nullptr;
  Image* shinyFaceImage = nullptr;
  Panel* canvasUpgradeMini = nullptr;
  Panel* canvasWatchTut = nullptr;
  Panel* canvasStoreNotice = nullptr;
  Text* storeNoticeText = nullptr;
  // Advert buttons brought back by the repeating checks.
  GameObject* goAdEggShower = nullptr;
  GameObject* goAdGoods = nullptr;
  // The unlock screen; its button appears once the creature has been shown.
  Panel* eggSihlouette = nullptr;
  Panel* canvasUnlocked = nullptr;
  Image* imageUnlockedDinoImage = nullptr;
  Text* dinoUnlockedNameText = nullptr;
  Image* unlockedDisc = nullptr;
  GameObject* unlockedButton = nullptr;
  float unlockButtonDelay = 1.2f;
  ShareButton* unlockShare = nullptr;
  // The reveal screen of special and shiny eggs: its picture, the fans behind it, its colours and button sets.
  Panel* canvasRandomSpecialEgg = nullptr;
  RandomDinoImage* randomDinoScript = nullptr;
  GameObject* fanNormal = nullptr;
  GameObject* fanDNA = nullptr;
  GameObject* fanShiny = nullptr;
  Color shinyColor{1, 0.85f, 0.4f, 1};
  Color DNAColor{0.45f, 0.8f, 1, 1};
  Color redDino{0.9f, 0.25f, 0.3f, 1};
  Color blueDino{0.2f, 0.45f, 0.95f, 1};
  GameObject* takeAndShare = nullptr;
  GameObject* evolveAd = nullptr;
  GameObject* evolveDNA = nullptr;
  GameObject* evoDNACurrency = nullptr;
  GameObject* backAndShare = nullptr;
  ShareButton* firstShare = nullptr;
  ShareButton* secondShare = nullptr;

 private:
  Routine RevealUnlockButton();
};

}  // namespace qt
