// Routines: C++20 coroutines that a behaviour runs over several frames.
//
//   Routine Blink() {
//     co_await WaitForSeconds{0.5f};   // scaled game time
//     co_await NextFrame{};
//     co_await WaitUntil{[this] { return ready; }};
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait; the engine resumes it after
// the frame's Update calls once its wait is over. Waits always end on a later
// frame, even a wait of zero seconds.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/coroutine.h"

namespace platform {

struct WaitForSeconds {
  float seconds;
};
/// Unscaled (real) seconds, unaffected by the time scale.
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

/// What a suspended routine waits for; the scheduler reads it each frame.
/// A running routine holds a frame wait, so that awaiting the next frame
/// writes nothing: the scheduler sets it back (Clear) when another wait is
/// over, before the routine resumes.
struct RoutineWait {
  enum class Kind : uint8_t { Frame, ScaledTime, RealTime, Condition } kind = Kind::Frame;
  double until = 0;  // time at which a timed wait is over
  std::function<bool()> condition;

  void Clear() {
    kind = Kind::Frame;
    if (condition) condition = nullptr;
  }
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    coro::suspend_always await_transform(WaitForSeconds w);
    coro::suspend_always await_transform(WaitForSecondsRealtime w);
    coro::suspend_always await_transform(NextFrame) noexcept { return {}; }
    coro::suspend_always await_transform(WaitUntil w);
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return bool(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Identifies a started routine; stopping a finished one does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace platform
