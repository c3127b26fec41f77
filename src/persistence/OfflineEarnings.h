#pragma once
#include "platform/clock/Clock.h"

namespace qt {

class SaveManager;
class Text;

// The time step of the record: what the dinos earned while the game was closed or in the background (waiting on
// the offline panel until collected), and the advert cooldowns carried across restarts from their stored ends.
class OfflineEarnings {
 public:
  explicit OfflineEarnings(SaveManager& s) : s_(s) {}
  // The save moment becomes now and is written with what waits on the panel: every second before it is paid into
  // the balances or waiting there, so the next time step counts only the seconds after it.
  void SaveMoment();
  // What waited on the panel at the last save moment and the latest moment seen, read back at the load.
  void RestoreWaiting();
  // Nothing waits on the panel any more.
  void ClearWaiting();
  // Restores the cooldowns, then counts the offline earnings since the save moment onto the panel.
  void TimeStep();
  void EggShowerTimer();
  void AdCoinTimer();
  void AdInstantTimer();
  void UpdateEarningsText(float currency, Text* offlineText);
  void OfflineRewards(bool doubleAd);
  // Coins, cosmodons or dinochrons earned offline wait on the panel.
  bool Waiting() const;
  // The application went to the background, and came back (the time away waits on the panel).
  void Paused();
  void Resumed();

 private:
  struct Cooldown;
  void RestoreCooldown(const Cooldown& c);
  void Count();
  void ShowEarningsRows();
  // Moves the latest moment seen up to `t`; it never goes back.
  void See(DateTime t);
  // Now, or the latest moment seen when the clock stands before it.
  DateTime Latest() const;
  SaveManager& s_;
  // Frame time at the last pause, and the seconds of play the game ran through while it was paused.
  double pausedAt_ = 0;
  double paidWhilePaused_ = 0;
};

}  // namespace qt
