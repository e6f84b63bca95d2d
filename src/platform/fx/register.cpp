/*
 * Registers the animator type by name; repeated calls leave the registry unchanged.
 */
#include "platform/fx/register.h"

#include "platform/fx/animator.h"

namespace platform::fx {

void RegisterComponents() {
  auto& r = TypeRegistry::Instance();
  if (!r.Find<Animator>()) r.Register<Animator>("Animator");
}

}  // namespace platform::fx
