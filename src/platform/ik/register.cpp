/*
 * Puts TwoBoneIK into the shared type registry, where finding it makes repeated calls harmless.
 */
#include "platform/ik/register.h"

#include "platform/ik/two_bone_ik.h"

namespace platform::ik {

void RegisterComponents() {
  auto& r = TypeRegistry::Instance();
  if (r.Find<TwoBoneIK>()) return;
  r.Register<TwoBoneIK>("TwoBoneIK");
}

}  // namespace platform::ik
