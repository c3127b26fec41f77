/*
 * Runs delayed and repeating calls and resumes coroutines against the shared frame clock. Each
 * awaitable writes its wake condition into the routine's promise, and Tick and EndOfFrame read it
 * to choose whom to resume. The scheduler owns the coroutine handles and destroys them itself.
 * CancelInvoke and StopRoutines only mark entries, which Tick erases after its loops, so they do
 * not shift the lists while a Tick walks them.
 */
#include "platform/time/Scheduler.h"

#include <algorithm>

namespace qt {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().waitKind = 0;
  h.promise().wakeAt = h.promise().time->time + seconds;
}

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().waitKind = kind;
  h.promise().waitFrame = h.promise().time->frameCount;
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& r : routines_)
    if (r.h) r.h.destroy();
  routines_.clear();
  invokes_.clear();
}

void Scheduler::InvokeRepeating(Component* owner, std::string name, std::function<void()> fn, double delay,
                                double period) {
  invokes_.push_back({owner, std::move(name), std::move(fn), time_.time + delay, period});
}

void Scheduler::CancelInvoke(Component* owner, const std::string& name) {
  for (auto& i : invokes_)
    if (i.owner == owner && (name.empty() || i.name == name)) i.dead = true;
}

bool Scheduler::IsInvoking(Component* owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invoke& i) { return !i.dead && i.owner == owner && i.name == name; });
}

void Scheduler::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  // The clock must be set before the first resume, because await_suspend reads it through the
  // promise.
  h.promise().time = &time_;
  routines_.push_back({owner, h});
  // A copy is resumed: the routine may start another one, and that push_back can move the vector's
  // elements.
  Running r = routines_.back();
  Resume(r);
}

void Scheduler::Resume(Running& r) {
  // The handle stays owned by routines_; a finished routine is destroyed in the sweep.
  r.h.resume();
}

void Scheduler::StopRoutines(Component* owner) {
  for (auto& r : routines_)
    if (r.owner == owner && r.h) {
      r.h.destroy();
      r.h = {};
    }
}

void Scheduler::Forget(Component* owner) {
  CancelInvoke(owner);
  StopRoutines(owner);
}

void Scheduler::Tick() {
  const double now = time_.time;
  // Calls added while ticking wait for the next frame; a call may be due several times in a long frame.
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    while (!invokes_[i].dead && invokes_[i].next <= now + 1e-9) {
      // Copied out because fn may add calls, and growing invokes_ would move the function while it
      // runs.
      auto fn = invokes_[i].fn;
      // Advanced before the call, so a one-shot is already dead while its fn runs. With next 1.0,
      // period 0.5 and now 2.1, fn runs three times and next ends at 2.5.
      if (invokes_[i].period > 0)
        invokes_[i].next += invokes_[i].period;
      else
        invokes_[i].dead = true;
      fn();
    }
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invoke& i) { return i.dead; }),
                 invokes_.end());

  const size_t m = routines_.size();
  for (size_t i = 0; i < m; ++i) {
    Routine::Handle h = routines_[i].h;
    if (!h || h.done()) continue;
    auto& p = h.promise();
    if ((p.waitKind == 1 && p.waitFrame < time_.frameCount) || (p.waitKind == 0 && p.wakeAt <= now + 1e-9)) h.resume();
  }
  for (auto& r : routines_)
    if (r.h && r.h.done()) {
      r.h.destroy();
      r.h = {};
    }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.h; }),
                  routines_.end());
}

void Scheduler::EndOfFrame() {
  const size_t m = routines_.size();
  for (size_t i = 0; i < m; ++i) {
    Routine::Handle h = routines_[i].h;
    if (h && !h.done() && h.promise().waitKind == 2) {
      // No wake test matches -1; the routine's next co_await sets a new kind.
      h.promise().waitKind = -1;
      h.resume();
    }
  }
}

}  // namespace qt
