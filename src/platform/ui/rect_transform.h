// Layout of a UI element inside its parent's rectangle: anchors (fractions
// of the parent's rectangle), a pivot, a size delta and an anchored position,
// in canvas units. The element's Transform stays the source of its placement
// between layout passes: code that moves a UI object through its Transform
// (or a tween) moves its anchored position with it. Under a canvas, world
// positions are screen pixels.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {

class RectTransform : public Behaviour {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 sizeDelta{100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  /// The element's rectangle in its own local space (pivot at the origin).
  Rect rect() const;
  /// The rectangle in screen pixels (bounding box of its four corners).
  Rect ScreenRect() const { return ScreenRect(rect()); }
  /// A rectangle of the element's own space in screen pixels.
  Rect ScreenRect(const Rect& local) const;
  /// Places the Transform from the anchored position; called by the layout
  /// pass before drawing and raycasting.
  void ApplyLayout();

  static void Reflect(TypeBuilder<RectTransform>& t);

 private:
  Rect ParentRect() const;
  Vec2 AnchorReference() const;

  Vec2 anchoredPosition_{0};
  Vec3 lastLocalPosition_{0};
  bool placed_ = false;
};

}  // namespace platform
