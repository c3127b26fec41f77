/*
 * Connects the store's callbacks to the on-screen warning, the log and SaveManager::WriteState,
 * and keeps a repeating retry running.
 */
#include "persistence/StoreWatch.h"

#include "persistence/SaveManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Ui.h"

namespace qt {

namespace {

// Seconds between tries while the store refuses writes.
constexpr double kRetrySeconds = 5;

}  // namespace

void StoreWatch::Start() {
  prefs_ = engine().prefs;
  // Without a store nothing is hooked up; Show relies on this, as it uses prefs_ unchecked.
  if (!prefs_) return;
  for (const std::string& row : prefs_->skippedRows) engine().log.Write("SAVE: " + row);
  const std::weak_ptr<int> alive = alive_;
  prefs_->onSavingChanged = [this, alive] {
    if (alive.lock()) Show(true);
  };
  prefs_->completeAction = [this, alive] {
    if (alive.lock()) s_.WriteState();
  };
  // Logs at start only when writes are already refused; a healthy start just hides the warning.
  Show(!prefs_->Saving());
  engine().scheduler.InvokeRepeating(
      &s_, "RetryStore", [this] { Retry(); }, kRetrySeconds, kRetrySeconds);
}

void StoreWatch::Retry() {
  // The timer also fires while saving works, and then nothing is done.
  if (prefs_ && !prefs_->Saving()) prefs_->Retry();
}

void StoreWatch::Show(bool log) {
  const bool saving = prefs_->Saving();
  const std::string line = "progress is not being saved: " + prefs_->Problem();
  if (Text* t = s_.savingProblemText) {
    t->text = saving ? "" : line;
    t->gameObject->SetActive(!saving);
  }
  if (log)
    engine().log.Write(saving ? "SAVE: progress is being saved again"
                              : "SAVE: " + line + " (" + prefs_->lastError + ")");
}

}  // namespace qt
