#include "platform/ui/register.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace platform::ui {

void RegisterComponents() {
  auto& r = TypeRegistry::Instance();
  if (r.Find<Canvas>()) return;
  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<GraphicRaycaster>("GraphicRaycaster");
  r.Register<EventSystem>("EventSystem").SetBase(r.Find<Behaviour>());
  r.Register<Graphic>("Graphic");
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<RichText>("RichText");
  r.Register<Button>("Button");
}

}  // namespace platform::ui
