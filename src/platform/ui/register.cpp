#include "platform/ui/register.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace platform::ui {

void RegisterComponents() {
  auto& r = TypeRegistry::Instance();
  if (r.Find<Canvas>()) return;
  r.Register<Canvas>("Canvas");
  r.Register<Button>("Button");
}

}  // namespace platform::ui
