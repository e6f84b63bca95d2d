// The signal sample: the input system fires only while something is held,
// and the players move from what they receive.
#include <gtest/gtest.h>

#include <vector>

#include "sample_scene.h"
#include "samples/signals/input_signal.h"

using platform::Key;
using platform::Vec3;
using samples::signals::InputSignalData;

namespace {

struct Fired {
  bool up, down, right, left;
  friend bool operator==(const Fired&, const Fired&) = default;
};

struct SignalsSample : ::testing::Test {
  void SetUp() override {
    s.Bus().Sub<InputSignalData>([this](InputSignalData d) {
      fired.push_back({d.IsUp, d.IsDown, d.IsRight, d.IsLeft});
    });
  }
  samples_test::SampleScene s{"signals"};
  std::vector<Fired> fired;
};

TEST_F(SignalsSample, FiresOnlyInFramesWithSomethingHeldAndCarriesTheDirectionKeys) {
  s.t.Step(10);
  EXPECT_TRUE(fired.empty());
  s.t.HoldKeys({Key::W, Key::D}, 3);
  EXPECT_EQ(fired, std::vector<Fired>(3, Fired{true, false, true, false}));
  fired.clear();
  s.t.HoldKeys({Key::Space}, 2);  // a key outside W, A, S, D: all four false
  EXPECT_EQ(fired, std::vector<Fired>(2, Fired{false, false, false, false}));
  fired.clear();
  s.t.Play({testing_support::script::Down({10, 10}, 2),  // a held mouse button counts too
            testing_support::script::Up({10, 10}, 3)});
  EXPECT_EQ(fired, std::vector<Fired>(2, Fired{false, false, false, false}));
}

TEST_F(SignalsSample, PlayersMoveByTheReceivedDirectionsAndOppositeKeysCancel) {
  Vec3 a = s.PositionOf("Player"), b = s.PositionOf("Player2");
  s.t.HoldKeys({Key::W, Key::S, Key::A}, 60);  // one second: up and down cancel
  s.t.HoldKeys({Key::S}, 30);
  for (auto [path, start] : {std::pair{"Player", a}, std::pair{"Player2", b}}) {
    Vec3 moved = s.PositionOf(path) - start;
    EXPECT_NEAR(moved.x, -1.0f, 1e-4) << path;
    EXPECT_NEAR(moved.y, -0.5f, 1e-4) << path;
  }
}

}  // namespace
