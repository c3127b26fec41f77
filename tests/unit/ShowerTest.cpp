// The egg shower: an extra egg a second for a minute within the pen's limit, its special and shiny eggs, the rest it
// starts and a second start while it runs.
#include <filesystem>
#include <fstream>

#include "CreatureWorld.h"
#include "rewards/AdManager.h"

namespace qt::test {
namespace {

namespace fs = std::filesystem;

// The content with a pen large enough for a whole shower (the pool is sized from the limit at load).
std::string ContentWithLimit(int dinoMaxNumber) {
  // The change is made to a copy in a temporary directory, so the real content stays as it is for
  // other tests.
  const std::string dir = TempDir() + "/content";
  fs::copy(ContentDir(), dir, fs::copy_options::recursive);
  // The ordered variant keeps the keys in the order of the file. The input stream is a temporary
  // that closes at the end of this statement, before the same file is written.
  nlohmann::ordered_json cat = nlohmann::ordered_json::parse(std::ifstream(dir + "/dinos.json"));
  cat["dinoMaxNumber"] = dinoMaxNumber;
  // This stream is a temporary too, so the text is flushed and the file closed before the
  // directory is handed to a game.
  std::ofstream(dir + "/dinos.json") << cat.dump(1);
  return dir;
}

// A game past loading with its egg clock stopped, so every egg is the shower's.
class ShowerWorld : public TestGame {
 public:
  explicit ShowerWorld(const std::string& content = ContentDir()) : TestGame({}, content) {
    // Set before time advances, so that no ordinary egg is laid during the loading seconds and
    // counted as the shower's.
    hub().currentEggSpawnTimer = 1e9f;
    hub().dino_M->zooEnabled = true;
    Advance(4);
  }
  DinoManager& dm() const { return *hub().dino_M; }
  AdManager& ads() const { return *hub().ad_M; }
  int Zoo() const {
    int n = 0;
    // Other objects may hang under the Zoo as well, so only children that carry a Dino are
    // counted.
    for (const GameObject* ch : dm().envZoo->Children()) n += ch->GetComponent<Dino>() != nullptr;
    return n;
  }
  // Counts eggs handed out according to the log, which can be compared with the number actually
  // present in the Zoo.
  int Laid() const { return engine.log.CountPrefix("DINO MANAGER: Getting Egg from Pool"); }
};

TEST(Shower, AMinuteLaysAnEggASecondAndTheShowerEnds) {
  // A limit of 70 leaves room for all 60 eggs, so the pen cannot cut the count short.
  ShowerWorld w(ContentWithLimit(70));
  w.Run("call DinoManager.StartEggShower");
  ASSERT_TRUE(w.dm().eggShower);
  EXPECT_TRUE(w.dm().eggShowerFX->ActiveSelf());
  w.Advance(0.99);
  EXPECT_EQ(w.Zoo(), 0) << "the first egg comes a second after the start";
  // The checks stand just beside the ticks: no egg at 0.99 s, one at 1.01 s, and all sixty at
  // 60.01 s, when the shower is over.
  w.Advance(0.02);
  EXPECT_EQ(w.Zoo(), 1);
  w.Advance(59);
  EXPECT_EQ(w.Zoo(), 60);
  EXPECT_FALSE(w.dm().eggShower);
  EXPECT_FALSE(w.dm().eggShowerFX->ActiveSelf());
  EXPECT_EQ(w.dm().eggShowerTimer, 0);
  w.Advance(10);
  EXPECT_EQ(w.Zoo(), 60) << "nothing after the minute";
  // The end of the shower writes the player record, so its rest survives a crash.
  EXPECT_EQ(std::get<int>(*w.engine.prefs->Get("eggShowerDisabled")), 1);
}

TEST(Shower, OrdinaryEggsStopAtThePensLimit) {
  ShowerWorld w;
  const int max = w.dm().dinoMaxNumber;
  w.Run("call DinoManager.StartEggShower");
  // Stopping halfway between two ticks gives exactly 30 attempts. The pen takes the first ones up
  // to its limit, and each of the others logs a refusal.
  w.Advance(30.5);
  EXPECT_EQ(w.Zoo(), max);
  EXPECT_EQ(w.Laid(), max);
  EXPECT_EQ(w.engine.log.CountPrefix("DINO MANAGER: Too many eggs"), 30 - max);
}

TEST(Shower, AFullPenWithoutTheFourthDinoTakesNothing) {
  ShowerWorld w;
  w.hub().highestDinoUnlocked = 3;
  // Even a certain chance must give nothing while the highest dino is 3; the test of special eggs
  // below gets them at 4.
  w.hub().showerSpecialChance = 100;
  w.hub().CheatSpawn(0, w.dm().dinoMaxNumber);
  w.Run("call DinoManager.StartEggShower\nadvance 61");
  EXPECT_EQ(w.Zoo(), w.dm().dinoMaxNumber);
  EXPECT_TRUE(w.hub().allShinyDinos.empty());
}

TEST(Shower, ItsShinyEggsComeEvenIntoAFullPen) {
  ShowerWorld w;
  GameManager& g = w.hub();
  g.highestDinoUnlocked = 16;
  g.showerSpecialChance = 100;
  // With both chances at 100 each of the five ticks yields a shiny egg, so the result does not
  // depend on luck.
  g.showerShinyChance = 100;
  g.CheatSpawn(0, w.dm().dinoMaxNumber);
  w.Run("call DinoManager.StartEggShower\nadvance 5.5");
  EXPECT_EQ(g.allShinyDinos.size(), 5u);
  EXPECT_EQ(w.Zoo(), w.dm().dinoMaxNumber + 5);
  EXPECT_EQ(w.engine.log.CountPrefix("SPECIAL EGG: We have spawned a shiny"), 5);
}

TEST(Shower, ItsSpecialEggsKeepToThePensLimit) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "a full pen" : "an empty pen");
    ShowerWorld w;
    GameManager& g = w.hub();
    g.highestDinoUnlocked = 4;
    g.showerSpecialChance = 100;
    g.showerShinyChance = 0;
    // Both shiny chances are cleared, so that no special egg can turn out shiny and escape the
    // pen's limit.
    g.currentShinyChance = 0;
    if (full) g.CheatSpawn(0, w.dm().dinoMaxNumber);
    w.Run("call DinoManager.StartEggShower\nadvance 5.5");
    int special = 0;
    for (const Dino* d : g.dinosInPool) special += d->dinoNumber == kSpecialEggNumber;
    EXPECT_EQ(special, 5);
    EXPECT_EQ(w.Zoo(), full ? w.dm().dinoMaxNumber : 5) << "a full pen trades an ordinary egg for each";
  }
}

