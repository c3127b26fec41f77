// The save record: every key's name, type and default, the first run, and stored values that cannot be trusted.
#include <cmath>
#include <limits>

#include "SaveGame.h"
#include "core/GameManager.h"
#include "extras/SettingsManager.h"
#include "rewards/AchievementManager.h"

namespace qt::test {
namespace {

enum class Type { Int, Float, Text };

Type TypeOf(const PrefValue& v) {
  return std::holds_alternative<int>(v) ? Type::Int : std::holds_alternative<float>(v) ? Type::Float : Type::Text;
}

// Every key of the player, currency and achievement groups and the save moment, with the type it is stored as.
const std::pair<const char*, Type> kScalarKeys[] = {{"money", Type::Float},
                                                    {"cosmodons", Type::Float},
                                                    {"dinochrons", Type::Float},
                                                    {"DNA", Type::Float},
                                                    {"moneyPerSec", Type::Float},
                                                    {"cosmodonsPerMin", Type::Float},
                                                    {"dinochronPerMin", Type::Float},
                                                    {"moneyMultiplier", Type::Float},
                                                    {"highestDinoUnlocked", Type::Int},
                                                    {"totalNumberOfMerges", Type::Int},
                                                    {"totalDinoClicks", Type::Int},
                                                    {"numberMergesForSpecialEgg", Type::Int},
                                                    {"specialEggCounter", Type::Int},
                                                    {"adMergeCounter", Type::Int},
                                                    {"adClickDinoCounter", Type::Int},
                                                    {"automerge", Type::Int},
                                                    {"automergedToggle", Type::Int},
                                                    {"currentReverseDinoUnlock", Type::Int},
                                                    {"currentMergesForSpecialEgg", Type::Int},
                                                    {"currentEggSpawnTimer", Type::Float},
                                                    {"currentAutomergeTimer", Type::Float},
                                                    {"currentMaxMoneyOfflineHours", Type::Int},
                                                    {"currentDNAChance", Type::Int},
                                                    {"eggMin", Type::Int},
                                                    {"eggSpecialMin", Type::Int},
                                                    {"_playAds", Type::Int},
                                                    {"unlockedEggShop", Type::Int},
                                                    {"unlockedUpgradeShop", Type::Int},
                                                    {"unlockedCountry", Type::Int},
                                                    {"unlockedSpace", Type::Int},
                                                    {"unlockedDivine", Type::Int},
                                                    {"shinyUnlocked", Type::Int},
                                                    {"unlockedCorrupted", Type::Int},
                                                    {"eggShowerDisabled", Type::Int},
                                                    {"adRewardDisabled", Type::Int},
                                                    {"upgCoinsDisabled", Type::Int},
                                                    {"currentEggShowerDelay", Type::Float},
                                                    {"currentAdRewardDelay", Type::Float},
                                                    {"currentUpgCoinsDelay", Type::Float},
                                                    {"totEarnCoins", Type::Float},
                                                    {"totEarnCosmodons", Type::Float},
                                                    {"totEarnDinochrons", Type::Float},
                                                    {"totEarnDNA", Type::Float},
                                                    {"spentCoins", Type::Float},
                                                    {"spentCosmodons", Type::Float},
                                                    {"spentDinochrons", Type::Float},
                                                    {"spentDNA", Type::Float},
                                                    {"currencyExchanged", Type::Float},
                                                    {"level99", Type::Int},
                                                    {"level100", Type::Int},
                                                    {"clickedSpecial", Type::Int},
                                                    {"shinyClicked", Type::Int},
                                                    {"specialEvolved", Type::Int},
                                                    {"finalDinoLevel", Type::Int},
                                                    {"finalDino", Type::Int},
                                                    {"numberOfShinySold", Type::Int},
                                                    {"quillopFound", Type::Int},
                                                    {"watchedEggShower", Type::Int},
                                                    {"socialFeed", Type::Int},
                                                    {"numberCompleted", Type::Int},
                                                    {"timeNowStr", Type::Text}};

// The indexed families: stem and how many keys it has.
const std::pair<const char*, int> kIndexedKeys[] = {{"dinoNumbers", 37},   {"shinyDinoNumbers", 37},
                                                    {"mergedNumbers", 37}, {"shinyStatNumbers", 37},
                                                    {"eggNumbers", 36},    {"colorsSaved", 37}};

TEST(SaveRecord, AFullSaveWritesEveryKeyUnderItsNameAndType) {
  SaveGame game;
  game.PastLoading();
  game.Run("call SaveManager.SaveData");
  const Prefs& p = game.store();
  for (const auto& [key, type] : kScalarKeys) {
    const auto v = p.Get(key);
    ASSERT_TRUE(v) << key;
    EXPECT_EQ(TypeOf(*v), type) << key;
  }
  for (const auto& [stem, count] : kIndexedKeys) {
    for (int i = 0; i < count; ++i) EXPECT_EQ(TypeOf(*p.Get(stem + std::to_string(i))), Type::Int) << stem << i;
    EXPECT_FALSE(p.HasKey(stem + std::to_string(count))) << stem;
  }
  for (size_t k = 0; k < game.save().upgNumbers.size(); ++k) EXPECT_TRUE(p.HasKey("upgNumbers" + std::to_string(k)));
  // Keys are case-sensitive.
  EXPECT_FALSE(p.HasKey("dna"));
  EXPECT_FALSE(p.HasKey("totEarnDna"));
}

TEST(SaveRecord, AFirstRunTakesEveryDefaultOffersTheTutorialAndRebuildsNothing) {
  SaveGame game;
  GameManager& g = game.hub();
  EXPECT_EQ(g.money, 0);
  EXPECT_EQ(g.currencyMultiplier, 1);
  EXPECT_EQ(g.highestDinoUnlocked, 0);
  EXPECT_EQ(g.currentMaxMoneyOfflineHours, 0);
  EXPECT_EQ(g.currentReverseDinoUnlock, g.defaultReverseDinoUnlock);
  EXPECT_EQ(g.currentMergesForSpecialEgg, g.defaultMergesForSpecialEgg);
  EXPECT_EQ(g.currentEggSpawnTimer, g.defaultEggSpawnTimer);
  EXPECT_TRUE(g._playAds);
  EXPECT_FALSE(g.unlockedEggShop);
  EXPECT_FALSE(g.eggShowerDisabled || g.adRewardDisabled || g.upgCoinsDisabled);
  EXPECT_TRUE(game.ui().canvasWatchTut->IsOpen());
  EXPECT_TRUE(g.dinosInPool.empty());
  EXPECT_TRUE(g.allShinyDinos.empty());
  EXPECT_EQ(game.save().finalCoinsEarned, 0);
  EXPECT_EQ(game.save().savedTimeStr, "");
  SettingsManager& s = *g.settings;
  game.Advance(1.0 / 60);
  EXPECT_TRUE(s.sound && s.music && s.vibration && s.notification);
}

TEST(SaveRecord, AReachedDinoOpensTheEggShopWithoutTheTutorial) {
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
  EXPECT_TRUE(g.settings->music);
  // Written back as a plain 1.
  game.Run("call SaveManager.SaveData");
  EXPECT_EQ(game.store().GetInt("unlockedCountry"), 1);
}

TEST(SaveRecord, TheMirrorOfTheMergesNeededIsWrittenButNeverRead) {
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetInt("numberMergesForSpecialEgg", 3);
    p.SetInt("currentMergesForSpecialEgg", 24);
  }));
  EXPECT_EQ(game.hub().currentMergesForSpecialEgg, 24);
  game.Run("call SaveManager.PrefsSetPlayer");
  EXPECT_EQ(game.store().GetInt("numberMergesForSpecialEgg"), 24);
}

