// Switches on the level's fireworks when the pose is complete (FinishDraw):
// its direct children are particle effects kept inactive until then.
#pragma once

#include "framework/di/injected_mono.h"
#include "game/signals.h"

namespace game {

class FireWorkerEnabler : public framework::di::InjectedMono {
 public:
  void OnSyncStart() override;
  /// Activates every direct child, in child order.
  void TriggerParticles(FinishDraw finish);

  static void Reflect(platform::TypeBuilder<FireWorkerEnabler>& t) { t.Base<framework::di::InjectedMono>(); }
};

}  // namespace game
