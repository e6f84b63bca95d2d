#include "framework/ui/register.h"

#include "framework/ui/start_menu.h"

namespace framework::ui {

void RegisterComponents() {
  auto& r = platform::TypeRegistry::Instance();
  if (r.Find<StartMenu>()) return;
  r.Register<StartMenu>("StartMenu");
}

}  // namespace framework::ui
