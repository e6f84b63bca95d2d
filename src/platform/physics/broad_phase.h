// Broad phase of the trigger search: which world boxes may overlap, found by
// sort and sweep along the axis on which the boxes are spread widest, so a
// scene of many characters tests the boxes that share a stretch of that
// axis instead of every pair. The answer is exactly that of testing all
// pairs with Bounds::Intersects: the sweep only skips pairs that are apart
// by more than rounding could hide, and boxes that are not finite are
// tested against every other box.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/shapes.h"

namespace platform {

struct BroadPhaseBox {
  Bounds bounds;
  bool trigger = false;
};

class BroadPhase {
 public:
  using Pair = std::pair<uint32_t, uint32_t>;

  /// Every pair (i, j), i < j, of boxes that intersect (touching counts) and
  /// of which at least one is a trigger, sorted by i, then j. The list is
  /// reused by the next call, so that a steady scene allocates nothing.
  const std::vector<Pair>& Find(std::span<const BroadPhaseBox> boxes);

 private:
  // A box's extent along the sweep axis ([0]) and the two others, widened
  // by the rounding allowance, beside its index: the sweep reads only these.
  struct Interval {
    float lo[3], hi[3];
    uint32_t box;
    bool trigger;
    /// Spans box `index` from the sweep `axis` on; false when an end along
    /// the sweep axis is not finite.
    bool Set(const BroadPhaseBox& b, uint32_t index, int axis);
    /// Whether the two are apart along one of the other axes.
    bool ApartAcross(const Interval& other) const;
  };
  static bool ByLow(const Interval& a, const Interval& b) { return a.lo[0] < b.lo[0]; }
  /// Sorts last step's intervals anew for these boxes; false when they are
  /// not the same set, or not all finite, and the sweep is built afresh.
  bool Resweep(std::span<const BroadPhaseBox> boxes, int axis);

  int axis_ = -1;
  std::vector<Interval> sweep_;     // sorted by lo
  std::vector<uint32_t> unsorted_;  // boxes with a coordinate that is not finite
  std::vector<Pair> pairs_;
};

}  // namespace platform
