#include "app/registration.h"

#include "framework/di/register.h"
#include "framework/levels/register.h"
#include "framework/runtime/register.h"
#include "framework/services/ads.h"
#include "framework/services/analytics.h"
#include "framework/time/register.h"
#include "framework/ui/register.h"
#include "game/register.h"
#include "platform/fx/register.h"
#include "platform/graphics/register.h"
#include "platform/ik/register.h"
#include "platform/physics/register.h"
#include "platform/sdk/sdk.h"
#include "platform/ui/register.h"
#include "samples/register.h"

namespace app {

void RegisterAllComponents() {
  platform::physics::RegisterComponents();
  platform::ik::RegisterComponents();
  platform::ui::RegisterComponents();
  platform::sdk::RegisterComponents();
  platform::fx::RegisterComponents();
  platform::graphics::RegisterComponents();
  framework::di::RegisterComponents();
  framework::runtime::RegisterComponents();
  framework::services::RegisterComponents();
  framework::services::RegisterAdsComponents();
  framework::levels::RegisterComponents();
  framework::time::RegisterComponents();
  framework::ui::RegisterComponents();
  game::RegisterComponents();
  samples::RegisterComponents();
}

}  // namespace app
