// An animator: plays a looping motion on its object while it is enabled and
// its object is active, from the start each time it is switched on. Motions
// are built in and named by `clip`:
//   "drag"  - moves from the object's rest position along `path` and back
//   "pulse" - breathes the scale by `amount`
//   "tap"   - a press: a quick dip in scale, then a pause
// The rest placement is taken when it is first enabled and restored when it
// is switched off.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {

class Animator : public Behaviour {
 public:
  std::string clip = "pulse";
  float duration = 1.2f;  // seconds of one loop
  Vec3 path{0};           // "drag": offset of the far end, in local units
  float amount = 0.12f;   // "pulse" and "tap": fraction of the scale

  float time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(TypeBuilder<Animator>& t);

 private:
  void Apply();
  float time_ = 0;
  bool hasRest_ = false;
  Vec3 restPosition_{0};
  Vec3 restScale_{1};
};

}  // namespace platform
