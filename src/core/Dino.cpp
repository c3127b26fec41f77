#include "core/Dino.h"

#include "platform/app/Log.h"
#include "platform/scene/GameObject.h"

namespace qt {

void Dino::Start() {
  if (dinoNumber == kSpecialEggNumber || dinoNumber == kShinyEggNumber || isShiny) return;
  NotBuilt("Dino.Start");
}

void Dino::ClickedDino() { NotBuilt("Dino.ClickedDino"); }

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
