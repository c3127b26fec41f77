// A long headless session on a store file: eggs laid and bought, every pair merged, eggs opened, full saves and
// restarts, minute after game minute. After every minute the store holds exactly what the game holds and every
// invariant of play holds; the peak memory is reported. QT_SOAK_HOURS sets the game hours (scripts/soak.sh: 24).
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numeric>

#include "CreatureWorld.h"
#include "SaveGame.h"
#include "app/Bot.h"
#include "app/Finger.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"

namespace qt::test {
namespace {

double Hours() {
  const char* h = std::getenv("QT_SOAK_HOURS");
  return h && std::atof(h) > 0 ? std::atof(h) : 0.1;
}

// A line of /proc/self/status in kB: "VmRSS" now, "VmHWM" the peak.
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return 0;
}

// Same-number pairs anywhere in the world, at most one pair per number.
std::vector<std::pair<Dino*, Dino*>> Pairs(const GameManager& g) {
  std::vector<std::pair<Dino*, Dino*>> out;
  std::vector<Dino*> firstOf(kLevelLists, nullptr);
  for (Dino* d : g.dinosInPool) {
    if (d->isEgg && d->dinoNumber != 0) continue;
    if (d->dinoNumber < 0 || d->dinoNumber >= kLevelLists) continue;
    Dino*& first = firstOf[static_cast<size_t>(d->dinoNumber)];
    if (!first) {
      first = d;
    } else {
      out.push_back({first, d});
      first = nullptr;
    }
  }
  return out;
}

class Soak : public CreatureWorld {
 public:
  Soak() : CreatureWorld(true), finger_(engine), bot_(finger_) {
    Prepare();
    bot_.Attach(hub());
    eggBase_ = hub().shop_M->allEggButtons[0]->shopDefaultCost;
  }

  // The game killed and started again on its store, then set up as at the start.
  void Reload() {
    Run("reload\nadvance 4\npress Canvas/Sihlouette/Start");
    Prepare();
    bot_.Attach(hub());
  }

  // One game minute of play: the cheapest egg bought while there are coins for it, every pair merged, every special
  // and shiny egg opened as a player opens one (a tap, then the reveal card's buttons), then the minute's frames.
  void Minute() {
    for (int i = 0; i < 3 && hub().money >= hub().shop_M->allEggButtons[0]->shopCurrentCost; ++i)
      Run("call ShopEggButton[0]._PurchaseEggDino");
    for (int pass = 0; pass < 8; ++pass) {
      const auto pairs = Pairs(hub());
      if (pairs.empty()) break;
      for (auto [a, b] : pairs) DropOnto(a, b);
    }
    bot_.OpenEggsInZoo();
    Prepare();
    Advance(60);
  }

  // Every invariant of play, and the store holding exactly what the game holds.
  void Check(int minute) {
    SCOPED_TRACE("game minute " + std::to_string(minute));
    const GameManager& g = hub();
    const SaveManager& s = save_M();
    ASSERT_TRUE(engine.prefs->Saving()) << engine.prefs->Problem();
    ASSERT_EQ(Committed(prefsPath()), engine.prefs->All()) << "the store lags the game";
    EXPECT_EQ(std::accumulate(s.mergedStatNumbers.begin(), s.mergedStatNumbers.end(), 0), g.totalNumberOfMerges);
    float spent = 0;
    for (int k = 0; k < g.shop_M->allEggButtons[0]->timesBought; ++k) spent += ShopEggButton::PriceAfter(k, eggBase_);
    EXPECT_EQ(s.spentCoins, spent) << "coins spent are the prices of the eggs bought";
    for (int n = 0; n < kLevelLists - 1; ++n)
      EXPECT_EQ(s.dinoNumbers[static_cast<size_t>(n)], InWorldPlain(n)) << "dino number " << n;
    for (const auto& [key, v] : engine.prefs->All()) {
      if (const float* f = std::get_if<float>(&v)) {
        EXPECT_TRUE(std::isfinite(*f)) << key;
      }
    }
    EXPECT_GE(g.money, 0);
    EXPECT_LE(engine.log.Lines().size(), 10000u);
    ASSERT_TRUE(PoolInvariant());
    ++checks;
  }

  int InWorldPlain(int n) const {
    int k = 0;
    for (const Dino* d : hub().dinosInPool) k += d->dinoNumber == n && !d->isShiny;
    return k;
  }

  long checks = 0;

 private:
  // Every environment on screen, so each creature is awake and within a finger's reach; no adverts.
  void Prepare() {
    DinoManager& m = dm();
    for (GameObject* env : {m.envZoo, m.envCountry, m.envPlanet, m.envSpace, m.envDivine}) env->SetActive(true);
    hub()._playAds = false;
  }

  Finger finger_;
  Bot bot_;

  float eggBase_ = 0;
};

TEST(SaveSoak, GameHoursOfPlayKeepTheStoreAndEveryInvariantWhole) {
  const int minutes = static_cast<int>(std::lround(Hours() * 60));
  Soak soak;
  const long startKb = StatusKb("VmRSS");
  long firstHourKb = startKb;
  for (int minute = 1; minute <= minutes; ++minute) {
    soak.Minute();
    if (minute % 60 == 0) soak.Run("call SaveManager.SaveData");
    // Now and then the game is killed and started again on its store.
    if (minute % 360 == 0) soak.Reload();
    soak.Check(minute);
    if (HasFatalFailure()) return;
    if (minute == 60) firstHourKb = StatusKb("VmRSS");
  }
  const GameManager& g = soak.hub();
  std::cout << "[ soak    ] " << Hours() << " game hours: " << soak.checks << " minutes checked, "
            << g.totalNumberOfMerges << " merges, " << g.shop_M->allEggButtons[0]->timesBought
            << " eggs bought, best dino " << g.highestDinoUnlocked << ", " << soak.engine.prefs->commits
            << " commits; resident " << startKb << " KB at the start, " << firstHourKb
            << " KB after the first hour (or at the start), " << StatusKb("VmRSS") << " KB at the end, peak "
            << StatusKb("VmHWM") << " KB\n";
  EXPECT_EQ(soak.checks, minutes);
  EXPECT_GT(g.totalNumberOfMerges, minutes);
}

}  // namespace
}  // namespace qt::test
