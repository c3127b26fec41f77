#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Dinosaur.h"

namespace qt {

class Button;
class Dino;
class Finger;
class GameManager;
class GameObject;
class Panel;
class ScrollGrid;

// When a simulated player has the game open: the first `session` seconds of every `period`. A session as long as
// its period never closes the game.
struct BotPlan {
  std::string name;
  double session = 0;
  double period = 0;
  bool AlwaysOpen() const { return session >= period; }
};

// Something a simulated player could buy: an egg-shop row or an upgrade level, its buy button and price.
struct BotPurchase {
  Button* button = nullptr;
  GameObject* row = nullptr;
  bool upgrade = false;
  const char* currency = nullptr;
  float price = 0;
  // The dinosaur or the upgrade level, as the report names it.
  std::string what;
};

// The cheapest useful purchase, in minutes of its currency's income.
struct BotNextPurchase {
  double minutes = 0;
  std::string what;
};

// A simulated player. Whenever it looks at the game it closes the cards in its way, opens the special and shiny
// eggs, switches the automatic merger on and merges every pair of one environment; every ten seconds it also buys the
// cheapest useful purchase over and over while it can pay for it: an egg-shop dinosaur whose pen has room and which
// adds at least a fortieth to what the player earns in its currency, or any upgrade level but the advert bonus. It
// touches the game only through a finger on its buttons and creatures.
class Bot {
 public:
  // "greedy" never stops playing, "casual" plays five minutes every hour, "idle" five minutes twice a day.
  static std::optional<BotPlan> PlanNamed(const std::string& name);
  // The names PlanNamed knows, for messages.
  static const char* PlanNames() { return "greedy, casual, idle"; }
  explicit Bot(Finger& finger) : finger_(finger) {}
  // Takes hold of the running scene's hub and buttons; after every start.
  void Attach(GameManager& hub);
  // One look at the game and everything the player does about it; no frame passes meanwhile.
  void Act();
  // Only the eggs: closes the cards in its way (the guide's speech left as it stands), then taps the special and
  // shiny eggs in the Zoo; the reveal a tap opens is answered at the next look.
  void OpenEggsInZoo();
  // The cheapest useful purchase over the currencies that are earned, and what it costs in minutes of income;
  // nothing when nothing useful is for sale in them.
  std::optional<BotNextPurchase> NextPurchase() const;
  // Drags whose press picked up another creature than the one meant, since the start.
  long missedDrags = 0;
  // UI elements that took a finger meant for a creature, and how often: a card this bot does not know how to close
  // shows here.
  std::map<std::string, long> blockedBy;

 private:
  struct Shop {
    Button* open = nullptr;
    Button* close = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
    Panel* panel = nullptr;
    ScrollGrid* grid = nullptr;
  };
  // Presses the buttons of every card that is open, and the guide's next line when `guide`; false while one still
  // blocks the pen (its button not shown yet, or the loading screen).
  bool CloseCards(bool guide = true);
  void SwitchOnAutoMerger();
  // Merges the pairs of the next environment that has any, in turn; opens the eggs while the Zoo is on screen.
  void MergePairs();
  // Whether a pair of `number` may merge now: the last level of an environment needs room in the next one.
  bool MayMerge(int number) const;
  void OpenEggs();
  // Drags one of the pair onto the other; one no finger can reach is left alone for a while.
  void DragPair(Dino* a, Dino* b);
  bool OutOfReach(const Dino* d) const;
  bool Enter(Environment e);
  void BuyWhatPays();
  // The cheapest useful purchase in `currency`; nothing when none is for sale.
  std::optional<BotPurchase> Cheapest(const char* currency) const;
  void Candidates(std::vector<BotPurchase>& out) const;
  bool Buy(const BotPurchase& p);
  bool OpenShop(Shop& shop);
  void CloseShops();
  static Shop ShopOf(const std::string& barButton, const std::string& sheet, Panel* panel, GameObject* rows);
  // Pages the shop until the row shows, then presses its button.
  bool PressRow(Shop& shop, const BotPurchase& p);
  float Balance(const char* currency) const;
  // Income per second of a currency, multiplier included.
  float IncomePerSecond(const char* currency) const;

  // A card a player closes, and the button that closes it.
  struct Card {
    Button* button;
    const Panel* panel;
  };

  Finger& finger_;
  GameManager* hub_ = nullptr;
  std::vector<Card> cards_;
  Button* tutorialNext_ = nullptr;
  Shop eggShop_, upgradeShop_;
  // The environment merged last; the next look starts after it.
  int lastArea_ = -1;
  // Scene time of the next look into the shops.
  double nextShopping_ = 0;
  // Creatures a finger could not reach and eggs just tapped, and the scene time until which they are left alone.
  std::map<const Dino*, double> outOfReach_;
};

}  // namespace qt
