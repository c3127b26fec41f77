#include "app/Bot.h"

#include <array>
#include <cstring>

#include "app/Finger.h"
#include "core/Dino.h"
#include "core/GameManager.h"
#include "core/Merge.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/ui/Ui.h"
#include "shops/ScrollGrid.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt {

namespace {

constexpr double kHour = 3600;

// The buttons that close the cards a player meets, in the order a player answers them: the loading screen, the
// offline earnings (collected), adverts (skipped or declined), reveals (a special egg evolved with DNA when the card
// offers it, then taken), and the small prompts.
constexpr const char* kCardButtons[] = {"Canvas/StoreNotice/Ok",
                                        "Canvas/WatchTut/No",
                                        "Canvas/Sihlouette/Start",
                                        "Canvas/OfflineEarn/Collect",
                                        "Canvas/AdvertCard/Skip",
                                        "Canvas/AdOffer/NoThanks",
                                        "Canvas/AdNone/Ok",
                                        "Canvas/Unlocked/Continue",
                                        "Canvas/RandomSpecialEgg/EvolveDNA",
                                        "Canvas/RandomSpecialEgg/TakeAndShare/Take",
                                        "Canvas/RandomSpecialEgg/BackAndShare/Back",
                                        "Canvas/AreaFull/Close",
                                        "Canvas/AreaSpecialFull/Ok",
                                        "Canvas/ShopNoBuy/Ok",
                                        "Canvas/ShopPrompt/Ok",
                                        "Canvas/UpgradeMini/Later",
                                        "Canvas/SellShiny/Keep",
                                        "Canvas/InstaReward/Collect",
                                        "Canvas/GoodsReward/Collect"};

// The guide's speech waits for this button after each line; the step it belongs to ends after its last line.
constexpr const char* kTutorialNext = "Canvas/Tutorial/Speech/Next";

constexpr const char* kCurrencies[] = {"COINS", "COSMODONS", "DINOCHRONS"};

// A dinosaur that adds less than this share to what the player earns in its currency is not worth its place in the
// pen. Right after a new environment has taken the best dinos of the old one, the old one's low rows count again.
constexpr float kUsefulShare = 1.f / 40;

// Purchases in one look, at most: a rich player's spree still ends.
constexpr int kBuysPerLook = 200;

// A player opens the shops at most this often (seconds of play).
constexpr double kShoppingEvery = 10;

// A creature under a button wherever it shows is left alone this long (seconds of play): it will walk out.
constexpr double kOutOfReachFor = 10;

Button* ButtonAt(const std::string& path) {
  GameObject* o = engine().scene->FindPath(path);
  return o ? o->GetComponent<Button>() : nullptr;
}

// The outermost panel around a button under the canvas: the card it closes.
const Panel* CardOf(const Button* b) {
  const Panel* card = nullptr;
  for (const GameObject* o = b->gameObject; o && o->Parent(); o = o->Parent())
    if (const auto* p = o->GetComponent<Panel>()) card = p;
  return card;
}

const char* CurrencyOf(Environment e) {
  if (e == Environment::Space) return "COSMODONS";
  if (e == Environment::Divine) return "DINOCHRONS";
  return "COINS";
}

// A catalogue row's own income per second in the currency its egg is priced in.
float OwnIncome(const Dinosaur& row) {
  if (row.env == Environment::Space) return row.cosmodonsPerMin / 60.f;
  if (row.env == Environment::Divine) return row.dinochronPerMin / 60.f;
  return static_cast<float>(row.moneyPerSec);
}

GameObject* ChildNamed(GameObject* o, const char* name) {
  for (GameObject* ch : o->Children())
    if (ch->name == name) return ch;
  return nullptr;
}

bool IsEgg(const Dino* d) { return d->dinoNumber == kSpecialEggNumber || d->dinoNumber == kShinyEggNumber; }

// The special and shiny eggs in the world; a shiny egg is kept with the shinies.
std::vector<Dino*> EggsOf(const GameManager& hub) {
  std::vector<Dino*> eggs;
  for (const auto* list : {&hub.dinosInPool, &hub.allShinyDinos})
    for (Dino* d : *list)
      if (IsEgg(d) && d->gameObject->ActiveSelf()) eggs.push_back(d);
  return eggs;
}

}  // namespace

