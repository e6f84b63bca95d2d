#include "framework/levels/register.h"

#include "framework/levels/first_scene.h"
#include "framework/levels/scene_progression.h"

namespace framework::levels {

void RegisterComponents() {
  auto& r = platform::TypeRegistry::Instance();
  if (r.Find<SceneProgression>()) return;
  r.Register<SceneProgression>("SceneProgression");
  r.Register<FirstScene>("FirstScene");
}

}  // namespace framework::levels
