/*
 * Integrates velocity on each fixed step, gravity before movement, so a body at rest with a 0.02 s
 * step already falls about 0.0039 units in the first.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace platform {

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Base<Behaviour>();
  t.Field("velocity", &Rigidbody::velocity);
  t.Field("useGravity", &Rigidbody::useGravity);
  t.Field("isKinematic", &Rigidbody::isKinematic);
}

void Rigidbody::FixedUpdate() {
  if (isKinematic) return;
  const float dt = Time::FixedDeltaTime();
  if (useGravity) velocity.y -= kGravity * dt;
  transform().Translate(velocity * dt);
}

}  // namespace platform