// The offer rests for ten minutes from the start at 12:00:00, so the next one is due at 12:10:00.
// A second start ten seconds later must not move that to 12:10:10.
TEST(Shower, ItsStartRestsTheOfferAndASecondStartOnlyLogs) {
  ShowerWorld w;
  GameManager& g = w.hub();
  SaveManager& s = *g.save_M;
  w.Run("call DinoManager.StartEggShower");
  EXPECT_TRUE(g.eggShowerDisabled);
  EXPECT_EQ(g.currentEggShowerDelay, g.defaultEggShowerDelay);
  EXPECT_TRUE(s.watchedEggShower);
  EXPECT_FALSE(w.ads().buttonEggShower->interactable);
  EXPECT_FALSE(w.ads().readyEggShower->ActiveSelf());
  const Locale& l = w.engine.locale;
  EXPECT_EQ(s.showerStartTimeText, l.FormatDateTime(*ParseIsoDateTime("2026-01-01 12:00:00")));
  EXPECT_EQ(s.nextShowerTimeText, l.FormatDateTime(*ParseIsoDateTime("2026-01-01 12:10:00")));
  EXPECT_EQ(std::get<std::string>(*w.engine.prefs->Get("nextShowerTimeText")), s.nextShowerTimeText);

  w.Advance(10);
  w.Run("clock +10\ncall DinoManager.StartEggShower");
  EXPECT_TRUE(w.engine.log.Contains("AD REWARD: Egg shower already in progress, try again another time!"));
  EXPECT_NEAR(g.currentEggShowerDelay, g.defaultEggShowerDelay - 10, 0.1) << "the rest goes on";
  EXPECT_EQ(s.nextShowerTimeText, l.FormatDateTime(*ParseIsoDateTime("2026-01-01 12:10:00")));
  // This is 61 seconds after the first start but only 51 after the second. A shower that had been
  // restarted would still be running.
  w.Advance(51);
  EXPECT_FALSE(w.dm().eggShower) << "the first shower ends on time";
}

// The large pen keeps its limit out of the way, so an empty Zoo after the erase can only mean that
// no more eggs are being laid.
TEST(Shower, AnEraseStopsTheShowerAndItsFallingEggs) {
  ShowerWorld w(ContentWithLimit(70));
  w.Run("call DinoManager.StartEggShower\nadvance 5.5\ncall SaveManager.EraseData");
  EXPECT_FALSE(w.dm().eggShower);
  EXPECT_EQ(w.dm().eggShowerTimer, 0);
  EXPECT_FALSE(w.dm().eggShowerFX->ActiveSelf()) << "no eggs left falling over the erased pen";
  w.Advance(10);
  EXPECT_EQ(w.Zoo(), 0);
  // The erased shower's minute must not cut a new one short.
  w.Run("call DinoManager.StartEggShower");
  // The erased shower began 15.5 seconds before the new one, so its minute would end 44.5 seconds
  // into it. At 50 seconds a leftover timer would already have stopped the new shower, which still
  // has ten seconds to run.
  w.Advance(50);
  EXPECT_TRUE(w.dm().eggShower);
  EXPECT_TRUE(w.dm().eggShowerFX->ActiveSelf());
}

}  // namespace
}  // namespace qt::test
