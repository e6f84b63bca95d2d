// Exact queries on the three collider shapes once they are placed in the
// world: an oriented box, a sphere and a capsule (a segment swept by a
// radius). Colliders turn themselves into a WorldShape; everything the
// physics system answers (bounds, closest points, ray hits, overlaps) is
// computed here, in plain value code that tests can call directly.
#pragma once

#include <optional>

#include "platform/base/math.h"
#include "platform/core/camera.h"

namespace platform {

/// Axis-aligned box in world space.
struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  // half the size
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(Vec3 p) const;  // the faces count as inside
  bool Intersects(const Bounds& other) const;
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0};     // box and sphere
  glm::mat3 axes{1};  // box: unit axes as columns
  Vec3 halfSize{0};   // box
  Vec3 segmentA{0};   // capsule: ends of the core segment
  Vec3 segmentB{0};
  float radius = 0;  // sphere and capsule

  static WorldShape Box(Vec3 center, glm::mat3 axes, Vec3 halfSize);
  static WorldShape Sphere(Vec3 center, float radius);
  static WorldShape Capsule(Vec3 a, Vec3 b, float radius);
};

Bounds ShapeBounds(const WorldShape& shape);
/// The point of the shape nearest to `point`; the point itself when inside.
Vec3 ShapeClosestPoint(const WorldShape& shape, Vec3 point);
/// Distance along the ray to the shape's surface. A ray that starts inside
/// the shape does not hit it, as in the usual engines' ray queries.
std::optional<float> ShapeRaycast(const WorldShape& shape, const Ray& ray);
/// Whether the two shapes share at least one point (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

/// Nearest point to `p` on the segment from `a` to `b`.
Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);
/// Squared distance between the segments p1-q1 and p2-q2.
float SegmentSegmentDistanceSquared(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);

}  // namespace platform
