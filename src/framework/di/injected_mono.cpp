#include "framework/di/injected_mono.h"

#include "framework/di/mono_di.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace framework::di {

void InjectedMono::Reflect(platform::TypeBuilder<InjectedMono>& t) {
  t.Base<platform::Behaviour>();
  t.Field("_signalBus", &InjectedMono::_signalBus, In{});
  // Named by its registration: the scene-progression library builds on this one.
  t.FieldOfRegisteredType("_sceneProgression", &InjectedMono::_sceneProgression, "SceneProgression", In{});
}

void InjectedMono::Awake() {
  MonoDI* container = MonoDI::Instance();
  if (!container) {
    // Without a container nothing can be injected or started; say so once
    // per behaviour rather than fail on an empty field later.
    platform::Log::Error("no MonoDI in the loaded scenes: " + Type().name + " on '" + gameObject().Path() +
                         "' is neither injected nor started");
    return;
  }
  container->FixDependencies(*this);
}

platform::Routine InjectedMono::OnSyncLastCallRoutine() { co_await platform::NextFrame{}; }

void InjectedMono::OnSyncStartInternal() {
  OnSyncAfterStart();
  StartRoutine(OnSyncLastCallRoutine());
}

}  // namespace framework::di
