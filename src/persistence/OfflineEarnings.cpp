#include "persistence/OfflineEarnings.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/GameManager.h"
#include "core/ShortNumber.h"
#include "eggs/DinoManager.h"
#include "eggs/UIManager.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveReader.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Ui.h"
#include "rewards/AdManager.h"

namespace qt {

// One advert cooldown carried across restarts: its end-moment key, the fields the restore fills and the delay it
// sets on the hub.
struct OfflineEarnings::Cooldown {
  const char* key;
  DateTime SaveManager::*next;
  std::string SaveManager::*nextText;
  double SaveManager::*left;
  int SaveManager::*leftSeconds;
  float GameManager::*delay;
};

namespace {

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

void WriteLog(const std::string& line) { engine().log.Write(line); }

// Seconds of a span as the record counts them: to one decimal, then down to the whole second.
int WholeSeconds(double seconds) {
  const double tenths = std::nearbyint(seconds * 10) / 10;
  return static_cast<int>(std::clamp(std::floor(tenths), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Whole coins, never negative; counted in double precision so a long absence at a high rate is not cut short.
float ToCoins(double amount) { return static_cast<float>(std::max(0.0, std::floor(amount))); }

std::string CoinsText(double coins) { return numtext::General(static_cast<float>(coins), engine().locale); }

}  // namespace

void OfflineEarnings::SaveMoment() {
  s_.timeNow = engine().clock->Now();
  s_.timeNowStr = engine().locale.FormatDateTime(s_.timeNow);
  See(s_.timeNow);
  s_.record.Write(SaveGroup::Time);
}

void OfflineEarnings::See(DateTime t) {
  if (t.seconds <= s_.latestSeenTime.seconds && !s_.latestSeenTimeStr.empty()) return;
  s_.latestSeenTime = t;
  s_.latestSeenTimeStr = engine().locale.FormatDateTime(t);
}

void OfflineEarnings::RestoreWaiting() {
  for (const char* key : {"finalCoinsEarned", "finalCosmodonsEarned", "finalDinochronsEarned"}) s_.record.Read(key);
  s_.latestSeenTime = {};
  s_.latestSeenTimeStr.clear();
  if (!s_.record.Read("latestSeenTimeStr")) return;
  if (const auto seen = engine().locale.ParseDateTime(s_.latestSeenTimeStr)) {
    s_.latestSeenTime = *seen;
  } else {
    WriteLog("SAVE: the latest moment seen '" + s_.latestSeenTimeStr +
             "' cannot be read; the save moment stands for it");
    s_.latestSeenTimeStr.clear();
  }
}

DateTime OfflineEarnings::Latest() const { return {std::max(s_.timeNow.seconds, s_.latestSeenTime.seconds)}; }

void OfflineEarnings::ClearWaiting() {
  s_.finalCoinsEarned = 0;
  s_.finalCosmodonsEarned = s_.finalDinochronsEarned = 0;
}

void OfflineEarnings::TimeStep() {
  EggShowerTimer();
  AdCoinTimer();
  AdInstantTimer();
  if (engine().prefs->HasKey("timeNowStr")) Count();
  GameManager& g = *s_.gameManager;
  for (float* delay : {&g.currentEggShowerDelay, &g.currentAdRewardDelay, &g.currentUpgCoinsDelay})
    *delay = std::max(0.f, *delay);
}

void OfflineEarnings::Count() {
  SaveManager& s = s_;
  s.savedTimeStr = SaveReader(*engine().prefs).Text("timeNowStr").value_or("");
  const auto saved = engine().locale.ParseDateTime(s.savedTimeStr);
  if (!saved) {
    WriteLog("SAVE: the save moment '" + s.savedTimeStr + "' cannot be read; no offline earnings this time");
    return;
  }
  s.savedTime = *saved;
  s.timePassed = s.timeNow.SecondsSince(s.savedTime);
  // Every second up to the latest moment seen was paid or waits on the panel already, whatever the clock says now:
  // a clock set back pays nothing, and set forward again pays only what lies beyond that moment.
  See(s.savedTime);
  const DateTime from = s.latestSeenTime;
  if (s.timePassed < 0)
    WriteLog("SAVE: the save moment '" + s.savedTimeStr + "' is later than now (the clock went back); nothing earned");
  else if (s.timeNow.seconds < from.seconds)
    WriteLog("SAVE: the latest moment seen '" + s.latestSeenTimeStr +
             "' is later than now (the clock went back); nothing earned");
  // Nor is what the game played while paused paid again.
  const int seconds = std::max(0, WholeSeconds(s.timeNow.SecondsSince(from) - paidWhilePaused_));
  See(s.timeNow);
  GameManager& g = *s.gameManager;
  const long cap = static_cast<long>(std::max(0, g.currentMaxMoneyOfflineHours)) * 3600;
  s.timePassedInSeconds = static_cast<int>(std::min<long>(seconds, cap));
  ShowEarningsRows();
  const float m = g.EffectiveMultiplier();
  const float t = static_cast<float>(s.timePassedInSeconds);
  // Coins not yet collected stay on the panel and the new ones join them.
  s.finalCoinsEarned = ToCoins(s.finalCoinsEarned + std::floor(static_cast<double>(g.moneyPerSec) * m * t));
  s.finalCosmodonsEarned += std::nearbyint(g.cosmodonsPerMin / 60.f * m * t);
  s.finalDinochronsEarned += std::nearbyint(g.dinochronPerMin / 60.f * m * t);
  UpdateEarningsText(s.finalCoinsEarned, s.moneyEarnedOffline);
  UpdateEarningsText(s.finalCosmodonsEarned, s.cosmodonsEarnedOffline);
  UpdateEarningsText(s.finalDinochronsEarned, s.dinochronsEarnedOffline);
}

void OfflineEarnings::ShowEarningsRows() {
  Show(s_.cosmodonsEarned, false);
  Show(s_.dinochronsEarned, false);
  const auto& master = s_.dino_M->dinoMaster;
  const int h = s_.gameManager->highestDinoUnlocked;
  if (h < 0 || h >= static_cast<int>(master.size())) return;
  const Environment env = master[static_cast<size_t>(h)].env;
  Show(s_.cosmodonsEarned, env == Environment::Space || env == Environment::Divine);
  Show(s_.dinochronsEarned, env == Environment::Divine);
}

bool OfflineEarnings::Waiting() const {
  return s_.finalCoinsEarned > 0 || s_.finalCosmodonsEarned > 0 || s_.finalDinochronsEarned > 0;
}

void OfflineEarnings::Paused() { pausedAt_ = engine().time.time; }

// Seconds the game kept running in the background were paid by the income tick already, so they are not counted
// again.
void OfflineEarnings::Resumed() {
  s_.timeNow = engine().clock->Now();
  s_.timeNowStr = engine().locale.FormatDateTime(s_.timeNow);
  if (s_.isLoading) return;
  paidWhilePaused_ = engine().time.time - pausedAt_;
  TimeStep();
  paidWhilePaused_ = 0;
  GameManager& g = *s_.gameManager;
  if (g.currentMaxMoneyOfflineHours >= 1 && Waiting()) g.ui->ShowOfflineEarnings();
}

void OfflineEarnings::EggShowerTimer() {
  RestoreCooldown({"nextShowerTimeText", &SaveManager::nextShowerTime, &SaveManager::nextShowerTimeText,
                   &SaveManager::timeEggShowerPassed, &SaveManager::timePassedEggShowerInSeconds,
                   &GameManager::currentEggShowerDelay});
}

void OfflineEarnings::AdCoinTimer() {
  RestoreCooldown({"nextAdRewardTimeText", &SaveManager::nextAdRewardTime, &SaveManager::nextAdRewardTimeText,
                   &SaveManager::timeAdRewardPassed, &SaveManager::timePassedAdRewardInSeconds,
                   &GameManager::currentAdRewardDelay});
}

void OfflineEarnings::AdInstantTimer() {
  RestoreCooldown({"nextUpgCoinsTimeText", &SaveManager::nextUpgCoinsTime, &SaveManager::nextUpgCoinsTimeText,
                   &SaveManager::timeUpgCoinsPassed, &SaveManager::timePassedUpgCoinsInSeconds,
                   &GameManager::currentUpgCoinsDelay});
}

void OfflineEarnings::RestoreCooldown(const Cooldown& c) {
  SaveManager& s = s_;
  if (!s.record.Read(c.key)) return;
  const std::string& text = s.*c.nextText;
  const auto end = engine().locale.ParseDateTime(text);
  if (!end) {
    WriteLog("SAVE: the end of a cooldown '" + text + "' (" + c.key + ") cannot be read; it is kept");
    return;
  }
  s.*c.next = *end;
  // Counted from the latest moment seen, so a clock set back never lengthens a rest.
  s.*c.left = end->SecondsSince(Latest());
  s.*c.leftSeconds = WholeSeconds(s.*c.left);
  s.gameManager->*c.delay = static_cast<float>(s.*c.leftSeconds);
}

void OfflineEarnings::UpdateEarningsText(float currency, Text* offlineText) {
  ShortFormat f;
  f.prefix = "+ ";
  f.small = currency == s_.finalCoinsEarned ? ShortFormat::Small::General : ShortFormat::Small::F1;
  const auto text = FormatShort(currency, f);
  if (offlineText && text) offlineText->text = *text;
}

void OfflineEarnings::OfflineRewards(bool doubleAd) {
  SaveManager& s = s_;
  const float coins = s.finalCoinsEarned;
  if (doubleAd) {
    WriteLog("AD REWARD: We get " + CoinsText(coins) + " and after the ad we get another " + CoinsText(coins) +
             " but making it " + CoinsText(2.0 * coins) + " in total");
    AdManager::MyInstance()->amountToGive = coins;
  }
  if (!Waiting()) return;
  // Cleared first, so a second press credits nothing more; the balances and the emptied panel are written in one
  // transaction, so a crash keeps either the panel or the credit, never both.
  const float cosmodons = s.finalCosmodonsEarned, dinochrons = s.finalDinochronsEarned;
  ClearWaiting();
  GameManager& g = *s.gameManager;
  {
    PrefsGroup credit(*engine().prefs);
    g.ModifyCurrency("ADD", "COINS", coins);
    if (cosmodons > 0) g.ModifyCurrency("ADD", "COSMODONS", cosmodons);
    if (dinochrons > 0) g.ModifyCurrency("ADD", "DINOCHRONS", dinochrons);
  }
  g.ui->ShowCurrencyEarned("+ " + CoinsText(coins));
  WriteLog("ADS: We earned " + CoinsText(coins) + " and if this is offline rewards then an extra " +
           CoinsText(AdManager::MyInstance()->amountToGive) + "!");
}

}  // namespace qt
