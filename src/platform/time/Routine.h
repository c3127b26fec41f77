#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace qt {

struct Time;

// A timed routine of the game, written as a C++20 coroutine:
//   Routine LoadingDelay() { co_await wait(1.05); ... co_await nextFrame(); }
// The scheduler owns and resumes it; it stops when its owner is disabled or destroyed.
class Routine {
 public:
  struct promise_type {
    const Time* time = nullptr;  // the frame time of the scheduler that runs it
    double wakeAt = 0;           // frame time at which a wait ends
    int waitKind = 0;            // 0 time, 1 next frame, 2 end of frame
    long waitFrame = 0;          // frame in which the wait began
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

// Awaitables: suspend until the scheduler wakes the routine.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitFrame {
  int kind;  // 1 next frame, 2 end of this frame
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits `seconds` of frame time.
inline WaitSeconds wait(double seconds) { return {seconds}; }
// Waits until the next frame's timed routines run.
inline WaitFrame nextFrame() { return {1}; }
// Waits until this frame has been drawn.
inline WaitFrame endOfFrame() { return {2}; }

}  // namespace qt
