#include "platform/core/routine.h"

#include "platform/core/engine.h"

namespace platform {
namespace {
RoutineWait Timed(RoutineWait::Kind kind, double now, float seconds) {
  RoutineWait w;
  w.kind = kind;
  w.until = now + double(seconds);
  w.afterFrame = Engine::Current().time().frameCount;
  return w;
}
}  // namespace

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Timed(RoutineWait::Kind::ScaledTime, Engine::Current().time().time, w.seconds);
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Timed(RoutineWait::Kind::RealTime, Engine::Current().time().unscaledTime, w.seconds);
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = {};
  wait.kind = RoutineWait::Kind::Frame;
  wait.afterFrame = Engine::Current().time().frameCount;
  return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = RoutineWait::Kind::Condition;
  wait.condition = std::move(w.condition);
  wait.afterFrame = Engine::Current().time().frameCount;
  return {};
}

}  // namespace platform
