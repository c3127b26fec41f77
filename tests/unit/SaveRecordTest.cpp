// The save record: old stores, every key through its field, the first run, and stored values that cannot be trusted.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "SaveGame.h"
#include "core/Dino.h"
#include "core/GameManager.h"
#include "extras/SettingsManager.h"
#include "rewards/AchievementManager.h"
#include "shops/ShopEggButton.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt::test {
namespace {

// A store the game wrote before the record was a table (tests/fixtures/store-0.1/play.txt made it).
TEST(SaveRecord, AStoreOfVersion01LoadsUnchangedAndIsWrittenBackAsItWas) {
  const std::string path = StoreFromSql("store-0.1/store.sql");
  std::map<std::string, PrefValue> old;
  {
    // The store is opened in a scope of its own so that it is closed again before the game opens
    // the same file. An empty movedAsideTo shows that this very store was opened, not a fresh one
    // in its place.
    PrefsOpenResult r = OpenSqlitePrefs(path);
    ASSERT_TRUE(r.prefs && r.movedAsideTo.empty());
    old = r.prefs->All();
  }
  SaveGame game(path);
  const GameManager& g = game.hub();
  const SaveManager& s = game.save();
  const DinoManager& dm = game.dm();
  // The fractions in this fixture are halves, quarters and the like, which a float holds exactly,
  // so plain equality is enough.
  EXPECT_EQ(g.money, 123456.5f);
  EXPECT_EQ(g.cosmodons, 321.25f);
  EXPECT_EQ(g.dinochrons, 17.75f);
  EXPECT_EQ(g.DNA, 42);
  EXPECT_EQ(g.currencyMultiplier, 2);
  EXPECT_EQ(g.highestDinoUnlocked, 21);
  EXPECT_EQ(g.totalNumberOfMerges, 340);
  EXPECT_EQ(g.totalDinoClicks, 1210);
  EXPECT_EQ(g.specialEggCounter, 11);
  EXPECT_EQ(g.adMergeCounter, 9);
  // Both advert counters are already below the limits applied at load (18 and -72), so they come
  // through unchanged.
  EXPECT_EQ(g.adClickDinoCounter, -73);
  // The automatic merger was bought, so it runs as its switch says.
  EXPECT_TRUE(g.automergedToggle && g.automerge);
  EXPECT_EQ(g.currentReverseDinoUnlock, 6);
  EXPECT_EQ(g.currentMergesForSpecialEgg, 27);
  EXPECT_EQ(g.currentEggSpawnTimer, 7.5f);
  EXPECT_EQ(g.currentAutomergeTimer, 8.25f);
  EXPECT_EQ(g.currentMaxMoneyOfflineHours, 5);
  EXPECT_EQ(g.currentDNAChance, 13);
  EXPECT_EQ(g.eggMin, 2);
  EXPECT_EQ(g.eggSpecialMin, 4);
  EXPECT_FALSE(g._playAds);
  EXPECT_TRUE(g.unlockedEggShop && g.unlockedUpgradeShop && g.unlockedCountry && g.unlockedSpace);
  EXPECT_FALSE(g.unlockedDivine);
  EXPECT_TRUE(g.unlockedShiny && g.unlockedCorrupted);
  EXPECT_TRUE(g.eggShowerDisabled && g.upgCoinsDisabled);
  EXPECT_FALSE(g.adRewardDisabled);
  // The two cooldowns with a stored end continue from it; the third keeps its saved delay.
  EXPECT_EQ(g.currentEggShowerDelay, 540);
  EXPECT_EQ(g.currentAdRewardDelay, 33);
  EXPECT_EQ(g.currentUpgCoinsDelay, 1230);
  EXPECT_EQ(s.totEarnCoins, 900000);
  EXPECT_EQ(s.totEarnCosmodons, 5000.5f);
  EXPECT_EQ(s.dinoEarnedDNA, 64);
  EXPECT_EQ(s.spentCoins, 776543.5f);
  EXPECT_EQ(s.spentDNA, 22);
  EXPECT_EQ(s.currencyExchanged, 1000);
  EXPECT_EQ(game.Living(dm.envZoo, 2), 3);
  EXPECT_EQ(game.Living(dm.envCountry, 9), 2);
  EXPECT_EQ(game.Living(dm.envPlanet, 20), 1);
  // Plain and shiny creatures of one number are counted apart: number 20 has one plain and two
  // shiny here.
  EXPECT_EQ(game.Living(dm.envPlanet, 20, true), 2);
  EXPECT_EQ(game.Living(dm.envZoo, 5, true), 1);
  EXPECT_EQ(game.Living(dm.envZoo, kSpecialEggNumber), 1);
  EXPECT_EQ(game.Living(dm.envZoo, kShinyEggNumber, true), 2);
  EXPECT_EQ(s.mergedStatNumbers[0], 40);
  EXPECT_EQ(s.mergedStatNumbers[20], 2);
  EXPECT_EQ(s.shinyStatNumbers[20], 2);
  EXPECT_EQ(s.specialClicked, 14);
  EXPECT_EQ(s.shinyClicked, 3);
  EXPECT_EQ(s.specialEvolved, 2);
  EXPECT_EQ(dm.finalDinoLevel, 3);
  EXPECT_EQ(g.shop_M->allEggButtons[0]->timesBought, 25);
  EXPECT_EQ(g.shop_M->allEggButtons[18]->timesBought, 1);
  EXPECT_EQ(g.shop_M->allUpgButtons[2]->timesBought, 5);
  EXPECT_EQ(g.shop_M->numberOfShinySold, 2);
  EXPECT_EQ(s.colorsSaved[20], 7);
  EXPECT_EQ(s.colorsSaved[36], 1);
  EXPECT_TRUE(s.quillopFound && s.watchedEggShower && g.ach_M->socialFeed);
  EXPECT_EQ(g.ach_M->numberCompleted, 6);
  // One frame is run before the settings are checked.
  game.Advance(1.0 / 60);
  EXPECT_FALSE(g.settings->sound);
  EXPECT_TRUE(g.settings->music && g.settings->vibration);

  // A full save right after the load writes every old key back under its name, type and value, but for what the
  // start computes afresh: the incomes of the rebuilt world, the cooldowns that continue from their ends and the
  // automatic merger that follows its switch.
  const std::set<std::string> recomputed = {"moneyPerSec",           "cosmodonsPerMin",      "dinochronPerMin",
                                            "currentEggShowerDelay", "currentUpgCoinsDelay", "automerge"};
  game.Run("call SaveManager.SaveData");
  for (const auto& [key, v] : old) {
    const auto now = game.store().Get(key);
    // A missing key has to end the test here, because the lines below read through the optional.
    ASSERT_TRUE(now) << key;
    // The index tells which type the variant holds. It is compared for the recomputed keys too:
    // their value may change, their type may not.
    EXPECT_EQ(now->index(), v.index()) << key;
    if (!recomputed.count(key)) {
      EXPECT_EQ(*now, v) << key;
    }
  }
  // The rate was left out of the comparison above, so it is checked here against the live one.
  EXPECT_EQ(game.store().GetFloat("moneyPerSec"), g.moneyPerSec);
}

// Every key the full save writes, with a value of its own in the store, goes into its field with the group's read
// and comes back out with the group's write.
TEST(SaveRecord, EveryKeyOfEveryGroupComesBackFromItsField) {
  // Each row names the groups that one pair of read and write methods covers. The shop pair covers
  // three groups, so its row lists all three.
  const struct {
    std::vector<SaveGroup> groups;
    const char* read;
    const char* write;
  } cycles[] = {{{SaveGroup::Player}, "PrefsGetPlayer", "PrefsSetPlayer"},
                {{SaveGroup::Currency}, "PrefsGetCurrency", "PrefsSetCurrency"},
                {{SaveGroup::Dino}, "PrefsGetDino", "PrefsSetDino"},
                {{SaveGroup::EggShop, SaveGroup::UpgShop, SaveGroup::Shop}, "PrefsGetShop", "PrefsSetShop"},
                {{SaveGroup::Painter}, "PrefsGetPainter", "PrefsSetPainter"},
                {{SaveGroup::Achievements}, "PrefsGetAchievements", "PrefsSetAchievements"}};
  // Values the load deliberately changes: the tap-advert counter is held back unless it is this low already.
  const std::map<std::string, PrefValue> held = {{"adClickDinoCounter", -80}};
  // The cycle for each pair is: put a chosen value under every key, read the group into the
  // fields, delete the keys, write the group, and compare with what was put.
  for (const auto& c : cycles) {
    SaveGame game;
    game.PastLoading();
    Prefs& p = game.store();
    std::map<std::string, PrefValue> put;
    int n = 0;
    for (const SaveKey& k : game.save().record.Keys()) {
      // Keys that are written but not read back are skipped, since a value put in the store for
      // them would never reach a field.
      if (!k.readBack || std::find(c.groups.begin(), c.groups.end(), k.group) == c.groups.end()) continue;
      // A family has several keys under one entry, told apart by i. The count n runs on over the
      // whole row of the table, so neighbouring keys get different values and a mix-up between two
      // fields shows.
      for (size_t i = 0; i < k.count(); ++i, ++n) {
        const std::string key = k.name(i);
        const SaveRange r = k.range(i);
        const double absent = k.absent();
        PrefValue v;
        if (k.type == SaveType::Float) {
          // With a default of 0 the first floats are 1.25, 2.25 and 3.25. The clamp keeps them
          // inside the key's range, as the load would otherwise replace them.
          v = static_cast<float>(std::clamp(absent + 1.25 + n, r.min, r.max));
        } else if (k.type == SaveType::Int) {
          // The remainder keeps integers close to the default, one to three above it, so that they
          // fit narrow ranges.
          double x = std::clamp(absent + 1 + n % 3, r.min, r.max);
          // The clamp can bring the value back to the default, which would hide a read that does
          // nothing. With a default of 5 in a range of 0..5, for example, 6 is clamped to 5 and 0
          // is taken instead.
          if (x == absent) x = x > r.min ? r.min : r.max;
          v = static_cast<int>(x);
        } else {
          // A flag gets the opposite of its default for the same reason.
          v = absent != 0 ? 0 : 1;
        }
        // -80 is below the limit of -72 that the load sets for this counter, so it survives the
        // read.
        if (held.count(key)) v = held.at(key);
        put[key] = v;
        p.Set(key, v);
      }
    }
    // Without this, a row whose groups matched no key would pass without checking anything.
    ASSERT_FALSE(put.empty()) << c.read;
    game.Run(std::string("call SaveManager.") + c.read);
    // Once the keys are gone, whatever is found after the write must have come from the fields and
    // not from the values put in above.
    for (const auto& [key, v] : put) p.DeleteKey(key);
    game.Run(std::string("call SaveManager.") + c.write);
    for (const auto& [key, v] : put) {
      const auto back = p.Get(key);
      ASSERT_TRUE(back) << c.write << " did not write " << key;
      EXPECT_EQ(*back, v) << key;
    }
  }
}

// A family of flags per row, as the achievement rows declare theirs: the row's name and index make the key.
TEST(SaveRecord, ARowFamilyNamesEachKeyAfterItsRowAndIndex) {
  struct Row {
    std::string name;
    bool done = false;
  };
  // The record below is handed no store, yet its values turn up in this game's store, so the game
  // has to exist before the record writes.
  SaveGame game;
  // One row starts done and the other not, so both values of the flag are written. The rows are
  // declared before the record that points to them and therefore outlive it.
  Row first{"Egg Collector", true}, second{"Merge Master", false};
  std::vector<Row*> rows = {&first, &second};
  SaveRecord record;
  record.In(SaveGroup::Achievements);
  // {0} is replaced by the row's name and {1} by its index, so the first row gives "Egg Collector0
  // completed". Renaming or reordering rows would therefore change their keys.
  record.Flags("{0}{1} completed", rows, &Row::name, &Row::done);
  record.Write(SaveGroup::Achievements);
  const Prefs& p = game.store();
  // The default of -1 tells a key that was not written from a stored 0.
  EXPECT_EQ(p.GetInt("Egg Collector0 completed", -1), 1);
  EXPECT_EQ(p.GetInt("Merge Master1 completed", -1), 0);
  // 3 instead of 1 also shows that a value other than 0 reads as true.
  game.store().SetInt("Merge Master1 completed", 3);
  record.Read(SaveGroup::Achievements);
  EXPECT_TRUE(second.done);
  // Erasing does two things: it sets the fields back to their default and removes the keys from
  // the store.
  record.Erase(SaveGroup::Achievements);
  EXPECT_FALSE(first.done || second.done);
  EXPECT_FALSE(p.HasKey("Egg Collector0 completed") || p.HasKey("Merge Master1 completed"));
}

// Keys are case-sensitive: a lower-case twin is another key, which the game neither reads nor writes.
TEST(SaveRecord, KeysAreCaseSensitive) {
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetFloat("DNA", 7);
    p.SetFloat("dna", 5);
    p.SetFloat("totEarnDna", 9);
    p.SetFloat("Money", 300);
  }));
  EXPECT_EQ(game.hub().DNA, 7);
  // This field is stored as "totEarnDNA"; the 9 under "totEarnDna" must not reach it.
  EXPECT_EQ(game.save().dinoEarnedDNA, 0);
  EXPECT_EQ(game.hub().money, 0);
  // The real keys get new values before the save, so a write that landed on a twin would change
  // the old numbers checked below.
  game.Run("set GameManager.DNA 8\nset SaveManager.dinoEarnedDNA 2\ncall SaveManager.SaveData");
  const Prefs& p = game.store();
  EXPECT_EQ(p.GetFloat("DNA"), 8);
  EXPECT_EQ(p.GetFloat("totEarnDNA"), 2);
  EXPECT_EQ(p.GetFloat("dna"), 5);
  EXPECT_EQ(p.GetFloat("totEarnDna"), 9);
  EXPECT_EQ(p.GetFloat("Money"), 300);
}

