/*
 * Answers bounds, nearest-point, ray and overlap queries on placed shapes by reducing them to a
 * few primitives. Box queries move their input into the box's own frame, where the box is
 * axis-aligned about the origin; a sphere or capsule is treated as a core point or segment plus a
 * radius. The Shape functions near the end switch on the kind and hand over to the helpers above,
 * which rely on perpendicular unit box axes and on ray directions already normalised by
 * ShapeRaycast. No state is kept between calls.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Compared with lengths in some places and squared lengths in others; against a squared length it
// stands for about 0.001 units.
constexpr float kEpsilon = 1e-6f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float LengthSquared(Vec3 v) { return glm::dot(v, v); }

/// `p` in the box's own frame, relative to its centre.
Vec3 ToBoxLocal(const WorldShape& box, Vec3 p) {
  // Dot products undo the rotation only because the axes are unit length and perpendicular.
  Vec3 d = p - box.center;
  return {glm::dot(box.axes[0], d), glm::dot(box.axes[1], d), glm::dot(box.axes[2], d)};
}

Vec3 FromBoxLocal(const WorldShape& box, Vec3 local) {
  return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

// Sums just the axes on which the point lies beyond a face, so a point inside or on the surface
// gives 0. With half (1, 1, 1), the point (3, 0, 2) exceeds by 2 and 1, giving 5.
float PointBoxDistanceSquaredLocal(Vec3 local, Vec3 half) {
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    float excess = std::abs(local[i]) - half[i];
    if (excess > 0) sum += excess * excess;
  }
  return sum;
}

// Clips the segment's 0 to 1 parameter range against the three pairs of faces. From (-3, 0, 0) to
// (1, 0, 0) with half size 1, the x faces leave 0.5 to 1, so it hits.
bool SegmentIntersectsBoxLocal(Vec3 a, Vec3 b, Vec3 half) {
  float tmin = 0, tmax = 1;
  Vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    // Nearly parallel to these faces: dividing by d[i] would be unstable, and the start alone
    // tells whether the segment lies between them.
    if (std::abs(d[i]) < kEpsilon) {
      if (std::abs(a[i]) > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - a[i]) / d[i];
    float t2 = (half[i] - a[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}

/// Exact: when the segment misses the box, the nearest pair has its box
/// point on a face (then the segment point is an end, or the segment runs
/// parallel to the face and an edge sees the same distance) or on an edge.
float SegmentBoxDistanceSquaredLocal(Vec3 a, Vec3 b, Vec3 half) {
  // Needed first: a segment that pierces two faces has both ends outside and may touch no edge, so
  // the tests below would give a positive distance.
  if (SegmentIntersectsBoxLocal(a, b, half)) return 0;
  float best = std::min(PointBoxDistanceSquaredLocal(a, half), PointBoxDistanceSquaredLocal(b, half));
  for (int axis = 0; axis < 3; ++axis) {
    int j = (axis + 1) % 3, k = (axis + 2) % 3;
    // Four sign pairs for each of three axes visit all twelve edges.
    for (int sj = -1; sj <= 1; sj += 2)
      for (int sk = -1; sk <= 1; sk += 2) {
        Vec3 e0(0), e1(0);
        e0[axis] = -half[axis];
        e1[axis] = half[axis];
        e0[j] = e1[j] = float(sj) * half[j];
        e0[k] = e1[k] = float(sk) * half[k];
        best = std::min(best, SegmentSegmentDistanceSquared(a, b, e0, e1));
      }
  }
  return best;
}

// Half the length of the box's projection onto `axis`, scaled by the axis's own length.
float BoxRadiusAlong(const WorldShape& box, Vec3 axis) {
  return box.halfSize.x * std::abs(glm::dot(box.axes[0], axis)) +
         box.halfSize.y * std::abs(glm::dot(box.axes[1], axis)) +
         box.halfSize.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating axis test: the boxes are apart exactly when some face normal or cross product of
// their edges shows a gap. Cross products stay unnormalised because both sides of the comparison
// scale alike. The strict comparison makes touching boxes overlap: half sizes 1 and 1 with centres
// 2 apart along x still count.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  Vec3 between = b.center - a.center;
  auto separatedAlong = [&](Vec3 axis) {
    return std::abs(glm::dot(between, axis)) > BoxRadiusAlong(a, axis) + BoxRadiusAlong(b, axis);
  };
  for (int i = 0; i < 3; ++i)
    if (separatedAlong(a.axes[i]) || separatedAlong(b.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vec3 axis = glm::cross(a.axes[i], b.axes[j]);
      // Parallel edges give no new axis; the face axes already decide.
      if (LengthSquared(axis) < kEpsilon) continue;
      if (separatedAlong(axis)) return false;
    }
  return true;
}

// Solves t² + 2bt + c = 0 for a unit `dir` and takes the smaller root, the entry point. From (0,
// 0, -5) along +z to a unit sphere at the origin, b = -5 and c = 24, so t = 5 - 1 = 4.
std::optional<float> RaySphere(Vec3 origin, Vec3 dir, Vec3 center, float radius) {
  Vec3 m = origin - center;
  float c = glm::dot(m, m) - radius * radius;
  if (c <= 0) return std::nullopt;  // starts inside
  float b = glm::dot(m, dir);
  if (b > 0) return std::nullopt;  // points away
  float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  return -b - std::sqrt(disc);
}

std::optional<float> RayBox(const WorldShape& box, Vec3 origin, Vec3 dir) {
  Vec3 o = ToBoxLocal(box, origin);
  Vec3 d{glm::dot(box.axes[0], dir), glm::dot(box.axes[1], dir), glm::dot(box.axes[2], dir)};
  if (PointBoxDistanceSquaredLocal(o, box.halfSize) == 0) return std::nullopt;  // starts inside
  // Starting at 0 rejects a box behind the origin, whose exit parameter is negative.
  float tmin = 0, tmax = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kEpsilon) {
      if (std::abs(o[i]) > box.halfSize[i]) return std::nullopt;
      continue;
    }
    float t1 = (-box.halfSize[i] - o[i]) / d[i];
    float t2 = (box.halfSize[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

// The surface is two end spheres and a cylinder side; the nearest accepted hit wins. Hits on
// sphere parts buried in the capsule do no harm, since a ray from outside crosses the true surface
// earlier.
std::optional<float> RayCapsule(const WorldShape& cap, Vec3 origin, Vec3 dir) {
  Vec3 a = cap.segmentA, b = cap.segmentB;
  float r = cap.radius;
  if (LengthSquared(origin - ClosestPointOnSegment(origin, a, b)) <= r * r) return std::nullopt;
  std::optional<float> best;
  auto consider = [&](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  consider(RaySphere(origin, dir, a, r));
  consider(RaySphere(origin, dir, b, r));
  Vec3 axis = b - a;
  float length = glm::length(axis);
  if (length > kEpsilon) {
    axis /= length;
    Vec3 m = origin - a;
    // Removing the part along the axis turns the infinite cylinder into a circle, leaving a
    // quadratic in t.
    Vec3 dp = dir - axis * glm::dot(dir, axis);
    Vec3 mp = m - axis * glm::dot(m, axis);
    float qa = glm::dot(dp, dp), qb = 2 * glm::dot(mp, dp), qc = glm::dot(mp, mp) - r * r;
    float disc = qb * qb - 4 * qa * qc;
    // A ray parallel to the axis has no usable quadratic and can enter only through the end
    // spheres.
    if (qa > kEpsilon && disc >= 0) {
      float t = (-qb - std::sqrt(disc)) / (2 * qa);
      // The cylinder is infinite, so keep the hit only if it falls between the two segment ends.
      float along = glm::dot(m + dir * t, axis);
      if (t >= 0 && along >= 0 && along <= length) consider(t);
    }
  }
  return best;
}

}  // namespace

WorldShape WorldShape::Box(Vec3 center, glm::mat3 axes, Vec3 halfSize) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.axes = axes;
  s.halfSize = halfSize;
  return s;
}

WorldShape WorldShape::Sphere(Vec3 center, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Capsule(Vec3 a, Vec3 b, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  // The queries here work from a capsule's segment ends, not from this midpoint.
  s.center = (a + b) * 0.5f;
  s.segmentA = a;
  s.segmentB = b;
  s.radius = radius;
  return s;
}

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = LengthSquared(ab);
  // Such a short segment counts as its start, which also keeps the division below away from zero.
  if (len2 <= kEpsilon * kEpsilon) return a;
  return a + ab * Clamp01(glm::dot(p - a, ab) / len2);
}

// Finds parameters s and t of the nearest points: solve for the infinite lines, then clamp to the
// segments. Segments with a squared length up to kEpsilon are handled as points.
float SegmentSegmentDistanceSquared(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEpsilon && e <= kEpsilon) return LengthSquared(r);
  if (a <= kEpsilon) {
    t = Clamp01(f / e);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = Clamp01(-c / a);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel lines have no unique nearest pair, so s starts at 0 and the clamping of t
      // corrects it. For x from 0 to 2 against x from 3 to 5, t = -1.5 becomes 0 and s becomes 1.
      s = denom > kEpsilon ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        // Clamping t moved the second point, so s must be solved again for that end.
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  return LengthSquared((p1 + d1 * s) - (p2 + d2 * t));
}

bool Bounds::Contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  Vec3 d = glm::abs(center - other.center), reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

Bounds ShapeBounds(const WorldShape& shape) {
  switch (shape.kind) {
    case ShapeKind::Box: {
      Vec3 extents(0);
      // Each rotated half axis adds its absolute reach. A box of half size 1 turned 45 degrees
      // about y reaches 0.707 + 0.707 = 1.414 along x and z.
      for (int i = 0; i < 3; ++i) extents += glm::abs(shape.axes[i]) * shape.halfSize[i];
      return {shape.center, extents};
    }
    case ShapeKind::Sphere:
      return {shape.center, Vec3(shape.radius)};
    case ShapeKind::Capsule: {
      Vec3 lo = glm::min(shape.segmentA, shape.segmentB) - Vec3(shape.radius);
      Vec3 hi = glm::max(shape.segmentA, shape.segmentB) + Vec3(shape.radius);
      return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
  }
  return {};
}

Vec3 ShapeClosestPoint(const WorldShape& shape, Vec3 point) {
  switch (shape.kind) {
    case ShapeKind::Box: {
      Vec3 local = glm::clamp(ToBoxLocal(shape, point), -shape.halfSize, shape.halfSize);
      return FromBoxLocal(shape, local);
    }
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: {
      Vec3 core =
          shape.kind == ShapeKind::Sphere ? shape.center : ClosestPointOnSegment(point, shape.segmentA, shape.segmentB);
      Vec3 away = point - core;
      float distance = glm::length(away);
      // Also covers a point exactly on the core, where the division below would be by zero.
      if (distance <= shape.radius) return point;
      return core + away * (shape.radius / distance);
    }
  }
  return point;
}

std::optional<float> ShapeRaycast(const WorldShape& shape, const Ray& ray) {
  // Normalising makes the result a world distance whatever the direction's length; the negated
  // test also refuses NaN.
  float length = glm::length(ray.direction);
  if (!(length > kEpsilon)) return std::nullopt;
  Vec3 dir = ray.direction / length;
  switch (shape.kind) {
    case ShapeKind::Box:
      return RayBox(shape, ray.origin, dir);
    case ShapeKind::Sphere:
      return RaySphere(ray.origin, dir, shape.center, shape.radius);
    case ShapeKind::Capsule:
      return RayCapsule(shape, ray.origin, dir);
  }
  return std::nullopt;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxesOverlap(a, b);
  // Puts the box first; it recurses only once, as two boxes were handled above.
  if (b.kind == ShapeKind::Box) return ShapesOverlap(b, a);
  // From here `b` is a sphere or capsule: a core segment (a point for a
  // sphere) swept by a radius.
  Vec3 b0 = b.kind == ShapeKind::Sphere ? b.center : b.segmentA;
  Vec3 b1 = b.kind == ShapeKind::Sphere ? b.center : b.segmentB;
  float reach = b.radius;
  switch (a.kind) {
    case ShapeKind::Box:
      // The box test measures to the core segment, so comparing with the radius accounts for the
      // round surface.
      return SegmentBoxDistanceSquaredLocal(ToBoxLocal(a, b0), ToBoxLocal(a, b1), a.halfSize) <= reach * reach;
    case ShapeKind::Sphere:
      reach += a.radius;
      return LengthSquared(a.center - ClosestPointOnSegment(a.center, b0, b1)) <= reach * reach;
    case ShapeKind::Capsule:
      reach += a.radius;
      return SegmentSegmentDistanceSquared(a.segmentA, a.segmentB, b0, b1) <= reach * reach;
  }
  return false;
}

}  // namespace platform
