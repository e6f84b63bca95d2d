// Two-bone inverse kinematics for a limb: turns the root and middle bones so
// that the end bone reaches the target, bending in the plane of the hint
// (an elbow or knee direction). A target out of reach stretches the limb
// straight towards it; the bones keep their lengths. Runs after the frame's
// Update calls, routines and tweens, so it sees where handles ended up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace platform {

class TwoBoneIK : public Behaviour {
 public:
  Ref<Transform> root;    // shoulder / hip
  Ref<Transform> middle;  // elbow / knee
  Ref<Transform> end;     // hand / foot
  Ref<Transform> target;  // the handle
  Ref<Transform> hint;    // where the joint should point
  float weight = 1;       // 0: pose untouched, 1: full reach

  /// Poses the limb now.
  void Solve();

  static void Reflect(TypeBuilder<TwoBoneIK>& t);
};

/// Solves every active limb once per frame, after the frame's updates.
class IKSystem : public EngineSystem {
 public:
  void LateFrame() override;
  static IKSystem& Of(Engine& engine);
};

}  // namespace platform
