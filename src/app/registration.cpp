/*
 * Calls the registration functions of the layers one after another, from the platform through the
 * framework and the game to the samples. It keeps no state of its own: a component type missing
 * from its layer's function is not added here, and a new layer needs its own call.
 */
#include "app/registration.h"

#include "framework/di/register.h"
#include "framework/levels/register.h"
#include "framework/runtime/register.h"
#include "framework/services/ads.h"
#include "framework/services/analytics.h"
#include "framework/time/register.h"
#include "framework/ui/register.h"
#include "game/artwork.h"
#include "game/background_look.h"
#include "game/register.h"
#include "platform/setup/setup.h"
#include "samples/register.h"

namespace app {

void RegisterAllComponents() {
  platform::setup::RegisterComponents();
  framework::di::RegisterComponents();
  framework::runtime::RegisterComponents();
  framework::services::RegisterComponents();
  framework::services::RegisterAdsComponents();
  framework::levels::RegisterComponents();
  framework::time::RegisterComponents();
  framework::ui::RegisterComponents();
  game::RegisterComponents();
  game::RegisterSprites();
  game::RegisterLooks();
  samples::RegisterComponents();
}

}  // namespace app
