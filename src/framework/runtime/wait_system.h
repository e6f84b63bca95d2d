// Delayed callbacks: after a number of seconds of scaled game time, or on
// the next frame. The waits are routines of the wait service itself, so they
// outlive the behaviour that asked but end with the scene; a callback whose
// receiver has been destroyed, or that is bound to none, is not called.
#pragma once

#include <functional>

#include "platform/core/component.h"

namespace framework::runtime {

/// A parameterless callback bound to the object whose work it does.
struct Callback {
  Callback() = default;
  Callback(platform::Object& receiver, std::function<void()> fn) : receiver(&receiver), fn(std::move(fn)) {}
  template <class R>
  Callback(R* receiver, void (R::*method)())
      : receiver(receiver), fn([ref = platform::Ref<R>(receiver), method] {
          if (R* r = ref.Get()) (r->*method)();
        }) {}

  platform::Ref<platform::Object> receiver;
  std::function<void()> fn;
};

class WaitSystem : public platform::Behaviour {
 public:
  platform::RoutineHandle WaitRoutine(float seconds, Callback callBack);
  platform::RoutineHandle WaitFrameRoutine(Callback callBack);
  /// Stops a pending wait: its callback is never called.
  void StopWait(platform::RoutineHandle handle) { StopRoutine(handle); }

  platform::Routine WaitRoutine_internal(float seconds, Callback callBack);
  platform::Routine WaitFrameRoutine_internal(Callback callBack);
  /// Calls the callback unless its receiver is gone; a failure is logged.
  static void ValidateAndInvokeCallBack(const Callback& callBack);
};

}  // namespace framework::runtime
