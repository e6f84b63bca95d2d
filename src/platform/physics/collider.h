// Colliders: box, sphere and capsule volumes attached to game objects, in
// their object's space (centre offset, size scaled by the object's world
// scale). Trigger colliders raise OnTriggerEnter / Stay / Exit on the
// behaviours of both objects on every fixed step; any two colliders of which
// at least one is a trigger take part. Colliders also answer pointer rays.
//
// Only colliders that are enabled on active objects take part. A collider
// that is disabled, deactivated or destroyed while it overlaps sends no
// OnTriggerExit: the overlap is forgotten, and a collider that comes back
// inside gets a new OnTriggerEnter, as in the usual engines.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/physics/broad_phase.h"
#include "platform/physics/shapes.h"

namespace platform {

struct RaycastHit {
  class Collider* collider = nullptr;
  Vec3 point{0};
  float distance = 0;
};

class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  Vec3 center{0};  // local offset of the shape

  /// World-space bounding box of the shape.
  virtual Bounds bounds() const = 0;
  /// The point of the shape nearest to `point` (on its surface when the
  /// point is outside; the point itself when it is inside).
  virtual Vec3 ClosestPoint(Vec3 point) const = 0;
  /// Distance along the ray to the shape's surface, if hit.
  virtual std::optional<float> Raycast(const Ray& ray) const = 0;
  /// The shape placed in the world by its object's position, rotation and scale.
  virtual WorldShape worldShape() const = 0;

  static void Reflect(TypeBuilder<Collider>& t);

 private:
  // The physics system tracks enabled colliders; the hooks are final so that
  // a shape class cannot drop out of that list by overriding them.
  void OnEnable() final;
  void OnDisable() final;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1};
  Bounds bounds() const override;
  Vec3 ClosestPoint(Vec3 point) const override;
  std::optional<float> Raycast(const Ray& ray) const override;
  WorldShape worldShape() const override;
  static void Reflect(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Bounds bounds() const override;
  Vec3 ClosestPoint(Vec3 point) const override;
  std::optional<float> Raycast(const Ray& ray) const override;
  WorldShape worldShape() const override;
  static void Reflect(TypeBuilder<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;   // end to end, including the caps
  int direction = 1;  // local axis: 0 = X, 1 = Y, 2 = Z; anything else counts as Y
  void Awake() override;
  Bounds bounds() const override;
  Vec3 ClosestPoint(Vec3 point) const override;
  std::optional<float> Raycast(const Ray& ray) const override;
  WorldShape worldShape() const override;
  static void Reflect(TypeBuilder<CapsuleCollider>& t);
};

/// Finds trigger overlaps on each fixed step and answers ray queries.
class PhysicsSystem : public EngineSystem {
 public:
  void FixedStep() override;
  void SceneUnloading(Scene&) override;
  /// Nearest hit of active, enabled colliders along the ray; trigger
  /// volumes are skipped unless `hitTriggers`.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e6f, bool hitTriggers = true) const;

  static PhysicsSystem& Of(Engine& engine);

  /// Colliders that currently take part, in the order they were enabled.
  size_t colliderCount() const { return colliders_.size(); }
  /// Overlapping pairs found by the last fixed step.
  size_t contactCount() const { return contacts_.size(); }

  /// A collider takes part from its OnEnable (Add) to its OnDisable (Remove).
  void Add(Collider& collider);
  void Remove(Collider& collider);

 private:
  struct Entry {
    Collider* collider;
    WorldShape shape;
  };
  struct Contact {
    Ref<Collider> a, b;  // a was enabled first
  };
  // A pair's identity whichever way round it is named.
  using ContactKey = std::pair<uint64_t, uint64_t>;
  static ContactKey KeyOf(const Contact& contact);

  // The steps of FixedStep, in order.
  void PlaceColliders();
  void FindContacts();
  void DeliverExits();
  void DeliverEntersAndStays();
  void Dispatch(const char* callback, Collider& self, Collider& other, void (Behaviour::*call)(Collider&));

  std::vector<Ref<Collider>> colliders_;
  // Reused every step so that a steady scene allocates nothing.
  std::vector<Entry> entries_;
  std::vector<BroadPhaseBox> boxes_;  // entries_' bounds, index for index
  BroadPhase broadPhase_;
  std::vector<Contact> contacts_;
  std::vector<Contact> current_;
  std::vector<ContactKey> previousKeys_, currentKeys_;  // sorted, for look-ups
  bool stepping_ = false;
};

/// Whether two collider shapes overlap.
bool Overlaps(const Collider& a, const Collider& b);

}  // namespace platform
