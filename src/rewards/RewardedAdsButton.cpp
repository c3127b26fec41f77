/*
 * Runs one rewarded advert after another for a single button: load, enable, show, pay or decline,
 * load again. The advertising service drives it through the load and show callbacks, and
 * showPending with showStarted records how far the current show has come. The reward type is read
 * from flags on the shared AdManager when the payment is made, then cleared, so one choice pays
 * once. When adverts are switched off, a press goes straight to the payment and skips the show
 * states.
 */
#include "rewards/RewardedAdsButton.h"

#include <algorithm>

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"
#include "rewards/AdManager.h"
#include "shops/ShopUpgButton.h"

namespace qt {

namespace {

void Say(const std::string& line) { engine().log.Write(line); }

// Minutes of income the instant time bonus pays: its upgrade row's setting.
float InstantBonusMinutes(const Button* b) {
  for (GameObject* o = b ? b->gameObject : nullptr; o; o = o->Parent())
    if (const auto* row = o->GetComponent<ShopUpgButton>()) return static_cast<float>(row->instantBonusTime);
  return 0;
}

}  // namespace

void RewardedAdsButton::Awake() {
  // Set before Start asks for the first load; the load and show callbacks compare their unit with
  // this id.
  _adUnitId = _androidAdUnitId;
  gameManager = GameManager::MyInstance();
  ad_M = AdManager::MyInstance();
  ShowReady(false);
}

// Keeps the press state and the skin in step. The Image is looked up on the button's own object
// and may be absent; the button is still switched then.
void RewardedAdsButton::ShowReady(bool ready) {
  if (!_showAdButton) return;
  _showAdButton->interactable = ready;
  if (auto* skin = _showAdButton->gameObject->GetComponent<Image>()) skin->sprite = ready ? readySprite : waitSprite;
}

void RewardedAdsButton::Start() { LoadAd(); }

void RewardedAdsButton::OnDestroy() {
  // Load and Show both hand the service this object as their listener, so it has to be dropped
  // before the object goes away.
  if (engine().ads) engine().ads->Forget(this);
}

void RewardedAdsButton::LoadAd() {
  Say("Loading Ad: " + _adUnitId);
  if (Advertisement* service = engine().ads) service->Load(_adUnitId, this);
}

void RewardedAdsButton::UpdateAdText() {
  if (!adText) return;
  // Tests coins before level, the same order as RewardAd, so the question matches the payment if
  // both flags are set.
  adText->text = ad_M->extraCoins   ? "Watch an ad for double coins?"
                 : ad_M->extraLevel ? "Watch an ad to for next evolution?"
                                    : "Watch an ad for rewards?";
}

void RewardedAdsButton::OnAdLoaded(const std::string& unit) {
  ad_M->noAdsLoaded = false;
  Say("Ad Loaded: " + unit);
  UpdateAdText();
  // Another unit's load still clears noAdsLoaded and refreshes the text above, but it must not
  // enable this button.
  if (unit != _adUnitId || !_showAdButton) return;
  // Bound once: a second load must not make one press ask for two shows.
  if (!bound_) {
    // The listener captures a handle instead of the raw pointer, so a press that finds no
    // component behind it does nothing.
    Handle<RewardedAdsButton> self;
    self.Set(this);
    _showAdButton->AddListener([self] {
      if (RewardedAdsButton* b = self.Get()) b->ShowAd();
    });
    bound_ = true;
  }
  ShowReady(true);
}

void RewardedAdsButton::OnAdFailedToLoad(const std::string& unit, const std::string& error,
                                         const std::string& message) {
  Say("Error loading Ad Unit " + unit + ": " + error + " - " + message);
  ad_M->noAdsLoaded = true;
  ad_M->watchingAd = false;
  LoadAd();
}

void RewardedAdsButton::ShowAd() {
  if (!gameManager->_playAds) {
    RewardAd();
    Say("ADS: No ads for you!");
    return;
  }
  // A second press during a show stops here, before the flags below are reset and a second advert
  // is requested.
  if (showPending) {
    Say("ADS: The rewarded advert is on its way already");
    return;
  }
  ad_M->watchingAd = true;
  // The button stays grey from here until OnAdLoaded reports this unit again.
  ShowReady(false);
  if (adText) adText->text = "Watch an ad for rewards?";
  // Must be set before the service is called: OwnShow rejects every callback while it is false,
  // including the direct OnShowFailure call below when there is no service.
  showPending = true;
  showStarted = false;
  if (Advertisement* service = engine().ads)
    service->Show(_adUnitId, this);
  else
    OnShowFailure(_adUnitId, "NOT_SUPPORTED", "no advertising service");
}

bool RewardedAdsButton::OwnShow(const std::string& unit, const char* what) const {
  // Both conditions matter: the unit id alone would also accept a repeated end callback for a show
  // that is already settled.
  if (unit == _adUnitId && showPending) return true;
  Say(std::string("ADS: Ignored ") + what + " of " + unit + ", a show this button did not ask for");
  return false;
}

void RewardedAdsButton::OnShowFailure(const std::string& unit, const std::string& error, const std::string& message) {
  if (!OwnShow(unit, "a failure")) return;
  showPending = showStarted = false;
  Say("ADS: Error showing Ad Unit " + unit + ": " + error + " - " + message);
  gameManager->ui->ShowPanel(gameManager->ui->canvasAdNone);
  ShowOver();
}

void RewardedAdsButton::OnShowStart(const std::string& unit) {
  if (OwnShow(unit, "the start")) showStarted = true;
}

void RewardedAdsButton::OnShowClick(const std::string&) {}

void RewardedAdsButton::OnShowComplete(const std::string& unit, ShowCompletionState state) {
  if (!OwnShow(unit, "the end")) return;
  // Copied out because the flags are cleared before anything is paid; a second completion callback
  // then fails OwnShow and cannot pay again.
  const bool started = showStarted;
  showPending = showStarted = false;
  if (state == ShowCompletionState::Completed && started) {
    Say("ADS: " + unit + " watched to the end");
    RewardAd();
    GameManager& g = *gameManager;
    // Watching an advert pushes both counters back, but not below zero: a merge counter of 35
    // becomes 15, while 12 becomes 0.
    g.adMergeCounter = std::max(0, g.adMergeCounter - 20);
    g.adClickDinoCounter = std::max(0, g.adClickDinoCounter - 100);
  } else if (state == ShowCompletionState::Completed) {
    Say("ADS: " + unit + " ended without having started; no reward");
  } else {
    Say(std::string("ADS: ") + unit + " ended " + CompletionStateName(state) + "; no reward");
  }
  ShowOver();
}

void RewardedAdsButton::ShowOver() {
  // A reward not earned is given up, or the next offer's advert would pay it instead of its own.
  ad_M->ResetRewardedType();
  ad_M->watchingAd = false;
  // ShowAd disabled the button, so this load is what lets it become usable again.
  LoadAd();
}

void RewardedAdsButton::RewardAd() {
  AdManager& ads = *ad_M;
  GameManager& g = *gameManager;
  // The reward, its rest and the balances it changed are written together.
  PrefsGroup one(*engine().prefs);
  // The chain pays one reward even if several flags are set; the first match wins.
  if (ads.extraCoins) {
    PayCoins(ads);
  } else if (ads.extraLevel) {
    g.dino_M->_PushSpecialEgg(true);
  } else if (ads.extraEggs) {
    g.dino_M->StartEggShower();
    if (ads.buttonEggShower) ads.buttonEggShower->interactable = false;
  } else if (ads.extraGoods) {
    PayGoods();
  } else if (ads.instaCoins) {
    PayInstantCoins(ads);
  } else {
    Say("ADS: Rewarded Ad type not selected!");
  }
  // Cleared only after the branch has read the flags and amountToGive. With no type chosen, this
  // and the save below still run.
  ads.ResetRewardedType();
  // The group opened above lasts until the method returns, so this save belongs to it.
  g.save_M->SaveCurrency();
}

void RewardedAdsButton::PayCoins(AdManager& ads) {
  const std::string amount = numtext::General(ads.amountToGive, engine().locale);
  Say("AD REWARDED: Dino coins to be given " + amount);
  gameManager->ui->ShowCurrencyEarned("+ " + amount);
  gameManager->ModifyCurrency("ADD", "COINS", ads.amountToGive);
  Say("ADS: We gave another " + amount + "!");
}

void RewardedAdsButton::PayGoods() {
  GameManager& g = *gameManager;
  g.RewardPercenageOfCurrency();
  g.ui->ShowPanel(g.ui->canvasAdGoodsEarned);
  g.dino_M->StartAdvertRest("GOODS");
}

void RewardedAdsButton::PayInstantCoins(AdManager& ads) {
  GameManager& g = *gameManager;
  const float m = g.EffectiveMultiplier();
  const float t = InstantBonusMinutes(ads.buttonUpgCoins);
  // Straight onto the balances: an instant bonus is not counted as earned.
  const float coins = ((g.moneyPerSec * m) * 60) * t;
  // These two rates are already per minute, so there is no factor of 60; a rate of zero or less
  // adds nothing.
  const float cosmodons = g.cosmodonsPerMin > 0 ? (g.cosmodonsPerMin * m) * t : 0;
  const float dinochrons = g.dinochronPerMin > 0 ? (g.dinochronPerMin * m) * t : 0;
  g.money += coins;
  g.cosmodons += cosmodons;
  g.dinochrons += dinochrons;
  g.RewardInstaCoins(coins, cosmodons, dinochrons);
  g.UpdateCurrencies();
  g.dino_M->StartAdvertRest("INSTA");
}

void RewardedAdsButton::Reflect(Reflector& r) {
  r.Ref("_showAdButton", _showAdButton);
  r.Ref("adText", adText);
  r.Field("_androidAdUnitId", _androidAdUnitId);
  r.Field("_iOSAdUnitId", _iOSAdUnitId);
  r.Field("_adUnitId", _adUnitId);
  r.Field("readySprite", readySprite);
  r.Field("waitSprite", waitSprite);
  r.Field("showPending", showPending);
  r.Field("showStarted", showStarted);
  r.Op("LoadAd", this, &RewardedAdsButton::LoadAd);
  r.Op("ShowAd", this, &RewardedAdsButton::ShowAd);
  r.Op("RewardAd", this, &RewardedAdsButton::RewardAd);
}

}  // namespace qt
