#include "platform/ui/canvas.h"

namespace platform {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Base<Behaviour>();
  t.Field("renderMode", &Canvas::renderMode);
  t.Field("worldCamera", &Canvas::worldCamera);
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace platform
