// Placement of a game object: local position, rotation and scale relative to
// its parent, and the parent/children hierarchy. World values are computed
// from the parent chain on demand.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {

class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_[i]; }
  /// Descendant by a "/"-separated path of names, or nullptr.
  Transform* Find(std::string_view path) const;

  /// Re-parents; with `worldPositionStays` the world placement is kept.
  /// A null parent makes the object a root of its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  void SetLocalRotation(Quat r) { localRotation_ = r; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);

  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  /// Moves this child before its siblings, so that it is drawn under them
  /// (a scene's roots keep their order).
  void SetAsFirstSibling();

 private:
  // The scene links the transforms of the objects it creates and removes.
  friend class Scene;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
};

}  // namespace platform