std::optional<BotPlan> Bot::PlanNamed(const std::string& name) {
  if (name == "greedy") return BotPlan{name, kHour, kHour};
  if (name == "casual") return BotPlan{name, 5 * 60, kHour};
  if (name == "idle") return BotPlan{name, 5 * 60, 12 * kHour};
  return std::nullopt;
}

void Bot::Attach(GameManager& hub) {
  hub_ = &hub;
  lastArea_ = -1;
  nextShopping_ = 0;
  outOfReach_.clear();
  cards_.clear();
  for (const char* path : kCardButtons)
    if (Button* b = ButtonAt(path))
      if (const Panel* card = CardOf(b)) cards_.push_back({b, card});
  tutorialNext_ = ButtonAt(kTutorialNext);
  const ShopManager& shop = *hub.shop_M;
  eggShop_ = ShopOf("Eggs", "Canvas/ShopEgg", hub.ui->canvasShopEgg, shop.eggShopParent);
  upgradeShop_ = ShopOf("Upgrades", "Canvas/ShopUpg", hub.ui->canvasShopUpg, shop.upgShopParent);
}

// A shop's buttons: its button on the bottom bar, and the close and pager buttons of its sheet.
Bot::Shop Bot::ShopOf(const std::string& barButton, const std::string& sheet, Panel* panel, GameObject* rows) {
  return {ButtonAt("Canvas/BottomShops/" + barButton),
          ButtonAt(sheet + "/Close"),
          ButtonAt(sheet + "/Pager/Prev"),
          ButtonAt(sheet + "/Pager/Next"),
          panel,
          rows ? rows->GetComponent<ScrollGrid>() : nullptr};
}

void Bot::Act() {
  if (!hub_ || !CloseCards()) return;
  SwitchOnAutoMerger();
  MergePairs();
  const double now = engine().time.time;
  if (now < nextShopping_) return;
  nextShopping_ = now + kShoppingEvery;
  BuyWhatPays();
}

void Bot::OpenEggsInZoo() {
  if (hub_ && CloseCards(false) && Enter(Environment::Zoo)) OpenEggs();
}

bool Bot::CloseCards(bool guide) {
  for (const Card& c : cards_)
    if (c.panel->IsOpen() && Finger::Shown(c.button)) finger_.Press(c.button);
  if (guide && Finger::Shown(tutorialNext_)) finger_.Press(tutorialNext_);
  if (hub_->save_M->isLoading) return false;
  // An advert on its way covers the pen until it shows.
  if (const GameObject* cover = hub_->ui->adsSihlouette; cover && cover->ActiveInHierarchy()) return false;
  for (const Card& c : cards_)
    if (c.panel->IsOpen()) return false;
  return true;
}

void Bot::SwitchOnAutoMerger() {
  GameObject* toggler = hub_->autoMergeToggler;
  if (!toggler || !toggler->ActiveInHierarchy() || hub_->automergedToggle) return;
  if (Button* b = toggler->GetComponent<Button>()) finger_.Press(b);
}

bool Bot::MayMerge(int number) const {
  const DinoManager& m = *hub_->dino_M;
  if (number == m.FinalDinoNumber() - 1) return m.finalDino;
  const Environment next = NextEnvironmentOf(number);
  return next == Environment::None || m.Population(next) < m.dinoMaxNumber;
}