// The dump's "prefs" is the whole store: the record's keys by group in the record's order, then any other key.
TEST(SaveRecord, TheDumpListsTheWholeStoreInTheRecordsOrder) {
  SaveGame game;
  game.PastLoading();
  // "aardvark" is no key of the record and comes before "money" in the alphabet, so finding it
  // last shows that the dump is not simply sorted.
  game.Run("store set aardvark int 1\ncall SaveManager.SaveData");
  const auto dump = game.Dump();
  std::vector<std::string> keys;
  for (const auto& [key, v] : dump["prefs"].items()) keys.push_back(key);
  // Equal counts mean that no stored key was left out of the dump.
  ASSERT_EQ(keys.size(), game.store().All().size());
  EXPECT_EQ(keys.front(), "money");
  EXPECT_EQ(keys.back(), "aardvark");
  // Gives the position of a key in the dump; for an absent key it would be keys.size(), past every
  // real position.
  auto at = [&](const char* key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
  EXPECT_LT(at("currentUpgCoinsDelay"), at("totEarnCoins"));
  EXPECT_LT(at("currencyExchanged"), at("dinoNumbers0"));
  EXPECT_LT(at("dinoNumbers36"), at("level99"));
  EXPECT_LT(at("finalDino"), at("eggNumbers0"));
  EXPECT_LT(at("numberCompleted"), at("timeNowStr"));
}

TEST(SaveRecord, AFirstRunTakesEveryDefaultOffersTheTutorialAndRebuildsNothing) {
  SaveGame game;
  GameManager& g = game.hub();
  EXPECT_EQ(g.money, 0);
  EXPECT_EQ(g.currencyMultiplier, 1);
  EXPECT_EQ(g.highestDinoUnlocked, 0);
  EXPECT_EQ(g.currentMaxMoneyOfflineHours, 0);
  // Some fields start from a default of the game and not from zero, so these are compared with the
  // default fields themselves and stay right when those are tuned.
  EXPECT_EQ(g.currentReverseDinoUnlock, g.defaultReverseDinoUnlock);
  EXPECT_EQ(g.currentMergesForSpecialEgg, g.defaultMergesForSpecialEgg);
  EXPECT_EQ(g.currentEggSpawnTimer, g.defaultEggSpawnTimer);
  // The default of a flag depends on its key: adverts start on, while the shop and the three
  // cooldowns start off.
  EXPECT_TRUE(g._playAds);
  EXPECT_FALSE(g.unlockedEggShop);
  EXPECT_FALSE(g.eggShowerDisabled || g.adRewardDisabled || g.upgCoinsDisabled);
  EXPECT_TRUE(game.ui().canvasWatchTut->IsWaiting()) << "offered after \"Tap to play\"";
  // With no stored counts there is nothing to rebuild, so both the pool in play and the list of
  // shiny creatures are empty.
  EXPECT_TRUE(g.dinosInPool.empty());
  EXPECT_TRUE(g.allShinyDinos.empty());
  EXPECT_EQ(game.save().finalCoinsEarned, 0);
  EXPECT_EQ(game.save().savedTimeStr, "");
  SettingsManager& s = *g.settings;
  game.Advance(1.0 / 60);
  EXPECT_TRUE(s.sound && s.music && s.vibration && s.notification);
}

TEST(SaveRecord, AReachedDinoOpensTheEggShopWithoutTheTutorial) {
  // Only the highest dino is stored, without a flag for the egg shop; the load works out from it
  // that the shop is open.
  SaveGame game(StoreWith([](Prefs& p) { p.SetInt("highestDinoUnlocked", 3); }));
  EXPECT_TRUE(game.hub().unlockedEggShop);
  EXPECT_FALSE(game.ui().canvasWatchTut->IsOpen());
}

TEST(SaveRecord, TheAdvertCountersAreHeldBackAtLoad) {
  struct Case {
    const char* key;
    int stored;
    int expected;
  } cases[] = {{"adMergeCounter", 24, 18},
               {"adMergeCounter", 17, 17},
               {"adClickDinoCounter", 0, -72},
               {"adClickDinoCounter", -80, -80}};
  for (const Case& c : cases) {
    SaveGame game(StoreWith([&](Prefs& p) { p.SetInt(c.key, c.stored); }));
    const GameManager& g = game.hub();
    EXPECT_EQ(std::string(c.key) == "adMergeCounter" ? g.adMergeCounter : g.adClickDinoCounter, c.expected)
        << c.key << " " << c.stored;
  }
}

TEST(SaveRecord, AStoredTwoIsTrueForAGameFlagButOffForASettingsSwitch) {
  // The first four keys are game flags and the last two are settings switches; all get the same 2,
  // so the different results come from how each kind is read.
  SaveGame game(StoreWith([](Prefs& p) {
    for (const char* key : {"unlockedCountry", "_playAds", "finalDino", "quillopFound", "Sound", "Vibration"})
      p.SetInt(key, 2);
  }));
  game.Advance(1.0 / 60);
  const GameManager& g = game.hub();
  EXPECT_TRUE(g.unlockedCountry);
  EXPECT_TRUE(g._playAds);
  EXPECT_TRUE(game.dm().finalDino);
  EXPECT_TRUE(game.save().quillopFound);
  EXPECT_FALSE(g.settings->sound);
  EXPECT_FALSE(g.settings->vibration);
  // No value was stored for this switch, so it keeps its default, which is on.
  EXPECT_TRUE(g.settings->music);
  // Written back as a plain 1.
  game.Run("call SaveManager.SaveData");
  // The field is a plain bool, so the 2 is lost in the load and the save writes 1.
  EXPECT_EQ(game.store().GetInt("unlockedCountry"), 1);
}

TEST(SaveRecord, TheMirrorOfTheMergesNeededIsWrittenButNeverRead) {
  // The two keys disagree on purpose: a load that took the mirror would give 3 and not 24.
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetInt("numberMergesForSpecialEgg", 3);
    p.SetInt("currentMergesForSpecialEgg", 24);
  }));
  EXPECT_EQ(game.hub().currentMergesForSpecialEgg, 24);
  // The write takes both keys from the one field, so the mirror's 3 is replaced by 24.
  game.Run("call SaveManager.PrefsSetPlayer");
  EXPECT_EQ(game.store().GetInt("numberMergesForSpecialEgg"), 24);
}

