#include "platform/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// The axis along which the box centres are spread widest.
int SweepAxis(std::span<const BroadPhaseBox> boxes) {
  Vec3 lo(INFINITY), hi(-INFINITY);
  for (const BroadPhaseBox& b : boxes) {
    lo = glm::min(lo, b.bounds.center);
    hi = glm::max(hi, b.bounds.center);
  }
  Vec3 spread = hi - lo;
  if (spread.x >= spread.y && spread.x >= spread.z) return 0;
  return spread.y >= spread.z ? 1 : 2;
}

}  // namespace

bool BroadPhase::Interval::Set(const BroadPhaseBox& b, uint32_t index, int axis) {
  for (int k = 0; k < 3; ++k) {
    const float c = b.bounds.center[(axis + k) % 3];
    const float e = std::abs(b.bounds.extents[(axis + k) % 3]);
    // Intersects compares |c1 - c2| with e1 + e2 while the sweep compares
    // ends c - e and c + e; each rounds differently by a few units in the
    // last place of the larger operand, which this allowance covers many times.
    const float allowance = (std::abs(c) + e) * 1e-6f + 1e-30f;
    lo[k] = c - e - allowance;
    hi[k] = c + e + allowance;
  }
  box = index;
  trigger = b.trigger;
  // Across the sweep, ends that are not finite only fail to rule a pair out.
  return std::isfinite(lo[0]) && std::isfinite(hi[0]);
}

bool BroadPhase::Interval::ApartAcross(const Interval& other) const {
  return other.lo[1] > hi[1] || lo[1] > other.hi[1] || other.lo[2] > hi[2] || lo[2] > other.hi[2];
}

bool BroadPhase::Resweep(std::span<const BroadPhaseBox> boxes, int axis) {
  // Last step's order serves when the same boxes, all finite, are swept
  // along the same axis.
  if (axis != axis_ || sweep_.size() != boxes.size() || !unsorted_.empty()) return false;
  for (Interval& s : sweep_)
    if (!s.Set(boxes[s.box], s.box, axis)) return false;
  // Boxes move little between steps, so an insertion sort has little to do;
  // past four moves a box the order is too far off and a full sort is cheaper.
  const size_t budget = 4 * sweep_.size();
  size_t moves = 0;
  for (size_t i = 1; i < sweep_.size(); ++i) {
    const Interval x = sweep_[i];
    size_t j = i;
    for (; j > 0 && x.lo[0] < sweep_[j - 1].lo[0]; --j) sweep_[j] = sweep_[j - 1];
    sweep_[j] = x;
    moves += i - j;
    if (moves > budget) {
      std::sort(sweep_.begin(), sweep_.end(), ByLow);
      return true;
    }
  }
  return true;
}

const std::vector<BroadPhase::Pair>& BroadPhase::Find(std::span<const BroadPhaseBox> boxes) {
  pairs_.clear();
  const int axis = SweepAxis(boxes);
  if (!Resweep(boxes, axis)) {
    axis_ = axis;
    sweep_.clear();
    unsorted_.clear();
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      Interval s;
      if (s.Set(boxes[i], i, axis))
        sweep_.push_back(s);
      else
        unsorted_.push_back(i);
    }
    std::sort(sweep_.begin(), sweep_.end(), ByLow);
  }

  auto consider = [&](uint32_t a, uint32_t b) {
    if (boxes[a].bounds.Intersects(boxes[b].bounds)) pairs_.emplace_back(std::min(a, b), std::max(a, b));
  };
  for (size_t i = 0; i < sweep_.size(); ++i) {
    const Interval& p = sweep_[i];
    for (size_t j = i + 1; j < sweep_.size() && sweep_[j].lo[0] <= p.hi[0]; ++j) {
      const Interval& q = sweep_[j];
      if ((p.trigger || q.trigger) && !p.ApartAcross(q)) consider(p.box, q.box);
    }
  }
  // Not finite: Intersects decides each pair as it would in the full loop.
  for (size_t k = 0; k < unsorted_.size(); ++k) {
    const uint32_t a = unsorted_[k];
    for (const Interval& s : sweep_)
      if (boxes[a].trigger || s.trigger) consider(a, s.box);
    for (size_t m = k + 1; m < unsorted_.size(); ++m)
      if (boxes[a].trigger || boxes[unsorted_[m]].trigger) consider(a, unsorted_[m]);
  }
  std::sort(pairs_.begin(), pairs_.end());
  return pairs_;
}

}  // namespace platform
