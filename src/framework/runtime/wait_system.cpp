#include "framework/runtime/wait_system.h"

#include "platform/base/log.h"

namespace framework::runtime {

platform::RoutineHandle WaitSystem::WaitRoutine(float seconds, Callback callBack) {
  return StartRoutine(WaitRoutine_internal(seconds, std::move(callBack)));
}

platform::RoutineHandle WaitSystem::WaitFrameRoutine(Callback callBack) {
  return StartRoutine(WaitFrameRoutine_internal(std::move(callBack)));
}

platform::Routine WaitSystem::WaitRoutine_internal(float seconds, Callback callBack) {
  co_await platform::WaitForSeconds{seconds};
  ValidateAndInvokeCallBack(callBack);
}

platform::Routine WaitSystem::WaitFrameRoutine_internal(Callback callBack) {
  co_await platform::NextFrame{};
  ValidateAndInvokeCallBack(callBack);
}

void WaitSystem::ValidateAndInvokeCallBack(const Callback& callBack) {
  if (!callBack.fn || !callBack.receiver) return;
  try {
    callBack.fn();
  } catch (...) {
    platform::LogCurrentException("a wait callback of " + platform::DescribeObject(callBack.receiver.Get()));
  }
}

}  // namespace framework::runtime