TEST(SaveRecord, OnlyTheMissingSaveMomentSkipsOfflineEarnings) {
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetFloat("money", 12.5f);
    // The cap and the rate below would pay coins for any time away; only the absent save moment
    // keeps the result at zero.
    p.SetInt("currentMaxMoneyOfflineHours", 4);
    p.SetFloat("moneyPerSec", 3);
    p.SetInt("eggNumbers4", 2);
  }));
  // The other keys load as usual: a missing save moment does not make the store count as a first
  // run.
  EXPECT_EQ(game.hub().money, 12.5f);
  EXPECT_EQ(game.hub().currentMaxMoneyOfflineHours, 4);
  EXPECT_EQ(game.save().eggNumbers[4], 2);
  EXPECT_EQ(game.save().finalCoinsEarned, 0);
  EXPECT_EQ(game.save().timePassedInSeconds, 0);
}

// A stored value the game cannot trust is logged and replaced by the key's default or its nearest limit.
TEST(SaveRecord, UntrustworthyValuesAreLoggedAndReplaced) {
  const float inf = std::numeric_limits<float>::infinity();
  // Each case fills a store, reads one field as a float so that all types fit one table, and names
  // the exact log line. A number out of range goes to the nearer limit (-4 becomes 0, 5000 becomes
  // 26), while a wrong type or a number that is not finite goes to the default.
  struct Case {
    std::function<void(Prefs&)> store;
    std::function<float(SaveGame&)> read;
    float expected;
    const char* logged;
  } cases[] = {
      {[](Prefs& p) { p.SetInt("dinoNumbers2", -4); }, [](SaveGame& g) { return float(g.save().dinoNumbers[2]); }, 0,
       "SAVE: \"dinoNumbers2\" holds -4, outside 0..26; using 0"},
      {[](Prefs& p) { p.SetInt("dinoNumbers2", 5000); }, [](SaveGame& g) { return float(g.save().dinoNumbers[2]); }, 26,
       "SAVE: \"dinoNumbers2\" holds 5000, outside 0..26; using 26"},
      {[](Prefs& p) { p.SetInt("level99", 90); }, [](SaveGame& g) { return float(g.save().level99); }, 22,
       "SAVE: \"level99\" holds 90, outside 0..22; using 22"},
      {[inf](Prefs& p) { p.SetFloat("money", inf); }, [](SaveGame& g) { return g.hub().money; }, 0,
       "SAVE: \"money\" holds a number that is not finite; using 0"},
      {[](Prefs& p) { p.SetString("money", "lots"); }, [](SaveGame& g) { return g.hub().money; }, 0,
       "SAVE: \"money\" holds a text, not a float; using 0"},
      {[](Prefs& p) { p.SetFloat("money", -1e30f); }, [](SaveGame& g) { return g.hub().money; }, 0,
       "SAVE: \"money\" holds -1e+30, outside 0..3.4e+38; using 0"},
      {[](Prefs& p) { p.SetFloat("DNA", -3); }, [](SaveGame& g) { return g.hub().DNA; }, 0,
       "SAVE: \"DNA\" holds -3, outside 0..3.4e+38; using 0"},
      {[](Prefs& p) { p.SetFloat("moneyMultiplier", 3e38f); }, [](SaveGame& g) { return g.hub().currencyMultiplier; },
       1000, "SAVE: \"moneyMultiplier\" holds 3e+38, outside 0..1000; using 1000"},
      {[](Prefs& p) { p.SetFloat("highestDinoUnlocked", 3); },
       [](SaveGame& g) { return float(g.hub().highestDinoUnlocked); }, 0,
       "SAVE: \"highestDinoUnlocked\" holds a float, not an integer; using 0"},
      {[](Prefs& p) { p.SetInt("highestDinoUnlocked", 99); },
       [](SaveGame& g) { return float(g.hub().highestDinoUnlocked); }, 36,
       "SAVE: \"highestDinoUnlocked\" holds 99, outside 0..36; using 36"},
      {[](Prefs& p) { p.SetInt("currentMergesForSpecialEgg", 0); },
       [](SaveGame& g) { return float(g.hub().currentMergesForSpecialEgg); }, 1,
       "SAVE: \"currentMergesForSpecialEgg\" holds 0, outside 1..2147483647; using 1"},
      {[](Prefs& p) { p.SetInt("eggMin", 40); }, [](SaveGame& g) { return float(g.hub().eggMin); }, 35,
       "SAVE: \"eggMin\" holds 40, outside 0..35; using 35"},
      {[](Prefs& p) { p.SetFloat("spentCoins", -5); }, [](SaveGame& g) { return g.save().spentCoins; }, 0,
       "SAVE: \"spentCoins\" holds -5, outside 0..3.4e+38; using 0"},
      {[](Prefs& p) { p.SetInt("currentMaxMoneyOfflineHours", -3); },
       [](SaveGame& g) { return float(g.hub().currentMaxMoneyOfflineHours); }, 0,
       "SAVE: \"currentMaxMoneyOfflineHours\" holds -3, outside 0..2147483647; using 0"},
      {[](Prefs& p) { p.SetString("unlockedCountry", "yes"); },
       [](SaveGame& g) { return float(g.hub().unlockedCountry); }, 0,
       "SAVE: \"unlockedCountry\" holds a text, not a flag; using false"},
  };
  for (const Case& c : cases) {
    // A new game for each case, so a log line can only come from that case's own store.
    SaveGame game(StoreWith(c.store));
    EXPECT_EQ(c.read(game), c.expected) << c.logged;
    // The line names the key, what it held and what is used instead, so a change to a range or to
    // the wording has to be made in the table too.
    EXPECT_TRUE(game.engine.log.Contains(c.logged)) << c.logged;
  }
}

