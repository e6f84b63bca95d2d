#include "app/engine_setup.h"

#include "app/registration.h"
#include "platform/ik/two_bone_ik.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"

namespace app {

std::unique_ptr<platform::Engine> CreateEngine(platform::EngineOptions options) {
  RegisterAllComponents();
  auto engine = std::make_unique<platform::Engine>(std::move(options));
  InstallSystems(*engine);
  return engine;
}

void InstallSystems(platform::Engine& engine) {
  // Frame order: input first, then UI events, physics, tweens, limb solving.
  platform::InputSystem::Of(engine);
  platform::UiSystem::Of(engine);
  platform::PhysicsSystem::Of(engine);
  platform::TweenSystem::Of(engine);
  platform::IKSystem::Of(engine);
}

}  // namespace app
