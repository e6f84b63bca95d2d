// Placement of a game object: local position, rotation and scale relative to
// its parent, and the parent/children hierarchy. World values (matrix, its
// inverse, position, rotation, scale) are cached: a write marks the object
// and everything under it stale, and a read recomputes only what is stale,
// from the nearest clean ancestor down, so reading an object that has not
// moved costs no walk up the parent chain.
//
// A stale object's descendants are all stale too (so marking stops at the
// first object that already is): every write goes through the setters here
// and every re-link through SetParent or the scene's LinkToParent.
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
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);

  Vec3 position() const { return Vec3(World().matrix[3]); }
  Quat rotation() const { return World().rotation; }
  /// Product of the scales down the chain, axis by axis (rotations ignored).
  Vec3 lossyScale() const { return World().scale; }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);

  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

  Mat4 localToWorldMatrix() const { return World().matrix; }
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 local) const { return Vec3(World().matrix * Vec4(local, 1)); }
  Vec3 InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1)); }

  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  /// Moves this child before its siblings, so that it is drawn under them
  /// (a scene's roots keep their order).
  void SetAsFirstSibling();

 private:
  // The scene links the transforms of the objects it creates and removes.
  friend class Scene;
  struct WorldCache {
    Mat4 matrix{1};
    Mat4 inverse{1};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    bool stale = true;
    bool inverseStale = true;
  };

  /// Makes this object a child of `parent` (appended last), its world values
  /// stale and its activity inherited anew.
  void LinkToParent(Transform& parent);
  void MarkWorldStale();
  const WorldCache& World() const {
    if (world_.stale) UpdateWorld();
    return world_;
  }
  void UpdateWorld() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable WorldCache world_;
};

}  // namespace platform