void Bot::MergePairs() {
  const DinoManager& m = *hub_->dino_M;
  std::array<std::vector<Dino*>, kLevelLists> byNumber;
  const bool eggsToOpen = !EggsOf(*hub_).empty();
  for (Dino* d : hub_->dinosInPool) {
    if (!d->gameObject->ActiveSelf() || d->isShiny || d->beingAutomerged || d->isFinalDino || IsEgg(d)) continue;
    const auto* merge = d->gameObject->GetComponent<Merge>();
    if ((merge && merge->beingHeld) || OutOfReach(d)) continue;
    if (d->dinoNumber >= 0 && d->dinoNumber < kLevelLists) byNumber[static_cast<size_t>(d->dinoNumber)].push_back(d);
  }
  bool pairs[kEnvironmentCount] = {};
  for (int n = 0; n < kLevelLists && n < static_cast<int>(m.dinoMaster.size()); ++n)
    if (byNumber[static_cast<size_t>(n)].size() >= 2 && MayMerge(n))
      pairs[AreaOf(m.dinoMaster[static_cast<size_t>(n)].env)] = true;
  // One environment a look: its creatures only touch while it is on screen, until the next frame merges them.
  int area = -1;
  for (int i = 1; i <= kEnvironmentCount && area < 0; ++i) {
    const int k = (lastArea_ + i) % kEnvironmentCount;
    if (pairs[k]) area = k;
  }
  if (area < 0 && !eggsToOpen) return;
  if (area < 0) area = AreaOf(Environment::Zoo);
  const Environment env = EnvironmentOfArea(area);
  // An environment whose button does not show waits its turn, so the others still merge.
  lastArea_ = area;
  if (!Enter(env)) return;
  for (int n = 0; n < kLevelLists && n < static_cast<int>(m.dinoMaster.size()); ++n) {
    const auto& list = byNumber[static_cast<size_t>(n)];
    if (m.dinoMaster[static_cast<size_t>(n)].env != env || list.size() < 2 || !MayMerge(n)) continue;
    size_t count = list.size() / 2;
    if (const Environment next = NextEnvironmentOf(n); next != Environment::None)
      count = std::min(count, static_cast<size_t>(std::max(0, m.dinoMaxNumber - m.Population(next))));
    for (size_t i = 0; i < count; ++i) DragPair(list[2 * i], list[2 * i + 1]);
  }
  if (env == Environment::Zoo && eggsToOpen) OpenEggs();
}

bool Bot::OutOfReach(const Dino* d) const {
  const auto it = outOfReach_.find(d);
  return it != outOfReach_.end() && engine().time.time < it->second;
}

void Bot::DragPair(Dino* a, Dino* b) {
  // Whichever of the two a finger can pick up goes onto the other.
  for (Dino* from : {a, b}) {
    const Finger::DragResult r = finger_.Drag(from->gameObject, (from == a ? b : a)->gameObject);
    if (r == Finger::DragResult::LiftedAnother) ++missedDrags;
    if (r != Finger::DragResult::NotReached) return;
    outOfReach_[from] = engine().time.time + kOutOfReachFor;
    if (const GameObject* ui = finger_.Blocker()) ++blockedBy[ui->Path()];
  }
}

void Bot::OpenEggs() {
  std::vector<Dino*> eggs = EggsOf(*hub_);
  std::erase_if(eggs, [this](const Dino* d) { return OutOfReach(d); });
  // An egg still there after its tap waits for room in the environments it hatches into, or to walk out from under
  // a button.
  for (Dino* egg : eggs) {
    finger_.Tap(egg->gameObject);
    outOfReach_[egg] = engine().time.time + kOutOfReachFor;
  }
}

bool Bot::Enter(Environment e) {
  DinoManager& m = *hub_->dino_M;
  if (m.currentEnvironment == m.EnvironmentRoot(e)) return true;
  const int area = AreaOf(e);
  if (area < 0 || area >= static_cast<int>(m.environmentButton.size())) return false;
  finger_.Press(m.environmentButton[static_cast<size_t>(area)]);
  return m.currentEnvironment == m.EnvironmentRoot(e);
}

void Bot::BuyWhatPays() {
  for (int i = 0; i < kBuysPerLook; ++i) {
    bool bought = false;
    for (const char* c : kCurrencies) {
      const auto p = Cheapest(c);
      if (p && Balance(c) >= p->price && Buy(*p)) bought = true;
    }
    if (!bought) break;
  }
  CloseShops();
}

