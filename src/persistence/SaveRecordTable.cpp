#include "persistence/SaveRecordTable.h"

#include <algorithm>

#include "core/Dinosaur.h"
#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "extras/SettingsManager.h"
#include "extras/TutorialManager.h"
#include "persistence/SaveManager.h"
#include "rewards/AchievementButton.h"
#include "rewards/AchievementManager.h"
#include "shops/ShopManager.h"

namespace qt {

SaveRecord SaveRecordTable::Declare(SaveManager& s) {
  GameManager& g = *s.gameManager;
  DinoManager& d = *s.dino_M;
  const int lastDino = static_cast<int>(d.dinoMaster.size()) - 1;
  const int lowestBelowLast = std::max(0, lastDino - 1);
  SaveRecord r;

  r.In(SaveGroup::Player);
  // No purchase takes a balance below nothing.
  r.Float("money", g.money).AtLeast(0);
  r.Float("cosmodons", g.cosmodons).AtLeast(0);
  r.Float("dinochrons", g.dinochrons).AtLeast(0);
  r.Float("DNA", g.DNA).AtLeast(0);
  r.Float("moneyPerSec", g.moneyPerSec).AtLeast(0);
  r.Float("cosmodonsPerMin", g.cosmodonsPerMin).AtLeast(0);
  r.Float("dinochronPerMin", g.dinochronPerMin).AtLeast(0);
  // Play never changes it; far beyond any bonus, where years of income would still fit a float.
  r.Float("moneyMultiplier", g.currencyMultiplier).Absent(1).Within(0, 1000);
  r.Int("highestDinoUnlocked", g.highestDinoUnlocked).Within(0, lastDino);
  r.Int("totalNumberOfMerges", g.totalNumberOfMerges).AtLeast(0);
  r.Int("totalDinoClicks", g.totalDinoClicks).AtLeast(0);
  r.Int("numberMergesForSpecialEgg", g.currentMergesForSpecialEgg).WrittenOnly();
  r.Int("specialEggCounter", g.specialEggCounter).AtLeast(0);
  r.Int("adMergeCounter", g.adMergeCounter);
  r.Int("adClickDinoCounter", g.adClickDinoCounter);
  r.Flag("automerge", g.automerge);
  r.Flag("automergedToggle", g.automergedToggle);
  r.Int("currentReverseDinoUnlock", g.currentReverseDinoUnlock).AbsentAs(g.defaultReverseDinoUnlock).AtLeast(0);
  // The special-egg clock divides by it.
  r.Int("currentMergesForSpecialEgg", g.currentMergesForSpecialEgg).AbsentAs(g.defaultMergesForSpecialEgg).AtLeast(1);
  r.Float("currentEggSpawnTimer", g.currentEggSpawnTimer).AbsentAs(g.defaultEggSpawnTimer).AtLeast(0.1f);
  r.Float("currentAutomergeTimer", g.currentAutomergeTimer).AbsentAs(g.defaultAutomergeTimer).AtLeast(0.1f);
  r.Int("currentMaxMoneyOfflineHours", g.currentMaxMoneyOfflineHours).AtLeast(0);
  r.Int("currentDNAChance", g.currentDNAChance).Within(0, 1000);
  r.Int("eggMin", g.eggMin).Within(0, lowestBelowLast);
  r.Int("eggSpecialMin", g.eggSpecialMin).Within(0, lowestBelowLast);
  r.Flag("_playAds", g._playAds).Absent(1);
  r.Flag("unlockedEggShop", g.unlockedEggShop);
  r.Flag("unlockedUpgradeShop", g.unlockedUpgradeShop);
  r.Flag("unlockedCountry", g.unlockedCountry);
  r.Flag("unlockedSpace", g.unlockedSpace);
  r.Flag("unlockedDivine", g.unlockedDivine);
  // One flag per tutorial step, "tutorialSeen1" … "tutorialSeen8": each step shows once in a save.
  std::vector<int>& seen = g.tutorial_M->tutorialSeen;
  r.Family<int>(
      SaveType::Flag, "tutorialSeen{0}", [&seen] { return seen.size(); },
      [](size_t i) { return SaveRecord::Fill("tutorialSeen{0}", std::to_string(i + 1)); },
      [&seen](size_t i) -> int& { return seen[i]; });
  r.Flag("shinyUnlocked", g.unlockedShiny);
  r.Flag("unlockedCorrupted", g.unlockedCorrupted);
  r.Flag("eggShowerDisabled", g.eggShowerDisabled);
  r.Flag("adRewardDisabled", g.adRewardDisabled);
  r.Flag("upgCoinsDisabled", g.upgCoinsDisabled);
  r.Float("currentEggShowerDelay", g.currentEggShowerDelay).AtLeast(0);
  r.Float("currentAdRewardDelay", g.currentAdRewardDelay).AtLeast(0);
  r.Float("currentUpgCoinsDelay", g.currentUpgCoinsDelay).AtLeast(0);

  r.In(SaveGroup::Currency);
  r.Float("totEarnCoins", s.totEarnCoins).AtLeast(0);
  r.Float("totEarnCosmodons", s.totEarnCosmodons).AtLeast(0);
  r.Float("totEarnDinochrons", s.totEarnDinochrons).AtLeast(0);
  r.Float("totEarnDNA", s.dinoEarnedDNA).AtLeast(0);
  r.Float("spentCoins", s.spentCoins).AtLeast(0);
  r.Float("spentCosmodons", s.spentCosmodons).AtLeast(0);
  r.Float("spentDinochrons", s.spentDinochrons).AtLeast(0);
  r.Float("spentDNA", s.spentDNA).AtLeast(0);
  r.Float("currencyExchanged", s.currencyExchanged).AtLeast(0);

  r.In(SaveGroup::Dino);
  // No more than the pool holds; there is only one final dino.
  r.Ints("dinoNumbers{0}", s.dinoNumbers).WithinEach([&d, lastDino](size_t n) {
    return SaveRange{0, static_cast<int>(n) == lastDino ? 1.0 : d.dinoMaxNumber + 4};
  });
  r.Int("level99", s.level99).WithinEach([&d](size_t) { return SaveRange{0, static_cast<double>(d.dinoMaxNumber)}; });
  r.Int("level100", s.level100).Within(0, kShinyEggPool);
  r.Ints("mergedNumbers{0}", s.mergedStatNumbers).AtLeast(0);
  r.Ints("shinyStatNumbers{0}", s.shinyStatNumbers).AtLeast(0);
  r.Int("clickedSpecial", s.specialClicked).AtLeast(0);
  r.Int("shinyClicked", s.shinyClicked).AtLeast(0);
  r.Int("specialEvolved", s.specialEvolved).AtLeast(0);
  // Every opened shiny was once one of the pool's shiny eggs.
  r.Ints("shinyDinoNumbers{0}", s.shinyDinoNumbers).Within(0, kShinyEggPool);
  r.Int("finalDinoLevel", d.finalDinoLevel).AtLeast(0);
  r.Flag("finalDino", d.finalDino);

  r.In(SaveGroup::EggShop);
  r.Ints("eggNumbers{0}", s.eggNumbers).AtLeast(0);
  r.In(SaveGroup::UpgShop);
  r.Ints("upgNumbers{0}", s.upgNumbers).AtLeast(0);
  r.In(SaveGroup::Shop);
  r.Int("numberOfShinySold", s.shop_M->numberOfShinySold).AtLeast(0);

  r.In(SaveGroup::Painter);
  r.Ints("colorsSaved{0}", s.colorsSaved).AtLeast(0);

  r.In(SaveGroup::Achievements);
  // Two flags per achievement row, "{name}{index} completed" and "{name}{index} claimed".
  const auto& rows = s.ach_M->allAchievementButtons;
  r.Flags("{0}{1} completed", rows, &AchievementButton::achievementName, &AchievementButton::achievementCompleted);
  r.Flags("{0}{1} claimed", rows, &AchievementButton::achievementName, &AchievementButton::achievementClaimed);
  r.Flag("quillopFound", s.quillopFound);
  r.Flag("watchedEggShower", s.watchedEggShower);
  r.Flag("socialFeed", s.ach_M->socialFeed);
  r.Int("numberCompleted", s.ach_M->numberCompleted).AtLeast(0);

  // The moment of the last save and the latest moment the game has seen (never earlier): every second up to the
  // later of the two was paid into the balances or put on the offline panel, with what waits there; the ends of the
  // advert cooldowns. Moments are local date-time texts.
  r.In(SaveGroup::Time);
  r.Text("timeNowStr", s.timeNowStr);
  r.Text("latestSeenTimeStr", s.latestSeenTimeStr);
  r.Float("finalCoinsEarned", s.finalCoinsEarned).AtLeast(0);
  r.Float("finalCosmodonsEarned", s.finalCosmodonsEarned).AtLeast(0);
  r.Float("finalDinochronsEarned", s.finalDinochronsEarned).AtLeast(0);
  r.In(SaveGroup::Cooldowns);
  r.Text("nextShowerTimeText", s.nextShowerTimeText);
  r.Text("nextAdRewardTimeText", s.nextAdRewardTimeText);
  r.Text("nextUpgCoinsTimeText", s.nextUpgCoinsTimeText);

  r.In(SaveGroup::Settings);
  SettingsManager& set = *g.settings;
  r.Switch("Sound", set.sound);
  r.Switch("Music", set.music);
  r.Switch("Vibration", set.vibration);
  r.Switch("Notification", set.notification);
  return r;
}

}  // namespace qt
