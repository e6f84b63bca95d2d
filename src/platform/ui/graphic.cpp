#include "platform/ui/graphic.h"

namespace platform {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Base<Behaviour>();
  t.Requires<RectTransform>();
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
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
