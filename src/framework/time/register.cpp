/*
 * Puts TimeServiceMono into the type registry with Behaviour as its base.
 */
#include "framework/time/register.h"

#include "framework/time/time_service_mono.h"

namespace framework::time {

void RegisterComponents() {
  auto& r = platform::TypeRegistry::Instance();
  // The Find check lets this run repeatedly without registering the type twice.
  if (!r.Find<TimeServiceMono>()) r.Register<TimeServiceMono>("TimeServiceMono").SetBase(r.Find<platform::Behaviour>());
}

}  // namespace framework::time
