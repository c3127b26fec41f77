/*
 * Builds and runs the shop lists: egg rows, upgrade rows and the market where shinies are sold.
 * Egg and upgrade rows are instantiated once, wired to the managers, configured from their records
 * and kept in lists whose positions equal the dino or upgrade numbers. The market's rows are
 * temporary and go when the list is cleared or their shiny is sold. Unlocking an egg row also
 * moves the single advert marker, and a shared advert count with a repeating timer decides when
 * that marker disappears and returns. The upgrade tabs keep the displayed currency (showCoin)
 * apart from the charged one (usingDNA).
 */
#include "shops/ShopManager.h"

#include <algorithm>

#include "core/Dino.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"
#include "shops/ExchangeRate.h"
#include "shops/ScrollGrid.h"
#include "shops/ShopCorrButton.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopUpgButton.h"

namespace qt {

namespace {

// Each object is sent to the last place in turn, so the group ends up behind the new rows with its
// own order kept.
void MoveToEnd(const std::vector<GameObject*>& empties) {
  for (GameObject* o : empties)
    if (o) o->SetAsLastSibling();
}

// A row gets the hub and the three managers it works with.
template <class Row>
void Wire(Row* b, GameManager* gm) {
  b->gameManager = gm;
  b->ui = gm->ui;
  b->dino_M = gm->dino_M;
  b->shop_M = gm->shop_M;
}

// The layout gives the rows' parent its grid.
ScrollGrid* GridOn(GameObject* parent, Text* pageText) {
  // Without a grid the rows still exist but the result is null, which is why the scroll methods
  // test their grid pointer before paging.
  auto* g = parent->GetComponent<ScrollGrid>();
  if (!g) {
    engine().log.Write("SHOP MANAGER: " + parent->name + " has no grid to lay its rows out");
    return nullptr;
  }
  g->pageText = pageText;
  // Laid out only after the rows are in place and the empties have moved behind them, since both
  // change the order of the children.
  g->Layout();
  return g;
}

}  // namespace

void ShopManager::Awake() {
  gameManager = GameManager::MyInstance();
  dino_M = gameManager->dino_M;
}

void ShopManager::Start() {
  ActivateAdButtonOnHighest();
  // An unlock during start-up may already have zeroed resetAdTimerSec; the value it saved in
  // resetAdPeriod_ is used then. If both are zero, the max below still gives a period of 1.
  const int period = resetAdTimerSec > 0 ? resetAdTimerSec : resetAdPeriod_;
  engine().scheduler.InvokeRepeating(
      this, "ResetAdTimer", [this] { ResetAdTimer(); }, 1.0, std::max(1, period));
}

void ShopManager::CreateShopButtons() {
  InstantiateEggButtons();
  InstantiateUpgradeButtons();
}

void ShopManager::InstantiateEggButtons() {
  // A filled list means the rows exist; building again would double them and break the match
  // between list position and dino number.
  if (!eggShopParent || !allEggButtons.empty()) {
    engine().log.Write("SHOP MANAGER: No egg shop to build, or it is built already");
    return;
  }
  // Fetched afresh, not read from the gameManager member, because Awake may not have filled that
  // in yet.
  GameManager* gm = GameManager::MyInstance();
  const Prefab& row = eggButtonTemplate;
  const auto& master = gm->dino_M->dinoMaster;
  // The last record is the final dino, which is never sold.
  for (int i = 0; i + 1 < static_cast<int>(master.size()); ++i) {
    auto* b = engine().scene->Instantiate(row, eggShopParent, {})->GetComponent<ShopEggButton>();
    // Wiring comes before Configure, which reads the currency sprite through the row's
    // gameManager.
    Wire(b, gm);
    b->dinoNumber = i;
    b->Configure(master[static_cast<size_t>(i)], gm->TemplateDino(i));
    // Locked rows are built too, only inactive, so that CheckIfEggShopUnlock can later find a row
    // by its index and just switch it on.
    b->gameObject->SetActive(EggButtonUnlocked(i));
    allEggButtons.push_back(b);
    engine().registry.Add(b, true);
  }
  MoveToEnd(eggEmpties);
  eggGrid_ = GridOn(eggShopParent, eggPageText);
}

void ShopManager::InstantiateUpgradeButtons() {
  if (!upgShopParent || !allUpgButtons.empty()) {
    engine().log.Write("SHOP MANAGER: No upgrade shop to build, or it is built already");
    return;
  }
  GameManager* gm = GameManager::MyInstance();
  const Prefab& row = upgButtonTemplate;
  for (size_t k = 0; k < upgradesMaster.size(); ++k) {
    auto* b = engine().scene->Instantiate(row, upgShopParent, {})->GetComponent<ShopUpgButton>();
    Wire(b, gm);
    // The number equals the row's place in allUpgButtons, the same index under which a purchase
    // stores the counts in the save's upgNumbers.
    b->upgradeNumber = static_cast<int>(k);
    b->Configure(upgradesMaster[k]);
    allUpgButtons.push_back(b);
    engine().registry.Add(b, true);
  }
  MoveToEnd(upgEmpties);
  upgGrid_ = GridOn(upgShopParent, upgPageText);
}

void ShopManager::PopulateShops() {
  for (ShopEggButton* b : allEggButtons) b->PopulateEggShop();
  // Every upgrade row ends its refill with PayInCoins, so a refill also puts the shop back on the
  // coin tab.
  for (ShopUpgButton* b : allUpgButtons) b->PopulateUpgShop();
}

// With an offset of 4, a best dino of 10 shows rows 0 to 6, since 10 >= 6 + 4 holds and 10 >= 7 +
// 4 does not.
bool ShopManager::EggButtonUnlocked(int i) const {
  // The rows are built during start-up, perhaps before this manager's own creation step.
  return i == 0 || GameManager::MyInstance()->highestDinoUnlocked >= i + defaultReverseUnlockNumber;
}

// The inverse of EggButtonUnlocked for one new number: with an offset of 4, dino 10 opens row 6.
// Only that row is switched on, so numbers skipped on the way up do not open their rows here.
void ShopManager::CheckIfEggShopUnlock(int dinoNumberFed) {
  const int index = dinoNumberFed - defaultReverseUnlockNumber;
  // Row 0 is shown from the start, so there is nothing to open and the marker stays where it is.
  if (index < 1) return;
  if (index >= static_cast<int>(allEggButtons.size())) {
    engine().log.Write("SHOP MANAGER: There is no egg shop button number " + std::to_string(index));
    return;
  }
  allEggButtons[static_cast<size_t>(index)]->gameObject->SetActive(true);
  ShowAdButton(index);
  // The period is saved before it is cleared, because Start may still need it. A second unlock
  // finds zero here and leaves the saved value alone.
  if (resetAdTimerSec > 0) resetAdPeriod_ = resetAdTimerSec;
  resetAdTimerSec = 0;
  engine().log.Write("SHOP MANAGER: The new dino numbered " + std::to_string(dinoNumberFed) +
                     " has unlocked egg shop button number " + std::to_string(index));
}

void ShopManager::ActivateAdButtonOnHighest() {
  // Clamped to row 0 while the best dino is below the offset: a best of 2 with an offset of 4
  // would otherwise give -2 and no marker.
  ShowAdButton(std::max(0, gameManager->highestDinoUnlocked - defaultReverseUnlockNumber));
}

void ShopManager::ShowAdButton(int toShow) {
  // Hiding every marker first is what keeps it to one row at most. A bad index therefore leaves no
  // marker at all, not the old one.
  HideAdButtons();
  if (toShow < 0 || toShow >= static_cast<int>(allEggButtons.size())) {
    engine().log.Write("SHOP MANAGER: There is no egg shop button number " + std::to_string(toShow));
    return;
  }
  if (GameObject* ad = allEggButtons[static_cast<size_t>(toShow)]->shopAd) ad->SetActive(true);
}

void ShopManager::HideAdButtons() {
  for (ShopEggButton* b : allEggButtons)
    if (b->shopAd) b->shopAd->SetActive(false);
}

// The advert count starts over on every run, but the marker returns only if CountAdvert reached
// the limit since the last reset. Otherwise it is left as it stands.
void ShopManager::ResetAdTimer() {
  currentAdNumber = 0;
  if (!adCanReset) return;
  ActivateAdButtonOnHighest();
  adCanReset = false;
}

// With a limit of 3, the first two calls return false and the third returns true, as do later ones
// until ResetAdTimer clears the count. Egg rows hide their marker on true; upgrade rows ignore the
// result.
bool ShopManager::CountAdvert() {
  ++currentAdNumber;
  // At or past the limit: upgrade-shop adverts count too, so the egg marker may see the count jump past it.
  if (currentAdNumber < maxAdWatchedNumber) return false;
  adCanReset = true;
  return true;
}

// Changes what the rows show, not what they charge: the charge follows usingDNA, set through
// _ToggleOnDNA. Any other text keeps the present tab and just refreshes the rows.
void ShopManager::_ChangeUpgradeCurrency(const std::string& CUR) {
  if (CUR == "COIN")
    showCoin = true;
  else if (CUR == "DNA")
    showCoin = false;
  for (ShopUpgButton* b : allUpgButtons) {
    // Advert rows have their own canvas, which a switch to coin or DNA would hide.
    if (b->onlyAd) continue;
    b->ChangeCurrencyCanvas(showCoin ? b->canvasCoin : b->canvasDNA);
    b->UpdateShopTexts();
  }
  ShowTabs();
}

void ShopManager::_ToggleOnDNA(bool DNA) { usingDNA = DNA; }

void ShopManager::PayInCoins() {
  showCoin = true;
  usingDNA = false;
  ShowTabs();
}

void ShopManager::ShowTabs() {
  if (coinTab) coinTab->sprite = showCoin ? "ui_tab_active" : "ui_tab";
  if (DNATab) DNATab->sprite = showCoin ? "ui_tab" : "ui_tab_active";
}

// Sums the rows anew instead of adding to the old total, so repeated calls cannot drift and counts
// restored from elsewhere are picked up.
void ShopManager::TrackShopPurchases(bool upgrade) {
  int total = 0;
  if (upgrade) {
    for (const ShopUpgButton* b : allUpgButtons) total += b->timesBought;
    numberOfUpgBought = total;
  } else {
    for (const ShopEggButton* b : allEggButtons) total += b->timesBought;
    numberOfEggBought = total;
  }
}

void ShopManager::_ToggleExchange() {
  if (!canvasExchange) return;
  UIManager& ui = *gameManager->ui;
  if (canvasExchange->IsOpen()) {
    ui.HidePanel(canvasExchange);
    return;
  }
  // The counters are cleared on opening, before the panel is shown, so amounts left from the last
  // visit do not appear.
  for (GameObject* ch : canvasExchange->gameObject->Children())
    if (auto* e = ch->GetComponent<ExchangeRate>()) e->_ResetCounters();
  ui.ShowPanel(canvasExchange);
}

void ShopManager::_ScrollEggShop(int pages) {
  if (eggGrid_) eggGrid_->_Page(pages);
}

void ShopManager::_ScrollUpgShop(int pages) {
  if (upgGrid_) upgGrid_->_Page(pages);
}

// The row templates, upgradesMaster and currentCorrButton are not registered here, so nothing that
// works through these names can see them.
void ShopManager::Reflect(Reflector& r) {
  r.Field("defaultReverseUnlockNumber", defaultReverseUnlockNumber);
  r.RefList("allEggButtons", allEggButtons);
  r.RefList("eggEmpties", eggEmpties);
  r.Ref("eggShopParent", eggShopParent);
  r.Field("numberOfEggBought", numberOfEggBought);
  r.Ref("upgShopParent", upgShopParent);
  r.RefList("allUpgButtons", allUpgButtons);
  r.RefList("upgEmpties", upgEmpties);
  r.Field("showCoin", showCoin);
  r.Field("usingDNA", usingDNA);
  r.Field("numberOfUpgBought", numberOfUpgBought);
  r.Field("maxAdWatchedNumber", maxAdWatchedNumber);
  r.Field("currentAdNumber", currentAdNumber);
  r.Field("resetAdTimerSec", resetAdTimerSec);
  r.Field("adCanReset", adCanReset);
  r.Ref("corruptButton", corruptButton);
  r.Field("cosmodonToDinochron", cosmodonToDinochron);
  r.Field("coinToCosmodon", coinToCosmodon);
  r.Field("numberOfShinySold", numberOfShinySold);
  r.Ref("corrShopParent", corrShopParent);
  r.RefList("allCorrButtons", allCorrButtons);
  r.RefList("corrEmpties", corrEmpties);
  r.Ref("corrPageText", corrPageText);
  r.Ref("coinTab", coinTab);
  r.Ref("DNATab", DNATab);
  r.Ref("eggPageText", eggPageText);
  r.Ref("upgPageText", upgPageText);
  r.Ref("canvasExchange", canvasExchange);
  r.Op("CreateShopButtons", this, &ShopManager::CreateShopButtons);
  r.Op("PopulateShops", this, &ShopManager::PopulateShops);
  r.Op("CheckIfEggShopUnlock", this, &ShopManager::CheckIfEggShopUnlock);
  r.Op("ActivateAdButtonOnHighest", this, &ShopManager::ActivateAdButtonOnHighest);
  r.Op("ShowAdButton", this, &ShopManager::ShowAdButton);
  r.Op("HideAdButtons", this, &ShopManager::HideAdButtons);
  r.Op("ResetAdTimer", this, &ShopManager::ResetAdTimer);
  r.Op("_InstantiateCorrButtons", this, &ShopManager::_InstantiateCorrButtons);
  r.Op("ClearCorrButtons", this, &ShopManager::ClearCorrButtons);
  r.Op("_SellShinyNow", this, &ShopManager::_SellShinyNow);
  r.Op("_ScrollCorrShop", this, &ShopManager::_ScrollCorrShop);
  r.Op("_ChangeUpgradeCurrency", this, &ShopManager::_ChangeUpgradeCurrency);
  r.Op("_ToggleOnDNA", this, &ShopManager::_ToggleOnDNA);
  r.Op("PayInCoins", this, &ShopManager::PayInCoins);
  r.Op("TrackShopPurchases", this, &ShopManager::TrackShopPurchases);
  r.Op("_ToggleExchange", this, &ShopManager::_ToggleExchange);
  r.Op("_ScrollEggShop", this, &ShopManager::_ScrollEggShop);
  r.Op("_ScrollUpgShop", this, &ShopManager::_ScrollUpgShop);
}

// Adds to allCorrButtons without checking for rows already there, so ClearCorrButtons has to run
// before each rebuild or shinies would be listed twice. It relies on gameManager and dino_M from
// Awake.
void ShopManager::_InstantiateCorrButtons() {
  if (!corrShopParent) {
    engine().log.Write("SHOP MANAGER: No shiny market to build");
    return;
  }
  GameManager* gm = gameManager;
  const auto& master = dino_M->dinoMaster;
  const auto& found = gm->save_M->shinyStatNumbers;
  const Prefab& row = corrButtonTemplate;
  for (Dino* s : gm->allShinyDinos) {
    engine().log.Write("CHECKING DINOS");
    // Only opened shinies are for sale; one still numbered kShinyEggNumber is skipped. The range
    // check that follows protects the index into the catalogue.
    if (!s || !s->isShiny || s->dinoNumber == kShinyEggNumber) continue;
    if (s->dinoNumber < 0 || s->dinoNumber >= static_cast<int>(master.size())) continue;
    engine().log.Write("SHINIES FOUND");
    auto* b = engine().scene->Instantiate(row, corrShopParent, {})->GetComponent<ShopCorrButton>();
    b->gameManager = gm;
    b->shop_M = this;
    b->ui = gm->ui;
    const size_t n = static_cast<size_t>(s->dinoNumber);
    // The found counts may be shorter than the catalogue; a dino beyond their end counts as found
    // 0 times.
    b->Configure(s, master[n], n < found.size() ? found[n] : 0);
    allCorrButtons.push_back(b);
    engine().registry.Add(b, true);
  }
  MoveToEnd(corrEmpties);
  corrGrid_ = GridOn(corrShopParent, corrPageText);
}

void ShopManager::ClearCorrButtons() {
  for (ShopCorrButton* b : allCorrButtons) RemoveRow(b);
  allCorrButtons.clear();
  // The chosen row has just been removed; clearing the pointer makes _SellShinyNow stop at its
  // first check instead of using it.
  currentCorrButton = nullptr;
}

// Leaves allCorrButtons alone: the caller must drop the pointer from the list, as both callers do.
void ShopManager::RemoveRow(ShopCorrButton* b) {
  engine().registry.Remove(b);
  // Gone from the grid at once, though the object itself goes at the end of the frame.
  b->gameObject->SetActive(false);
  engine().scene->Destroy(b->gameObject);
}

void ShopManager::_SellShinyNow() {
  ShopCorrButton* row = currentCorrButton;
  if (!row || !row->myShinyDino) {
    engine().log.Write("SHOP MANAGER: No shiny chosen to sell");
    return;
  }
  GameManager& gm = *gameManager;
  // Any sell currency other than Cosmodon or Dinochron is paid out in coins.
  const char* currency = row->sellCurrency == Sell::Cosmodon    ? "COSMODONS"
                         : row->sellCurrency == Sell::Dinochron ? "DINOCHRONS"
                                                                : "COINS";
  // The payment and the shiny leaving the world are kept together.
  gm.save_M->AsOneWrite([&] {
    // The price and name are read before ResetShinyDino takes the row away.
    gm.ModifyCurrency("ADD", currency, row->shopBuyCost);
    engine().log.Write("SOLD SHINY: Earned " + numtext::General(row->shopBuyCost, engine().locale) + " " + currency +
                       " by selling a Shiny " + row->shinyDinoName);
    // Also clears currentCorrButton, so a second press on the prompt finds no row and cannot pay
    // twice.
    ResetShinyDino(row->myShinyDino);
    gm.UpdateCurrencies();
    // The earnings and the population below are worked out after the shiny has left the world, so
    // that it no longer counts.
    gm.CheckMoneyPerSec(0, "");
    ++numberOfShinySold;
    gm.save_M->record.Write("numberOfShinySold");
    dino_M->GetAllPopulation();
  });
}

// Returns the shiny to the pool as an egg, takes it off the list of shinies and removes the chosen
// market row. It assumes that currentCorrButton is the row of myShiny and does not compare them;
// with no row chosen, only the dino itself is reset.
void ShopManager::ResetShinyDino(Dino* myShiny) {
  GameManager& gm = *gameManager;
  engine().log.Write("SOLD SHINY: Resetting " + myShiny->dinoName + " back to an egg");
  dino_M->TurnShinyEgg(myShiny);
  gm.MoveBackIntoDinoList(myShiny);
  std::erase(gm.allShinyDinos, myShiny);
  if (!currentCorrButton) return;
  // Dropped from the list before its object is destroyed, so a later ClearCorrButtons does not
  // touch a dead row.
  std::erase(allCorrButtons, currentCorrButton);
  RemoveRow(currentCorrButton);
  currentCorrButton = nullptr;
}

void ShopManager::_ScrollCorrShop(int pages) {
  if (corrGrid_) corrGrid_->_Page(pages);
}

}  // namespace qt
