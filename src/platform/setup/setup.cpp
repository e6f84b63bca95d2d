#include "platform/setup/setup.h"

#include "platform/audio/audio_system.h"
#include "platform/fx/register.h"
#include "platform/graphics/register.h"
#include "platform/ik/register.h"
#include "platform/ik/two_bone_ik.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/register.h"
#include "platform/sdk/sdk.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"
#include "platform/ui/register.h"

namespace platform::setup {

void RegisterComponents() {
  physics::RegisterComponents();
  ik::RegisterComponents();
  ui::RegisterComponents();
  sdk::RegisterComponents();
  fx::RegisterComponents();
  graphics::RegisterComponents();
}

void InstallSystems(Engine& engine) {
  // Frame order: input first, then UI events, physics, tweens, limb solving;
  // the frame's sounds are mixed after all of them.
  InputSystem::Of(engine);
  UiSystem::Of(engine);
  PhysicsSystem::Of(engine);
  TweenSystem::Of(engine);
  IKSystem::Of(engine);
  AudioSystem::Of(engine);
}

}  // namespace platform::setup
