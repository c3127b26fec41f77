/*
 * Pays for a tap on a creature and keeps the record of what that creature is and earns. Start
 * finds the child popup and hands it the hub's currency icons; ClickedDino later raises the hub's
 * tap counters, credits the reward through ModifyCurrency and shows the same amount on that popup.
 * Reflect exposes the record and the tap by name.
 */
#include "core/Dino.h"

#include "core/ClickReward.h"
#include "core/GameManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/text/NumberText.h"

namespace qt {

namespace {

// A tap wins one DNA on a draw of 0 … 1000 at or below the chance: (chance + 1) in 1001, never at chance 0.
constexpr int kLotteryDraws = 1001;

}  // namespace

// The numbered special and shiny eggs and shiny dinos return before the lookup, so their `popup`
// stays null; ClickedDino tests for that before it shows anything.
void Dino::Start() {
  if (dinoNumber == kSpecialEggNumber || dinoNumber == kShinyEggNumber || isShiny) return;
  popup = gameObject->GetComponentInChildren<ClickReward>();
  GameManager* gm = GameManager::MyInstance();
  if (!popup || !gm) return;
  popup->dinoCoinsSprite = gm->moneySprite;
  popup->cosmodonsSprite = gm->cosmodonSprite;
  popup->dinochronSprite = gm->dinochronSprite;
  popup->dnaSprite = gm->DNASprite;
}

void Dino::ClickedDino() {
  GameManager& gm = *GameManager::MyInstance();
  ++gm.adClickDinoCounter;
  ++gm.totalDinoClicks;
  // Has to follow the increment above, since it compares the counter with the advert threshold.
  gm.CheckClickCounters();
  const int r = engine().random.Range(0, kLotteryDraws);
  if (gm.currentDNAChance != 0 && r <= gm.currentDNAChance) {
    if (popup) popup->SpawnPopup("DNA", 1);
    gm.ModifyCurrency("ADD", "DNA", 1);
    engine().log.Write("DINO: Genetic Lottery + 1 DNA!");
    // ModifyCurrency has no lifetime total for earned DNA, so the win is counted here.
    gm.save_M->dinoEarnedDNA += 1;
    return;
  }
  const float earned = rewardWhenClicked;
  // Cosmodons come before dinochrons, and a creature with neither flag pays coins even when
  // `makesMoney` is false.
  const char* currency = makesCosmodons ? "COSMODONS" : makesDinochron ? "DINOCHRONS" : "COINS";
  if (popup) popup->SpawnPopup(currency, earned);
  gm.ModifyCurrency("ADD", currency, earned);
  engine().log.Write("DINO: Click rewarded, + " + numtext::General(earned, engine().locale) + " currency!");
}

void Dino::Reflect(Reflector& r) {
  r.Field("dinoNumber", dinoNumber);
  r.Field("dinoName", dinoName);
  r.Field("dinoFace", dinoFace);
  r.Field("dinoShinyFace", dinoShinyFace);
  r.Field("dinoMoney", dinoMoney);
  r.Field("dinoCosmodon", dinoCosmodon);
  r.Field("dinoDinochron", dinoDinochron);
  r.Field("dinoUnlocked", dinoUnlocked);
  r.Field("dinoEnvironment", dinoEnvironment);
  r.Field("beingAutomerged", beingAutomerged);
  r.Field("makesMoney", makesMoney);
  r.Field("makesCosmodons", makesCosmodons);
  r.Field("makesDinochron", makesDinochron);
  r.Field("rewardWhenClicked", rewardWhenClicked);
  r.Field("dinoColors", dinoColors);
  r.Field("isShiny", isShiny);
  r.Field("isEgg", isEgg);
  r.Field("sellerCurrency", sellerCurrency);
  r.Field("sellCost", sellCost);
  r.Field("isFinalDino", isFinalDino);
  r.Field("noFlip", noFlip);
  r.Op("ClickedDino", this, &Dino::ClickedDino);
}

}  // namespace qt
