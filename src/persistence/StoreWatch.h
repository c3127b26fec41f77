#pragma once
#include <memory>

namespace qt {

class Prefs;
class SaveManager;

// The store as the player sees it: while it refuses writes (a full disk, a read-only or locked file) a line on
// screen says "progress is not being saved: …" and the writes are tried again every few seconds until they go
// through. It also logs the rows the opening could not take, and makes each player action commit the whole state it
// left (Prefs::completeAction), so every committed state is one the game was in.
class StoreWatch {
 public:
  explicit StoreWatch(SaveManager& s) : s_(s) {}
  // At the scene's creation, on the store the game has just loaded from.
  void Start();
  // Tries the refused writes again.
  void Retry();

 private:
  void Show(bool log);
  SaveManager& s_;
  Prefs* prefs_ = nullptr;
  // What the store is told to call back stops calling once the watch is gone, whichever of the two goes first.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qt
