/*
 * Turns the state of the game into text sections for the debug log. Each method returns one
 * string, made of `head`, a title, a blank line and the entries, and leaves the writing to its
 * caller. Numbers, flags and lists go through the shared helpers, and ByEnvironment cuts the flat
 * per-dino lists into one line per environment. The managers are reached through pointers used
 * without a null test, so they must be connected before a section is built.
 */
#include "persistence/SaveDump.h"

#include <vector>

#include "core/GameManager.h"
#include "eggs/DinoManager.h"
#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/text/NumberText.h"
#include "rewards/AchievementButton.h"
#include "rewards/AchievementManager.h"
#include "shops/ShopManager.h"
#include "shops/ShopUpgButton.h"

namespace qt {

namespace {

// Floats follow the engine's locale; the integers in these sections go through std::to_string and
// do not.
std::string Num(float v) { return numtext::General(v, engine().locale); }
std::string Flag(bool b) { return b ? "True" : "False"; }

// "a/b/c" of list[from, to).
std::string Slashed(const std::vector<int>& list, size_t from, size_t to) {
  std::string s;
  // The range is cut at the end of the list, so a list shorter than the catalogue prints what it
  // has. For {4, 0, 7, 2} from 1 to 3 the result is "0/7"; a start past the end gives an empty
  // string.
  for (size_t i = from; i < to && i < list.size(); ++i) s += (i > from ? "/" : "") + std::to_string(list[i]);
  return s;
}

// One line per environment: "- Zoo Level: 1/2/3/4/5/6\n" and so on, by the catalogue's environments.
std::string ByEnvironment(const std::vector<int>& list, const char* word) {
  // Indexed by AreaOf, so the order of the names must match the numbers it returns.
  static const char* kNames[] = {"Zoo", "Country", "Planet", "Space", "Divine"};
  const auto& master = GameManager::MyInstance()->dino_M->dinoMaster;
  std::string s;
  // `from` carries over from one environment to the next, so the catalogue must hold each
  // environment as one unbroken run, in the order of kEnvironments, and `list` must use the
  // catalogue's indices. If the first environment has three dinos and the second two, they take
  // [0, 3) and [3, 5), and {1, 2, 3, 4, 5} prints as "1/2/3" and "4/5". An environment without
  // dinos still gets its line, with nothing after the colon.
  size_t from = 0;
  for (Environment e : kEnvironments) {
    size_t to = from;
    while (to < master.size() && master[to].env == e) ++to;
    s += std::string("- ") + kNames[AreaOf(e)] + " " + word + ": " + Slashed(list, from, to) + "\n";
    from = to;
  }
  return s;
}

}  // namespace

// The income is printed before the multiplier, with the multiplier beside it: "50 per second x 2"
// means 100 coins a second. Pairs such as the special egg's show a counter against its target.
std::string SaveDump::Player(const std::string& head, const GameManager& g) {
  return head + "Player\n\n" + "- Dino coins: " + Num(g.money) + " earning " + Num(g.moneyPerSec) + " per second x " +
         Num(g.EffectiveMultiplier()) + "\n" + "- DNA: " + Num(g.DNA) + "\n" +
         "- Highest dino: " + std::to_string(g.highestDinoUnlocked) + "\n" +
         "- Merges: " + std::to_string(g.totalNumberOfMerges) + "\n" +
         "- Dino taps: " + std::to_string(g.totalDinoClicks) + "\n" +
         "- Special egg: " + std::to_string(g.specialEggCounter) + "/" + std::to_string(g.currentMergesForSpecialEgg) +
         "\n" + "- Special egg minimum: " + std::to_string(g.eggSpecialMin) + "\n" +
         "- Merge advert: " + std::to_string(g.adMergeCounter) + "/" + std::to_string(g.defaultMergesForAd) + "\n" +
         "- Tap advert: " + std::to_string(g.adClickDinoCounter) + "/" + std::to_string(g.defaultClicksForAd) + "\n" +
         "- Reverse unlock: " + std::to_string(g.currentReverseDinoUnlock) + "\n" +
         "- Egg timer: " + Num(g.currentEggSpawnTimer) + "\n" +
         "- Offline cap: " + std::to_string(g.currentMaxMoneyOfflineHours) + " hours\n" +
         "- Egg minimum: " + std::to_string(g.eggMin) + "\n" + "- Ads: " + Flag(g._playAds) +
         " | Egg shop: " + Flag(g.unlockedEggShop) + " | Upgrade shop: " + Flag(g.unlockedUpgradeShop) +
         " | Country: " + Flag(g.unlockedCountry) + " | Space: " + Flag(g.unlockedSpace) +
         " | Divine: " + Flag(g.unlockedDivine) + " | Shiny: " + Flag(g.unlockedShiny) +
         " | Corrupted: " + Flag(g.unlockedCorrupted) + "\n";
}

// These figures are printed as the SaveManager holds them; nothing is derived here from the
// balances that Player shows.
std::string SaveDump::Currency(const std::string& head, const SaveManager& s) {
  return head + "CURRENCY STATS\n\n" + "- Coins earned: " + Num(s.totEarnCoins) + "\n" +
         "- Cosmodons earned: " + Num(s.totEarnCosmodons) + "\n" + "- Dinochrons earned: " + Num(s.totEarnDinochrons) +
         "\n" + "- DNA earned: " + Num(s.dinoEarnedDNA) + "\n" + "- Coins spent: " + Num(s.spentCoins) + "\n" +
         "- Cosmodons spent: " + Num(s.spentCosmodons) + "\n" + "- Dinochrons spent: " + Num(s.spentDinochrons) + "\n" +
         "- DNA spent: " + Num(s.spentDNA) + "\n" + "- Coins exchanged: " + Num(s.currencyExchanged) + "\n";
}

// The levels and the special egg pair come from the SaveManager, but the final dino is read from
// the live DinoManager.
std::string SaveDump::Dinos(const std::string& head, const SaveManager& s) {
  const DinoManager& d = *s.dino_M;
  return head + "Dinos in order\n\n" + ByEnvironment(s.dinoNumbers, "Level") +
         "- Special Egg: " + std::to_string(s.level99) + "/" + std::to_string(s.level100) + "\n" +
         "- Final Dino: " + Flag(d.finalDino) + " and is level " + std::to_string(d.finalDinoLevel) + "\n";
}

std::string SaveDump::MergeStats(const std::string& head, const SaveManager& s) {
  return head + "Dinos merge number in order\n\n" + ByEnvironment(s.mergedStatNumbers, "Dinos") +
         "- Special eggs opened: " + std::to_string(s.specialClicked) + "\n" +
         "- Special eggs evolved: " + std::to_string(s.specialEvolved) + "\n" +
         "- Shiny eggs opened: " + std::to_string(s.shinyClicked) + "\n";
}

// The living shinies are a list of their own, printed whole rather than split by environment.
std::string SaveDump::ShinyStats(const std::string& head, const SaveManager& s) {
  return head + "Dinos shiny number in order\n\n" + ByEnvironment(s.shinyStatNumbers, "Dinos") +
         "- Living shinies: " + Slashed(s.shinyDinoNumbers, 0, s.shinyDinoNumbers.size()) + "\n";
}

std::string SaveDump::EggShop(const std::string& head, const SaveManager& s) {
  return head + "Egg Shop bought values in order\n\n- " + Slashed(s.eggNumbers, 0, s.eggNumbers.size()) + "\n";
}

std::string SaveDump::UpgradeShop(const std::string& head, const SaveManager& s) {
  const auto& buttons = s.shop_M->allUpgButtons;
  std::string out = head + "Upgrade Shop bought values in order\n\n";
  // Records and shop buttons are paired by index. A record with no button is still printed, under
  // its index: with three buttons and four records, the last line names Upgrade '3'.
  for (size_t k = 0; k < s.upgNumbers.size(); ++k)
    out += "- Upgrade '" + (k < buttons.size() ? buttons[k]->upgradeName : std::to_string(k)) + "' has been bought " +
           std::to_string(s.upgNumbers[k]) + " times\n";
  return out;
}

std::string SaveDump::Time(const std::string& head, const SaveManager& s) {
  const std::string now = head + "Time\n\n- Current Time is '" + s.timeNowStr + "'";
  // The comparison is exact, including the space after the colon. Any other head gets the short
  // form, which ends without a line break.
  if (head != "LOADED: ") return now;
  const GameManager& g = *s.gameManager;
  const Locale& l = engine().locale;
  // The time passed is the raw span since the save moment and can be negative if the clock went
  // back, while the seconds in the coin line are those OfflineEarnings counted, after the cap. The
  // coin result also includes coins that were already waiting, so it can exceed the product beside
  // it: 100 seconds x 5 x 2 with 300 waiting shows 1300, not 1000.
  return now + "\n" + "- Saved Time is '" + s.savedTimeStr + "'\n" + "- Time passed is " +
         numtext::Fixed(s.timePassed, 1, l) + " seconds\n" + "- Offline cap is " +
         std::to_string(g.currentMaxMoneyOfflineHours * 3600) + " seconds\n" +
         "- Amount of money earned = " + std::to_string(s.timePassedInSeconds) + " seconds x " + Num(g.moneyPerSec) +
         " coins per second x " + Num(g.EffectiveMultiplier()) + " " + "= " + Num(s.finalCoinsEarned) +
         " dino coins\n";
}

std::string SaveDump::Achievements(const std::string& head, const SaveManager& s) {
  std::string text = head + "Achievements\n\n" + "- Quillop found: " + Flag(s.quillopFound) + "\n" +
                     "- Shared: " + Flag(s.ach_M->socialFeed) + "\n" +
                     "- Watched egg shower: " + Flag(s.watchedEggShower) + "\n";
  // Completed and claimed are separate flags, so an achievement whose reward has not been
  // collected can be told apart in the log.
  for (const AchievementButton* b : s.ach_M->allAchievementButtons)
    text += "- Achivement " + std::to_string(b->achivementLevel) + " '" + b->achievementName +
            "' | Completed = " + Flag(b->achievementCompleted) + " | Claimed = " + Flag(b->achievementClaimed) + "\n";
  return text;
}

}  // namespace qt
