// The broad phase against the full pair loop on a table of layouts: every
// pair of boxes that meet, with a trigger among them, in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/broad_phase.h"

using namespace platform;

namespace {

std::vector<BroadPhase::Pair> AllPairs(const std::vector<BroadPhaseBox>& boxes) {
  std::vector<BroadPhase::Pair> pairs;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    for (uint32_t j = i + 1; j < boxes.size(); ++j)
      if ((boxes[i].trigger || boxes[j].trigger) && boxes[i].bounds.Intersects(boxes[j].bounds))
        pairs.emplace_back(i, j);
  return pairs;
}

BroadPhaseBox Box(Vec3 center, Vec3 extents, bool trigger = true) { return {{center, extents}, trigger}; }

struct Layout {
  std::string name;
  std::vector<BroadPhaseBox> boxes;
  size_t expectedPairs;  // a hand count, so that an empty answer cannot pass by agreeing with a broken loop
};

std::vector<Layout> Layouts() {
  std::vector<Layout> layouts;
  layouts.push_back({"empty", {}, 0});
  layouts.push_back({"one", {Box({0, 0, 0}, {1, 1, 1})}, 0});
  // Faces and corners that touch exactly count, on the sweep axis and
  // across it; a gap of one step of the float grid does not.
  layouts.push_back({"touching edges",
                     {Box({0, 0, 0}, {1, 1, 1}), Box({2, 0, 0}, {1, 1, 1}), Box({4, 0.5f, 0}, {1, 1, 1}),
                      Box({0, 2, 0}, {1, 1, 1}), Box({std::nextafter(5.0f, 6.0f) + 1, 0, 0}, {1, 1, 1})},
                     4});
  layouts.push_back({"touching far from the origin",
                     {Box({1e5f + 0.1f, 0, 0}, {0.1f, 1, 1}), Box({1e5f + 0.3f, 0, 0}, {0.1f, 1, 1}),
                      Box({-3e4f, 7, 0}, {0.25f, 1, 1}), Box({-3e4f + 0.5f, 7, 0}, {0.25f, 1, 1})},
                     2});
  layouts.push_back(
      {"nested", {Box({0, 0, 0}, {10, 10, 10}), Box({1, 1, 1}, {1, 1, 1}), Box({1, 1, 1}, {0.1f, 0.1f, 0.1f})}, 3});
  {
    Layout spot{"many on one spot", {}, 40 * 39 / 2};
    for (int i = 0; i < 40; ++i) spot.boxes.push_back(Box({3, 3, 3}, {0.5f, 0.5f, 0.5f}));
    layouts.push_back(spot);
  }
  // Boxes in a line that share the sweep axis but not the others: only
  // the other axes keep them apart.
  {
    Layout column{"column across the sweep axis", {}, 11};
    for (int i = 0; i < 10; ++i) column.boxes.push_back(Box({0, float(i) * 2, 0}, {5, 1, 1}));
    for (int i = 0; i < 3; ++i) column.boxes.push_back(Box({float(i) * 40 - 40, 0, 0}, {1, 1, 1}, false));
    layouts.push_back(column);
  }
  layouts.push_back({"solids meet only triggers",
                     {Box({0, 0, 0}, {1, 1, 1}, false), Box({0.5f, 0, 0}, {1, 1, 1}, false), Box({1, 0, 0}, {1, 1, 1})},
                     2});
  layouts.push_back({"zero size and not finite",
                     {Box({0, 0, 0}, {0, 0, 0}), Box({0, 0, 0}, {0, 0, 0}), Box({INFINITY, 0, 0}, {1, 1, 1}),
                      Box({0, 0, 0}, {INFINITY, 1, 1}), Box({NAN, 0, 0}, {1, 1, 1}), Box({0, 0, 0}, {1, 1, 1})},
                     7});
  // After the layout above, as many boxes as it had finite ones.
  // Negative extents shrink what a box reaches, as Intersects reads them.
  layouts.push_back({"negative extents",
                     {Box({0, 0, 0}, {-1, -1, -1}), Box({1.5f, 0, 0}, {3, 3, 3}), Box({-2.5f, 0, 0}, {-0.5f, 1, 1})},
                     1});
  return layouts;
}

// One broad phase over the table forwards and back, so that each layout
// also follows another of a different size.
TEST(BroadPhase, AgreesWithAllPairsOnEveryLayout) {
  BroadPhase broad;
  auto layouts = Layouts();
  for (int pass = 0; pass < 2; ++pass) {
    for (const Layout& layout : layouts) {
      SCOPED_TRACE(layout.name);
      const auto expected = AllPairs(layout.boxes);
      EXPECT_EQ(expected.size(), layout.expectedPairs);
      EXPECT_EQ(broad.Find(layout.boxes), expected);
    }
    std::reverse(layouts.begin(), layouts.end());
  }
}

// Characters in a grid, each a cluster of triggers and solids, drifting
// across one another over many steps so that boxes change their order on
// the sweep axis, fast at first (past the insertion sort's budget), then slowly.
TEST(BroadPhase, AgreesWithAllPairsWhileBoxesMoveAcrossEachOther) {
  std::mt19937 rng(3);
  auto jitter = [&](float r) { return std::uniform_real_distribution<float>(-r, r)(rng); };
  std::vector<BroadPhaseBox> boxes;
  std::vector<Vec3> velocity;
  for (int c = 0; c < 60; ++c)
    for (int k = 0; k < 6; ++k) {
      Vec3 at(float(c % 10) * 3, float(c / 10) * 4, 0);
      boxes.push_back(Box(at + Vec3(jitter(1), jitter(1.5f), jitter(0.2f)), Vec3(0.2f + jitter(0.1f)), k % 2 == 0));
      velocity.emplace_back(jitter(0.3f), jitter(0.3f), jitter(0.05f));
    }
  BroadPhase broad;
  size_t seen = 0;
  for (int step = 0; step < 200; ++step) {
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i].bounds.center += velocity[i] * (step < 100 ? 1.0f : 0.2f);
    const auto expected = AllPairs(boxes);
    ASSERT_EQ(broad.Find(boxes), expected) << "step " << step;
    seen += expected.size();
  }
  EXPECT_GT(seen, 200u);  // the layout did make pairs
}

}  // namespace
