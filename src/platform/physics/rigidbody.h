// A rigid body: moves its object by its velocity on every fixed step and,
// unless kinematic, pulls it down by gravity. It has no mass or collision
// response; scene code that needs "the object's body" finds it here.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {

class Rigidbody : public Behaviour {
 public:
  /// World units per second squared, along -y.
  static constexpr float kGravity = 9.81f;

  Vec3 velocity{0};
  bool useGravity = true;
  /// A kinematic body is moved only by code: no gravity, no velocity.
  bool isKinematic = false;

  void FixedUpdate() override;

  static void Reflect(TypeBuilder<Rigidbody>& t);
};

}  // namespace platform