// A multiplier no play gives, from a damaged store: held to its limit, so offline coins stay a count of coins.
TEST(SaveRecord, AHugeStoredMultiplierIsHeldToItsLimitBeforeOfflineCoinsAreCounted) {
  SaveGame game;
  game.PastLoading();
  // The multiplier is set after the close, so the save made on closing cannot overwrite it. 3e38
  // is still a finite float, so it is the range that stops it and not the check for finite
  // numbers.
  game.Run(
      "set GameManager.currentEggSpawnTimer 1000000\nspawn 0 2\nset GameManager.currentMaxMoneyOfflineHours 2\nclose\n"
      "store set moneyMultiplier float 3e38\nclock +3600\nreload");
  EXPECT_EQ(game.hub().currencyMultiplier, 1000);
  // The rate is kept without the multiplier, which is applied when the offline coins are counted.
  EXPECT_EQ(game.hub().moneyPerSec, 2);
  // That is 7200000 coins for one hour, inside the cap of 2 hours. With the stored multiplier, 2 *
  // 3e38 alone would already be more than a float can hold.
  EXPECT_EQ(game.save().finalCoinsEarned, 2 * 1000 * 3600);
}

TEST(SaveRecord, ACountBeyondThePoolRebuildsNoMoreThanThePoolHolds) {
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetInt("dinoNumbers3", 5000);
    p.SetInt("dinoNumbers36", 4);
  }));
  // The count is cut down to four more than dinoMaxNumber, so 5000 creatures are never built.
  EXPECT_EQ(game.Living(game.dm().envZoo, 3), game.dm().dinoMaxNumber + 4);
  // Number 36 has a tighter limit of its own: four are stored, but only one is placed.
  EXPECT_EQ(game.Living(game.dm().envDivine, 36), 1);
}

}  // namespace
}  // namespace qt::test
