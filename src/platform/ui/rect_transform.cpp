/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a Transform
 * position. Rectangles are computed on demand up the chain of parents, while ApplyLayout writes
 * the Transform and remembers what it wrote, so that a later difference reveals a move made from
 * outside.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"

namespace platform {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Base<Behaviour>();
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
}

Rect RectTransform::ParentRect() const {
  Transform* parent = transform().parent();
  if (!parent) return {};
  if (auto* p = parent->gameObject().GetComponent<RectTransform>()) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  Rect parent = ParentRect();
  // With both anchors equal the size is sizeDelta alone; with anchors apart it is added to the
  // span: a parent 400 wide, anchors 0 and 1 and a sizeDelta of -20 give 380.
  Vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
  Rect parent = ParentRect();
  // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5 refer to the
  // parent's middle.
  Vec2 anchor = glm::mix(anchorMin, anchorMax, pivot);
  return parent.Min() + parent.Size() * anchor;
}

Vec2 RectTransform::anchoredPosition() const {
  Vec3 local = transform().localPosition();
  // The stored value is stale once the Transform has moved, so the answer is derived from the
  // Transform.
  if (placed_ && local != lastLocalPosition_) return Vec2(local) - AnchorReference();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  anchoredPosition_ = position;
  ApplyLayout();
}

void RectTransform::ApplyLayout() {
  Transform& t = transform();
  Vec3 local = t.localPosition();
  // Moved through its Transform since the last pass: keep where it was put.
  if (placed_ && local != lastLocalPosition_) anchoredPosition_ = Vec2(local) - AnchorReference();
  Vec2 p = AnchorReference() + anchoredPosition_;
  local = Vec3(p, placed_ ? local.z : t.localPosition().z);
  t.SetLocalPosition(local);
  lastLocalPosition_ = local;
  placed_ = true;
}

Rect RectTransform::ScreenRect(const Rect& r) const {
  const Transform& t = transform();
  Vec3 corners[4] = {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x + r.width, r.y, 0}),
                     t.TransformPoint({r.x, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y + r.height, 0})};
  // Taking the extremes of all four corners keeps the box right when the element is rotated or
  // mirrored.
  Vec2 lo(corners[0]), hi(corners[0]);
  for (auto& c : corners) {
    lo = glm::min(lo, Vec2(c));
    hi = glm::max(hi, Vec2(c));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace platform
