#include "framework/runtime/register.h"

#include "framework/runtime/wait_system.h"

namespace framework::runtime {

void RegisterComponents() {
  auto& r = platform::TypeRegistry::Instance();
  if (!r.Find<WaitSystem>()) r.Register<WaitSystem>("WaitSystem").SetBase(r.Find<platform::Behaviour>());
}

}  // namespace framework::runtime
