/*
 * Holds preference values in memory and gathers their changes into commits. Writes and deletions
 * change the values at once and note the change in `pending_`; Flush commits the batch immediately
 * when no group is open, otherwise when the outermost group ends. A failed commit keeps the batch,
 * so a later write or Retry sends it again. An action is a group that also reports its completion
 * if something was written in it.
 */
#include "platform/prefs/Prefs.h"

#include <cstring>
#include <utility>

namespace qt {

int Prefs::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // The stored type must match: a key holding the float 2.0 yields the default here, not 2.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

std::optional<PrefValue> Prefs::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

namespace {

// The same type and the same bits: -0 is not 0, and a NaN is the NaN it was.
bool Same(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
  return a == b;
}

}  // namespace

void Prefs::Put(const std::string& key, PrefValue v) {
  auto [it, added] = values_.try_emplace(key, v);
  if (!added) {
    // Writing the value already held causes no commit and does not count as a write of the action.
    if (Same(it->second, v)) return;
    it->second = v;
  }
  Changed(key, std::move(v));
}

void Prefs::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Changed(key, std::nullopt);
}

void Prefs::DeleteAll() {
  values_.clear();
  // Changes queued before the wipe no longer matter; later ones gather beside the flag.
  pending_.clear();
  wipe_ = true;
  actionWrote_ = actions_ > 0;
  dirty_ = true;
  if (depth_ == 0) Flush();
}

void Prefs::Changed(const std::string& key, std::optional<PrefValue> v) {
  // Only the last change to a key is kept: writing 1, 2 and 3 in a group commits 3. An empty value
  // stands for a deletion.
  pending_[key] = std::move(v);
  dirty_ = true;
  if (actions_ > 0) actionWrote_ = true;
  if (depth_ == 0) Flush();
}

void Prefs::BeginGroup() { ++depth_; }

void Prefs::EndGroup() {
  // Ending an inner group takes the depth from 2 to 1 and commits nothing; an end without a begin
  // is ignored.
  if (depth_ == 0 || --depth_ > 0) return;
  // Only what this group wrote commits here; changes a refusal left pending wait for the next write or Retry().
  if (dirty_) Flush();
  // The list is emptied before the callbacks run, so one that registers another does not alter the
  // list being walked.
  for (const auto& f : std::exchange(whenWritten_, {})) f();
}

void Prefs::WhenWritten(std::function<void()> f) {
  if (depth_ == 0)
    f();
  else
    whenWritten_.push_back(std::move(f));
}

void Prefs::BeginAction() {
  if (actions_++ == 0) actionWrote_ = false;
  BeginGroup();
}

void Prefs::EndAction() {
  if (actions_ == 0) return;
  // Runs while the group is still open, so whatever it writes joins the same commit.
  if (--actions_ == 0 && actionWrote_ && completeAction) completeAction();
  EndGroup();
}

void Prefs::Sync() {
  syncWanted_ = true;
  // Makes the end of an open group flush even when no value changed.
  dirty_ = true;
  if (depth_ == 0) Flush();
}

bool Prefs::SyncDue() const {
  return syncWanted_ || syncSeconds <= 0 ||
         std::chrono::duration<double>(std::chrono::steady_clock::now() - lastSync_).count() >= syncSeconds;
}

void Prefs::Flush() {
  dirty_ = false;
  const bool sync = SyncDue();
  const bool changes = HasPending();
  // Nothing new to commit: a sync then only has to bring the earlier commits to the disk. A store that is not
  // saving still commits nothing, to find out whether it takes writes again.
  const bool onlySync = !changes && sync && unsynced_;
  if (!changes && !onlySync && Saving()) {
    syncWanted_ = false;
    return;
  }
  try {
    if (onlySync)
      SyncCommitted();
    else
      Commit(pending_, wipe_, sync);
  } catch (const PrefsError& e) {
    ++failedCommits;
    lastError = e.what();
    SetProblem(e.reason);
    // The pending changes and the wipe flag stay as they are for the next attempt.
    return;
  } catch (const std::exception& e) {
    ++failedCommits;
    lastError = e.what();
    SetProblem(e.what());
    return;
  }
  if (!onlySync) ++commits;
  if (sync) {
    if (changes || onlySync) ++syncs;
    syncWanted_ = false;
    unsynced_ = false;
    lastSync_ = std::chrono::steady_clock::now();
  } else if (changes) {
    unsynced_ = true;
  }
  pending_.clear();
  wipe_ = false;
  SetProblem({});
}

void Prefs::Retry() {
  if (depth_ == 0 && (!Saving() || HasPending())) Flush();
}

void Prefs::Refuse(const std::string& reason, const std::string& detail) {
  lastError = detail;
  problem_ = reason;
}

void Prefs::SetProblem(const std::string& reason) {
  // Repeated failures for the same reason notify once, and so does the recovery.
  if (reason == problem_) return;
  problem_ = reason;
  if (onSavingChanged) onSavingChanged();
}

}  // namespace qt
