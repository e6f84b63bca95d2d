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

const std::vector<BroadPhase::Pair>& BroadPhase::Find(std::span<const BroadPhaseBox> boxes) {
  pairs_.clear();
  sweep_.clear();
  unsorted_.clear();
  const int axis = SweepAxis(boxes);
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    const float c = boxes[i].bounds.center[axis];
    const float e = boxes[i].bounds.extents[axis];
    // Intersects compares |c1 - c2| with e1 + e2 while the sweep compares
    // ends c - e and c + e; each rounds differently by a few units in the
    // last place of the larger operand, which this allowance covers many times.
    const float allowance = (std::abs(c) + std::abs(e)) * 1e-6f + 1e-30f;
    const float lo = c - e - allowance;
    const float hi = c + e + allowance;
    if (std::isfinite(lo) && std::isfinite(hi))
      sweep_.push_back({lo, hi, i});
    else
      unsorted_.push_back(i);
  }
  std::sort(sweep_.begin(), sweep_.end(), [](const Interval& a, const Interval& b) { return a.lo < b.lo; });

  auto consider = [&](uint32_t a, uint32_t b) {
    const BroadPhaseBox& p = boxes[a];
    const BroadPhaseBox& q = boxes[b];
    if ((p.trigger || q.trigger) && p.bounds.Intersects(q.bounds)) pairs_.emplace_back(std::min(a, b), std::max(a, b));
  };
  for (size_t i = 0; i < sweep_.size(); ++i)
    for (size_t j = i + 1; j < sweep_.size() && sweep_[j].lo <= sweep_[i].hi; ++j)
      consider(sweep_[i].box, sweep_[j].box);
  // Not finite: Intersects decides each pair as it would in the full loop.
  for (size_t k = 0; k < unsorted_.size(); ++k) {
    for (const Interval& s : sweep_) consider(unsorted_[k], s.box);
    for (size_t m = k + 1; m < unsorted_.size(); ++m) consider(unsorted_[k], unsorted_[m]);
  }
  std::sort(pairs_.begin(), pairs_.end());
  return pairs_;
}

}  // namespace platform
