#include "app/registration.h"

#include "framework/di/register.h"
#include "framework/levels/register.h"
#include "framework/runtime/register.h"
#include "framework/services/analytics.h"
#include "platform/sdk/sdk.h"
#include "platform/ui/register.h"

namespace app {

void RegisterAllComponents() {
  platform::ui::RegisterComponents();
  platform::sdk::RegisterComponents();
  framework::di::RegisterComponents();
  framework::runtime::RegisterComponents();
  framework::services::RegisterComponents();
  framework::levels::RegisterComponents();
}

}  // namespace app
