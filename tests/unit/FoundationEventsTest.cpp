// Game events: each is told once, when the step that makes it has run to its end, with what happened.
#include <gtest/gtest.h>

#include "CreatureWorld.h"
#include "ShopWorld.h"
#include "core/EventChannel.h"
#include "core/GameEvents.h"

namespace qt::test {
namespace {

// Two separate places for a pair, so that the creatures meet when one is dropped onto the other.
constexpr Vec2 kLeft{-2, -1}, kRight{2, -1};

// Every event of one kind heard, and with each what `look` saw of the game at that moment.
template <class Event, class Seen = int>
struct Heard {
  // The listener captures this and is not unsubscribed, so a Heard must stay where it was built
  // for as long as events can be published.
  Heard(
      GameManager& gm, std::function<Seen()> look = [] { return Seen{}; }) {
    gm.events.Subscribe<Event>([this, look](const Event& e) {
      events.push_back(e);
      // The look is taken inside the listener, so seen[i] shows the game at the very moment
      // events[i] was told, not after the whole step.
      seen.push_back(look());
    });
  }
  std::vector<Event> events;
  std::vector<Seen> seen;
};

// The first event reaches all three listeners, although the second one leaves during it, and
// passes over the newcomer. The second event finds the first listener and the newcomer, as the
// third has been taken off in between.
TEST(GameEvents, ListenersAreToldInTheOrderTheyCameAndMayLeaveOrJoinWhileBeingTold) {
  EventChannel<int> channel;
  std::vector<std::string> told;
  // Declared before the listener because the listener reads its own number through a reference;
  // the number is known only after Subscribe returns.
  int second = 0;
  channel.Subscribe([&](int e) { told.push_back("first " + std::to_string(e)); });
  second = channel.Subscribe([&](int e) {
    told.push_back("second " + std::to_string(e));
    // Leaves while it is being told, and brings a newcomer that hears only the next event.
    channel.Unsubscribe(second);
    channel.Subscribe([&](int n) { told.push_back("newcomer " + std::to_string(n)); });
  });
  const int third = channel.Subscribe([&](int e) { told.push_back("third " + std::to_string(e)); });
  channel.Publish(1);
  channel.Unsubscribe(third);
  channel.Publish(2);
  EXPECT_EQ(told, (std::vector<std::string>{"first 1", "second 1", "third 1", "first 2", "newcomer 2"}));
}

TEST(GameEvents, AMergeIsToldOnceThePairIsBackInThePoolAndTheNewDinoOut) {
  struct Case {
    int pair, eggMin, made;
  };
  // A pair normally makes the next number, 3 to 4 or 17 to 18. Eggs make eggMin + 1 instead, so
  // with eggMin at 2 a pair of eggs gives 3.
  for (const Case c : {Case{3, 0, 4}, Case{0, 0, 1}, Case{0, 2, 3}, Case{17, 0, 18}}) {
    SCOPED_TRACE("pair of " + std::to_string(c.pair) + ", eggMin " + std::to_string(c.eggMin));
    CreatureWorld w;
    w.gm().eggMin = c.eggMin;
    struct Seen {
      int pair, made, merges;
    };
    // Looks at the world while the event is being told: the pair must already be gone, the new
    // dino out and the merge counted. Checks made after Advance could not tell that order.
    Heard<DinosMerged, Seen> merged(w.gm(), [&] {
      return Seen{w.InWorld(c.pair), w.InWorld(c.made), w.gm().totalNumberOfMerges};
    });
    Dino* a = w.SpawnAt(c.pair, kLeft);
    Dino* b = w.SpawnAt(c.pair, kRight);
    const int merges = w.gm().totalNumberOfMerges;
    w.DropOnto(a, b);
    w.Advance(1);
    ASSERT_EQ(merged.events.size(), 1u);
    const DinosMerged& e = merged.events[0];
    EXPECT_EQ(e.dinoNumber, c.pair);
    EXPECT_EQ(e.newDinoNumber, c.made);
    EXPECT_FALSE(e.automerged);
    EXPECT_FALSE(e.final);
    EXPECT_EQ(merged.seen[0].pair, 0);
    EXPECT_EQ(merged.seen[0].made, 1);
    EXPECT_EQ(merged.seen[0].merges, merges + 1);
  }
}

TEST(GameEvents, AnEggPairFromTheNestIsToldAsAutomerged) {
  CreatureWorld w;
  Heard<DinosMerged> merged(w.gm());
  Dino* a = w.SpawnAt(0, kLeft);
  Dino* b = w.SpawnAt(0, kRight);
  // Both eggs carry the mark, and the merge is started directly instead of by a drop. The event is
  // told before StartMerge returns, so no time has to pass.
  a->beingAutomerged = b->beingAutomerged = true;
  CreatureWorld::MergeOf(a).StartMerge(a, b);
  ASSERT_EQ(merged.events.size(), 1u);
  EXPECT_TRUE(merged.events[0].automerged);
}

TEST(GameEvents, AFinalMergeIsToldAsFinalAndARefusedMergeIsNotTold) {
  struct Case {
    const char* what;
    int a, b;
    bool finalDino;
    bool told;
  };
  // Two dinos of number 35 merge only once finalDino is set, and the result is then
  // FinalDinoNumber(). Without the flag, or with unequal numbers, nothing is told.
  for (const Case c : {Case{"final merge", 35, 35, true, true}, Case{"no final dino yet", 35, 35, false, false},
                       Case{"different numbers", 3, 4, false, false}}) {
    SCOPED_TRACE(c.what);
    CreatureWorld w;
    w.dm().finalDino = c.finalDino;
    Heard<DinosMerged> merged(w.gm());
    Heard<NewBestDino> best(w.gm());
    w.DropOnto(w.SpawnAt(c.a, kLeft), w.SpawnAt(c.b, kRight));
    w.Advance(1);
    ASSERT_EQ(merged.events.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(merged.events[0].dinoNumber, 35);
      EXPECT_EQ(merged.events[0].newDinoNumber, w.dm().FinalDinoNumber());
      EXPECT_TRUE(merged.events[0].final);
    }
    // Even the final merge is not told as a new best dino.
    EXPECT_TRUE(best.events.empty());
  }
}

TEST(GameEvents, ANewBestDinoIsToldOnceAfterItsUnlocksAndItsSaveAndBeforeTheMerge) {
  CreatureWorld w;
  Heard<DinosMerged> merged(w.gm());
  struct Seen {
    int stored;
    bool revealed;
    size_t mergesTold;
  };
  // Reads the store, the unlock panel and the count of merges told so far. That count is 0 because
  // the merge's own event comes after this one.
  Heard<NewBestDino, Seen> best(w.gm(), [&] {
    return Seen{w.engine.prefs->GetInt("highestDinoUnlocked", -1), w.ui().canvasUnlocked->IsOpen(),
                merged.events.size()};
  });
  // Both rounds make a 4. The first raises the best from 0 to 4; the second only equals it, so it
  // tells a merge and no new best.
  for (int round = 0; round < 2; ++round) {
    w.DropOnto(w.SpawnAt(3, kLeft), w.SpawnAt(3, kRight));
    w.Advance(1);
  }
  EXPECT_EQ(merged.events.size(), 2u);
  ASSERT_EQ(best.events.size(), 1u);
  EXPECT_EQ(best.events[0].dinoNumber, 4);
  EXPECT_EQ(best.events[0].previous, 0);
  EXPECT_EQ(best.seen[0].stored, 4);
  EXPECT_TRUE(best.seen[0].revealed);
  EXPECT_EQ(best.seen[0].mergesTold, 0u);
}

TEST(GameEvents, EveryCurrencyChangeIsToldWithItsNewBalanceOnceItIsSaved) {
  CreatureWorld w;
  GameManager& g = w.gm();
  // Reads the store and not the balance in memory, so 150 proves that the write came before the
  // event. The default of -1 would give away a missing value.
  Heard<CurrencyChanged, float> changed(g, [&] { return w.engine.prefs->GetFloat("money", -1); });
  g.money = 100;
  g.DNA = 10;
  w.Run(
      "call GameManager.ModifyCurrency ADD COINS 50\ncall GameManager.ModifyCurrency SUB DNA 4\n"
      "call GameManager.ModifyCurrency ADD GEMS 5");
  // Three calls give two events: GEMS is not a currency the hub knows, so nothing is told for it.
  ASSERT_EQ(changed.events.size(), 2u);
  EXPECT_EQ(changed.events[0].currency, "COINS");
  EXPECT_EQ(changed.events[0].amount, 50);
  EXPECT_EQ(changed.events[0].balance, 150);
  EXPECT_FALSE(changed.events[0].income);
  EXPECT_EQ(changed.seen[0], 150) << "saved by then";
  EXPECT_EQ(changed.events[1].currency, "DNA");
  // The amount is signed, so spending 4 is told as -4, and the balance is 10 - 4 = 6.
  EXPECT_EQ(changed.events[1].amount, -4);
  EXPECT_EQ(changed.events[1].balance, 6);
}

TEST(GameEvents, TheIncomeTickTellsEachCurrencyItCredits) {
  CreatureWorld w;
  GameManager& g = w.gm();
  Heard<CurrencyChanged> changed(g);
  g.money = g.cosmodons = g.dinochrons = 0;
  g.currencyMultiplier = 1;
  g.moneyPerSec = 2;
  g.cosmodonsPerMin = 60;
  // A rate of 0 credits nothing, so dinochrons bring no event. Cosmodons at 60 a minute bring 1 in
  // the one second played.
  g.dinochronPerMin = 0;
  w.Advance(1);
  ASSERT_EQ(changed.events.size(), 2u);
  EXPECT_EQ(changed.events[0].currency, "COINS");
  EXPECT_EQ(changed.events[0].amount, 2);
  EXPECT_EQ(changed.events[0].balance, 2);
  EXPECT_TRUE(changed.events[0].income);
  EXPECT_EQ(changed.events[1].currency, "COSMODONS");
  EXPECT_EQ(changed.events[1].amount, 1);
  EXPECT_EQ(changed.events[1].balance, 1);
}

TEST(GameEvents, APurchaseIsToldOnceItIsPaidAppliedAndSaved) {
  ShopWorld w;
  // The stored counts of the two rows.
  Heard<Purchased, std::pair<int, int>> bought(w.gm(), [&] {
    // A negative reading counts as 0, so a row not yet bought compares as zero purchases.
    return std::pair{w.Stored("eggNumbers0"), std::max(0, w.Stored("upgNumbers1"))};
  });
  ShopEggButton& egg = w.egg(0);
  ShopUpgButton& upg = w.upg(1);
  // Read before buying, since the events must carry the price that was paid and not the one the
  // row shows afterwards.
  const float eggPrice = egg.shopCurrentCost, upgPrice = upg.shopCurrentCost;
  w.gm().money = eggPrice - 1;
  w.Run("call ShopEggButton[0]._PurchaseEggDino");
  EXPECT_TRUE(bought.events.empty()) << "a refused purchase";
  // Exactly the sum of both prices, so the balance ends at 0 if each is charged once.
  w.gm().money = eggPrice + upgPrice;
  w.Run("call ShopEggButton[0]._PurchaseEggDino\ncall ShopUpgButton[1]._PurchaseUpgrade");
  ASSERT_EQ(bought.events.size(), 2u);
  // Each row's first purchase, in coins, at the price shown before it.
  const std::pair<Shop, int> rows[] = {{Shop::Egg, 0}, {Shop::Upgrade, 1}};
  const float prices[] = {eggPrice, upgPrice};
  for (size_t i = 0; i < 2; ++i) {
    const Purchased& e = bought.events[i];
    EXPECT_EQ(std::pair(e.shop, e.row), rows[i]);
    EXPECT_EQ(e.currency, "COINS");
    EXPECT_EQ(e.price, prices[i]);
    EXPECT_EQ(e.timesBought, 1);
  }
  // The first event sees the egg row stored and the upgrade row still at 0: each purchase is told
  // before the next begins.
  EXPECT_EQ(bought.seen[0], std::pair(1, 0));
  EXPECT_EQ(bought.seen[1], std::pair(1, 1));
  EXPECT_EQ(w.gm().money, 0);
}

TEST(GameEvents, ATapIsToldAfterItsRewardIsPaid) {
  CreatureWorld w;
  Heard<DinoTapped, float> tapped(w.gm(), [&] { return w.gm().money; });
  Dino* egg = w.SpawnAt(0, {1, -2});
  w.Advance(1.0 / 60);
  // Read right before the tap, so the difference seen by the listener is the tap's reward alone.
  const float before = w.gm().money;
  CreatureWorld::DragOf(egg).OnPointerDown({egg->gameObject->position, {}, nullptr});
  ASSERT_EQ(tapped.events.size(), 1u);
  EXPECT_EQ(tapped.events[0].dino, egg);
  EXPECT_EQ(tapped.seen[0], before + egg->rewardWhenClicked);
}

TEST(GameEvents, AnEggIsToldWhenTheClockOrTheShowerLaysIt) {
  CreatureWorld w(true);
  Heard<EggLaid, int> laid(w.gm(), [&] { return w.dm().popZoo; });
  w.gm().currentEggSpawnTimer = 1;
  // Just over the spawn time of 1 s, long enough for one egg and too short for a second.
  w.Advance(1.05);
  ASSERT_EQ(laid.events.size(), 1u);
  EXPECT_EQ(laid.events[0].egg->dinoNumber, 0);
  EXPECT_EQ(laid.events[0].egg->gameObject->Parent(), w.dm().envZoo);
  EXPECT_EQ(laid.seen[0], 1) << "counted by then";
  // A shower's shiny egg.
  w.gm().highestDinoUnlocked = 16;
  // Chances of 100 take the luck out of the draw, so the shower has to lay the shiny egg.
  w.gm().showerSpecialChance = w.gm().showerShinyChance = 100;
  w.Run("call DinoManager.SpawnRandomEgg");
  ASSERT_EQ(laid.events.size(), 2u);
  EXPECT_EQ(laid.events[1].egg->dinoNumber, kShinyEggNumber);
  // A full Zoo lays nothing.
  w.gm().currentEggSpawnTimer = 1e9f;
  // Fills the Zoo to its limit. These spawns are not told as laid eggs either, so the count stays
  // at 2.
  w.gm().CheatSpawn(0, w.dm().dinoMaxNumber);
  w.Run("call DinoManager.SpawnEgg");
  EXPECT_EQ(laid.events.size(), 2u);
}

TEST(GameEvents, EnteringAnEnvironmentIsToldOnceItIsOnScreen) {
  CreatureWorld w;
  Heard<EnvironmentEntered, bool> entered(w.gm(), [&] { return w.dm().currentEnvironment == w.dm().envSpace; });
  w.Run(
      "call DinoManager._EnterEnvironment SPACE\ncall DinoManager._EnterEnvironment CURRENT\n"
      "call DinoManager._EnterEnvironment MOON");
  // Of the three calls only SPACE is told: CURRENT and the unknown name MOON bring no event.
  ASSERT_EQ(entered.events.size(), 1u);
  EXPECT_EQ(entered.events[0].environment, Environment::Space);
  EXPECT_TRUE(entered.seen[0]);
}

}  // namespace
}  // namespace qt::test
