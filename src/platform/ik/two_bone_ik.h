// Two-bone inverse kinematics for a limb: turns the root and middle bones so
// that the end bone reaches the target, bending in the plane of the hint
// (an elbow or knee direction). A target out of reach stretches the limb
// straight towards it; the bones keep their lengths. Runs after the frame's
// Update calls, routines and tweens, so it sees where handles ended up.
//
// The solve only turns the root and the middle bone; the end bone keeps its
// own local rotation. Without a hint the limb keeps the plane it is bent in.
// A weight below 1 aims at the point that far along the way from the limb
// end to the target. A target or hint that hangs below the limb's bones is
// kept where it was in the world, so the limb never chases a target that it
// carries along.
#pragma once

#include <vector>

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

 private:
  // The IK system keeps the list of enabled limbs; final so that no subclass
  // drops out of it by overriding.
  void OnEnable() final;
  void OnDisable() final;
};

/// Solves every active limb once per frame, after the frame's updates, in
/// the order the limbs were enabled.
class IKSystem : public EngineSystem {
 public:
  void LateFrame() override;
  static IKSystem& Of(Engine& engine);
  size_t limbCount() const { return limbs_.size(); }
  /// A limb is solved from its OnEnable (Add) to its OnDisable (Remove).
  void Add(TwoBoneIK& limb);
  void Remove(TwoBoneIK& limb);

 private:
  std::vector<Ref<TwoBoneIK>> limbs_;
};

}  // namespace platform
