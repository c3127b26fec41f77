#pragma once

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
  // At the scene's end; the store outlives the scene.
  void Stop();
  // Tries the refused writes again.
  void Retry();

 private:
  void Show(bool log);
  SaveManager& s_;
  Prefs* prefs_ = nullptr;
};

}  // namespace qt
