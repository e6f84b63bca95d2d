// Base of every behaviour that takes part in injection and in the scene's
// synchronised start. When it is created it hands itself to the scene's
// container, which fills its injection points and later calls, across all
// injected behaviours of the scene: every OnSyncStart, then for each one
// OnSyncAfterStart followed by the first step of its OnSyncLastCallRoutine.
// A behaviour created after the scene started gets all of that at once,
// inside its creation.
#pragma once

#include "framework/di/markers.h"
#include "framework/signals/signal_bus.h"
#include "platform/core/component.h"

namespace framework::levels {
class SceneProgression;
}

namespace framework::di {

class InjectedMono : public platform::Behaviour {
 public:
  /// Creation step: registers with the scene's container. Subclasses put
  /// their start-up work into the hooks, not here.
  void Awake() final;

  virtual void OnSyncStart() {}
  virtual void OnSyncAfterStart() {}
  /// Work that runs a frame or more after the start; by default one frame of
  /// nothing.
  virtual platform::Routine OnSyncLastCallRoutine();

  /// OnSyncAfterStart, then starts the last-call routine. Called by the
  /// container only.
  void OnSyncStartInternal();

  static void Reflect(platform::TypeBuilder<InjectedMono>& t);

 protected:
  platform::Ref<signals::SignalBus> _signalBus;
  platform::Ref<levels::SceneProgression> _sceneProgression;
};

/// An injected behaviour that the container also offers to other behaviours'
/// In fields, as a scene singleton. It must not sit on the system object.
class SingleMono : public InjectedMono {
 public:
  static void Reflect(platform::TypeBuilder<SingleMono>& t) { t.Base<InjectedMono>(); }
};

}  // namespace framework::di