TEST(SaveRecord, OnlyTheMissingSaveMomentSkipsOfflineEarnings) {
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetFloat("money", 12.5f);
    p.SetInt("currentMaxMoneyOfflineHours", 4);
    p.SetFloat("moneyPerSec", 3);
    p.SetInt("eggNumbers4", 2);
  }));
  EXPECT_EQ(game.hub().money, 12.5f);
  EXPECT_EQ(game.hub().currentMaxMoneyOfflineHours, 4);
  EXPECT_EQ(game.save().eggNumbers[4], 2);
  EXPECT_EQ(game.save().finalCoinsEarned, 0);
  EXPECT_EQ(game.save().timePassedInSeconds, 0);
}

// A stored value the game cannot trust is logged and replaced by the key's default or its nearest limit.
TEST(SaveRecord, UntrustworthyValuesAreLoggedAndReplaced) {
  const float inf = std::numeric_limits<float>::infinity();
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
    SaveGame game(StoreWith(c.store));
    EXPECT_EQ(c.read(game), c.expected) << c.logged;
    EXPECT_TRUE(game.engine.log.Contains(c.logged)) << c.logged;
  }
}

TEST(SaveRecord, ACountBeyondThePoolRebuildsNoMoreThanThePoolHolds) {
  SaveGame game(StoreWith([](Prefs& p) {
    p.SetInt("dinoNumbers3", 5000);
    p.SetInt("dinoNumbers36", 4);
  }));
  EXPECT_EQ(game.Living(game.dm().envZoo, 3), game.dm().dinoMaxNumber + 4);
  EXPECT_EQ(game.Living(game.dm().envDivine, 36), 1);
}

}  // namespace
}  // namespace qt::test
