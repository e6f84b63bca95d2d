#include "platform/core/routine.h"

#include "platform/core/engine.h"

namespace platform {

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait.kind = RoutineWait::Kind::ScaledTime;
  wait.until = Engine::Current().time().time + double(w.seconds);
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait.kind = RoutineWait::Kind::RealTime;
  wait.until = Engine::Current().time().unscaledTime + double(w.seconds);
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait.kind = RoutineWait::Kind::Condition;
  wait.condition = std::move(w.condition);
  return {};
}

}  // namespace platform
