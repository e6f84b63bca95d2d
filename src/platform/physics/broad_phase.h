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
  struct Interval {
    float lo, hi;  // on the sweep axis, widened by the rounding allowance
    uint32_t box;
  };
  std::vector<Interval> sweep_;
  std::vector<uint32_t> unsorted_;  // boxes with a coordinate that is not finite
  std::vector<Pair> pairs_;
};

}  // namespace platform
