#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/time/Routine.h"

namespace qt {

class Component;

// Frame time of the running scene.
struct Time {
  double time = 0;      // seconds of frame time since the scene started
  float deltaTime = 0;  // the current frame's duration
  long frameCount = 0;
};

// Repeating calls and timed routines, resumed on the frame loop.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();

  // Calls `fn` first after `delay` seconds, then every `period` seconds (period <= 0: once), until cancelled.
  void InvokeRepeating(Component* owner, std::string name, std::function<void()> fn, double delay, double period);
  // Cancels the owner's repeating call of that name (all of them when name is empty).
  void CancelInvoke(Component* owner, const std::string& name = {});
  bool IsInvoking(Component* owner, const std::string& name) const;

  // Starts a routine owned by `owner`; it runs up to its first wait at once.
  void StartRoutine(Component* owner, Routine routine);
  // Stops every routine of `owner`.
  void StopRoutines(Component* owner);
  int RoutineCount() const { return static_cast<int>(routines_.size()); }

  // Runs due repeating calls and wakes due routines (called once a frame, after the per-frame duties).
  void Tick();
  // Wakes routines waiting for the end of the frame.
  void EndOfFrame();
  // Drops every repeating call and routine (the scene ended).
  void Clear();
  // Forgets everything an owner scheduled (it was destroyed).
  void Forget(Component* owner);

 private:
  struct Invoke {
    Component* owner;
    std::string name;
    std::function<void()> fn;
    double next;
    double period;
    bool dead = false;
  };
  struct Running {
    Component* owner;
    Routine::Handle h;
  };
  void Resume(Running& r);

  const Time& time_;
  std::vector<Invoke> invokes_;
  std::vector<Running> routines_;
};

}  // namespace qt
