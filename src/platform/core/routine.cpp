#include "platform/core/routine.h"

#include "platform/core/engine.h"

namespace platform {
namespace {
// Fills the wait in place: a wait record holds a std::function, and building
// a fresh one for every suspension would cost more than the resume itself.
// The scheduler notes the frame of the suspension.
void Wait(RoutineWait& wait, RoutineWait::Kind kind, double until = 0) {
  wait.kind = kind;
  wait.until = until;
  if (wait.condition) wait.condition = nullptr;
}
}  // namespace

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  Wait(wait, RoutineWait::Kind::ScaledTime, Engine::Current().time().time + double(w.seconds));
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  Wait(wait, RoutineWait::Kind::RealTime, Engine::Current().time().unscaledTime + double(w.seconds));
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  Wait(wait, RoutineWait::Kind::Condition);
  wait.condition = std::move(w.condition);
  return {};
}

}  // namespace platform
