/*
 * Exposes the outline's colour and width as named fields on top of Behaviour's.
 */
#include "platform/graphics/outline.h"

namespace platform {

void Outline::Reflect(TypeBuilder<Outline>& t) {
  t.Base<Behaviour>();
  t.Field("outlineColor", &Outline::outlineColor);
  t.Field("outlineWidth", &Outline::outlineWidth);
}

}  // namespace platform
