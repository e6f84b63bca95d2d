#include "platform/ui/register.h"

#include "platform/ui/canvas.h"

namespace platform::ui {

void RegisterComponents() {
  auto& r = TypeRegistry::Instance();
  if (!r.Find<Canvas>()) r.Register<Canvas>("Canvas");
}

}  // namespace platform::ui