void Bot::Candidates(std::vector<BotPurchase>& out) const {
  const DinoManager& m = *hub_->dino_M;
  const float multiplier = hub_->EffectiveMultiplier();
  for (ShopEggButton* b : hub_->shop_M->allEggButtons) {
    if (!b->gameObject->ActiveSelf() || b->dinoNumber < 0 || b->dinoNumber >= static_cast<int>(m.dinoMaster.size()))
      continue;
    const Dinosaur& row = m.dinoMaster[static_cast<size_t>(b->dinoNumber)];
    const char* currency = CurrencyOf(row.env);
    if (m.Population(row.env) + 1 >= m.dinoMaxNumber ||
        OwnIncome(row) * multiplier < kUsefulShare * IncomePerSecond(currency))
      continue;
    GameObject* buy = ChildNamed(b->gameObject, "Buy");
    if (Button* button = buy ? buy->GetComponent<Button>() : nullptr)
      out.push_back({button, b->gameObject, false, currency, b->shopCurrentCost, row.name});
  }
  for (ShopUpgButton* u : hub_->shop_M->allUpgButtons) {
    if (u->onlyAd || u->AtMaxLevel() || !u->canvasCoin) continue;
    const ShopUpgButton::Price price = u->NextPrice();
    if (Button* button = u->canvasCoin->gameObject->GetComponent<Button>(); button && price.currency)
      out.push_back({button, u->gameObject, true, price.currency, price.amount,
                     u->upgradeName + " " + std::to_string(u->timesBought + 1)});
  }
}

std::optional<BotPurchase> Bot::Cheapest(const char* currency) const {
  std::vector<BotPurchase> all;
  Candidates(all);
  std::optional<BotPurchase> best;
  for (const BotPurchase& p : all)
    if (std::strcmp(p.currency, currency) == 0 && (!best || p.price < best->price)) best = p;
  return best;
}

std::optional<BotNextPurchase> Bot::NextPurchase() const {
  if (!hub_) return std::nullopt;
  std::optional<BotNextPurchase> soonest;
  for (const char* c : kCurrencies) {
    const auto p = Cheapest(c);
    const double perMinute = IncomePerSecond(c) * 60.0;
    if (!p || perMinute <= 0) continue;
    const double minutes = p->price / perMinute;
    if (!soonest || minutes < soonest->minutes) soonest = BotNextPurchase{minutes, p->what};
  }
  return soonest;
}

bool Bot::Buy(const BotPurchase& p) {
  Shop& shop = p.upgrade ? upgradeShop_ : eggShop_;
  Shop& other = p.upgrade ? eggShop_ : upgradeShop_;
  if (other.panel && other.panel->IsOpen()) finger_.Press(other.close);
  if (other.panel && other.panel->IsOpen()) return false;
  if (!OpenShop(shop)) return false;
  const float before = Balance(p.currency);
  return PressRow(shop, p) && Balance(p.currency) < before;
}

bool Bot::OpenShop(Shop& shop) {
  if (!shop.panel) return false;
  if (shop.panel->IsOpen()) return true;
  finger_.Press(shop.open);
  return shop.panel->IsOpen();
}

void Bot::CloseShops() {
  for (Shop* s : {&eggShop_, &upgradeShop_})
    if (s->panel && s->panel->IsOpen()) finger_.Press(s->close);
}

bool Bot::PressRow(Shop& shop, const BotPurchase& p) {
  const auto* card = p.row->GetComponent<Panel>();
  const auto* rect = p.row->GetComponent<UIRect>();
  const int pages = shop.grid ? shop.grid->totalRows + 1 : 1;
  for (int i = 0; card && rect && !card->IsOpen() && i < pages; ++i)
    finger_.Press(rect->rect.y < 0 ? shop.previous : shop.next);
  if (!card || !card->IsOpen()) return false;
  finger_.Press(p.button);
  return true;
}

float Bot::Balance(const char* currency) const {
  if (std::strcmp(currency, "COSMODONS") == 0) return hub_->cosmodons;
  if (std::strcmp(currency, "DINOCHRONS") == 0) return hub_->dinochrons;
  return hub_->money;
}

float Bot::IncomePerSecond(const char* currency) const {
  const float m = hub_->EffectiveMultiplier();
  if (std::strcmp(currency, "COSMODONS") == 0) return hub_->cosmodonsPerMin / 60.f * m;
  if (std::strcmp(currency, "DINOCHRONS") == 0) return hub_->dinochronPerMin / 60.f * m;
  return hub_->moneyPerSec * m;
}

}  // namespace qt
