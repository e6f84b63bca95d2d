#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Unit axes of the object's world rotation, as columns.
glm::mat3 AxesOf(const Transform& t) { return glm::mat3_cast(t.rotation()); }

}  // namespace

// --- Collider -------------------------------------------------------------------

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Base<Behaviour>();
  t.Field("isTrigger", &Collider::isTrigger);
  t.Field("center", &Collider::center);
}

void Collider::OnEnable() { PhysicsSystem::Of(gameObject().scene().engine()).Add(*this); }

void Collider::OnDisable() {
  // No lookup that adds: during engine shutdown the system may be gone.
  if (auto* physics = gameObject().scene().engine().GetSystem<PhysicsSystem>()) physics->Remove(*this);
}

bool Overlaps(const Collider& a, const Collider& b) { return ShapesOverlap(a.worldShape(), b.worldShape()); }

// --- shapes -----------------------------------------------------------------------
// Sizes follow the object's world scale the way the usual engines do: a box
// by each axis, a sphere by the largest axis, a capsule's height by its own
// axis and its radius by the larger of the other two. Negative sizes and
// scales count by their magnitude.

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>();
  t.Field("size", &BoxCollider::size);
}

WorldShape BoxCollider::worldShape() const {
  const Transform& t = transform();
  return WorldShape::Box(t.TransformPoint(center), AxesOf(t), glm::abs(size * t.lossyScale()) * 0.5f);
}

Bounds BoxCollider::bounds() const { return ShapeBounds(worldShape()); }
Vec3 BoxCollider::ClosestPoint(Vec3 point) const { return ShapeClosestPoint(worldShape(), point); }
std::optional<float> BoxCollider::Raycast(const Ray& ray) const { return ShapeRaycast(worldShape(), ray); }

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>();
  t.Field("radius", &SphereCollider::radius);
}

WorldShape SphereCollider::worldShape() const {
  const Transform& t = transform();
  Vec3 s = t.lossyScale();
  return WorldShape::Sphere(t.TransformPoint(center), std::abs(radius) * std::max(MaxAbs(s.x, s.y), std::abs(s.z)));
}

Bounds SphereCollider::bounds() const { return ShapeBounds(worldShape()); }
Vec3 SphereCollider::ClosestPoint(Vec3 point) const { return ShapeClosestPoint(worldShape(), point); }
std::optional<float> SphereCollider::Raycast(const Ray& ray) const { return ShapeRaycast(worldShape(), ray); }

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>();
  t.Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height);
  t.Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::Awake() {
  if (direction < 0 || direction > 2)
    Log::Warning("physics: capsule on '" + gameObject().Path() + "' has direction " + std::to_string(direction) +
                 " (0 = X, 1 = Y, 2 = Z); using Y");
}

WorldShape CapsuleCollider::worldShape() const {
  const Transform& t = transform();
  int axis = direction >= 0 && direction <= 2 ? direction : 1;
  Vec3 s = t.lossyScale();
  float r = std::abs(radius) * MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // A height shorter than the two caps leaves a sphere.
  float half = std::max(std::abs(height) * std::abs(s[axis]) * 0.5f - r, 0.0f);
  Vec3 c = t.TransformPoint(center);
  Vec3 dir = AxesOf(t)[axis];
  return WorldShape::Capsule(c - dir * half, c + dir * half, r);
}

Bounds CapsuleCollider::bounds() const { return ShapeBounds(worldShape()); }
Vec3 CapsuleCollider::ClosestPoint(Vec3 point) const { return ShapeClosestPoint(worldShape(), point); }
std::optional<float> CapsuleCollider::Raycast(const Ray& ray) const { return ShapeRaycast(worldShape(), ray); }

}  // namespace platform
