/*
 * Describes the graphic types to the type registry and works out the area a graphic offers to
 * raycasts.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"

namespace platform {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Base<Behaviour>();
  t.Requires<RectTransform>();
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
  t.Field("minHitSize", &Graphic::minHitSize);
}

Rect Graphic::HitRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  // Half of what is missing goes on each side, and an axis that is already large enough adds
  // nothing: a 40 x 100 drawing with a minHitSize of 60 x 60 grows by 10 left and right, to 60 x
  // 100.
  const Vec2 grow = glm::max(minHitSize - r.Size(), Vec2(0)) * 0.5f;
  return rt->ScreenRect({r.x - grow.x, r.y - grow.y, r.width + 2 * grow.x, r.height + 2 * grow.y});
}

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>();
  t.Requires<RectTransform>();
  t.Field("sprite", &Image::sprite);
  t.Field("preserveAspect", &Image::preserveAspect);
}

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>();
  t.Requires<RectTransform>();
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("bold", &Text::bold);
  t.Field("alignment", &Text::alignment);
}

}  // namespace platform
