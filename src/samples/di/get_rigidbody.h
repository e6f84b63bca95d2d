// The injection sample of Get: the rigid body on the behaviour's own object
// arrives in a field, and the behaviour names its object in the log.
#pragma once

#include "framework/di/injected_mono.h"
#include "platform/physics/rigidbody.h"

namespace samples::di {

class GetRigidbody : public framework::di::InjectedMono {
 public:
  /// Logs the rigid body's object name; a warning when there is no body.
  void Start() override;

  static void Reflect(platform::TypeBuilder<GetRigidbody>& t) {
    t.Base<framework::di::InjectedMono>();
    t.Field("_rigidbody", &GetRigidbody::_rigidbody, framework::di::Get{});
  }

 private:
  platform::Ref<platform::Rigidbody> _rigidbody;
};

}  // namespace samples::di
