/*
 * Enters Collider and its three shape classes in the type registry, base class first; finding
 * Collider there ends a repeated call early.
 */
#include "platform/physics/register.h"

#include "platform/physics/collider.h"

namespace platform::physics {

void RegisterComponents() {
  auto& r = TypeRegistry::Instance();
  if (r.Find<Collider>()) return;
  r.Register<Collider>("Collider");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<SphereCollider>("SphereCollider");
  r.Register<CapsuleCollider>("CapsuleCollider");
}

}  // namespace platform::physics
