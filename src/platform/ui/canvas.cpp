/*
 * Exposes a canvas's fields to reflection, derives its layout scale from the screen size, and
 * tells root canvases from nested ones.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"

namespace platform {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Base<Behaviour>();
  t.Requires<RectTransform>();
  t.Field("renderMode", &Canvas::renderMode);
  t.Field("worldCamera", &Canvas::worldCamera);
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("sortingOrder", &Canvas::sortingOrder);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactor() const {
  Vec2 screen = engine().screenSize;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float w = std::log2(screen.x / referenceResolution.x);
  float h = std::log2(screen.y / referenceResolution.y);
  // Blending logarithms treats doubling and halving alike: twice the reference width at the same
  // height gives w = 1 and h = 0, so a match of 0.5 scales by about 1.41.
  return std::exp2(w + (h - w) * matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

}  // namespace platform
