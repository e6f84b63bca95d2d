// UI graphics: images (a colour with alpha and an optional picture) and text
// labels. Each is drawn inside its object's RectTransform, and takes part in
// UI raycasts when `raycastTarget` is set.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  /// Smallest size, in canvas units, of the area that takes raycasts, centred
  /// on the drawing: a small control keeps a hit area a thumb can find.
  Vec2 minHitSize{0};

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  /// The area that takes raycasts, in screen pixels: the drawn rectangle,
  /// grown to minHitSize; empty without a RectTransform.
  Rect HitRect() const;
  void SetAlpha(float alpha) { color.a = alpha; }

  static void Reflect(TypeBuilder<Graphic>& t);
};

class Image : public Graphic {
 public:
  /// The picture: the name of a registered sprite (see SpriteLibrary), or
  /// empty for a plain rectangle of the colour.
  std::string sprite;
  bool preserveAspect = true;

  static void Reflect(TypeBuilder<Image>& t);
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36;  // canvas units
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;

  Text() { raycastTarget = false; }
  static void Reflect(TypeBuilder<Text>& t);
};

/// A label whose text may carry simple markup: <b>..</b>, <color=#rrggbb>..</color>
/// and <size=N>..</size>.
class RichText : public Text {
 public:
  static void Reflect(TypeBuilder<RichText>& t) { t.Base<Text>(); }
};

}  // namespace platform
