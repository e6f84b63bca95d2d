// The injection sample: both players move from the keys through injected
// collaborators only, and the Get field finds the rigid body.
#include <gtest/gtest.h>

#include "sample_scene.h"
#include "samples/di/input_system.h"
#include "samples/di/player_single.h"

using platform::Key;
using platform::Vec3;

namespace {

constexpr int kFrames = 30;  // half a second at 60 frames per second

struct KeysCase {
  const char* name;
  std::vector<Key> keys;
  Vec3 perSecond;
  friend void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }
};

class DiSample : public ::testing::TestWithParam<KeysCase> {};

TEST_P(DiSample, BothPlayersMoveOneUnitPerSecondByTheHeldKeys) {
  samples_test::SampleScene s("di");
  Vec3 player = s.PositionOf("Player"), single = s.PositionOf("PlayerSingle"), body = s.PositionOf("Body");
  s.t.HoldKeys(GetParam().keys, kFrames);
  Vec3 expected = GetParam().perSecond * (kFrames / 60.0f);
  for (auto [path, start] : {std::pair{"Player", player}, std::pair{"PlayerSingle", single}}) {
    Vec3 moved = s.PositionOf(path) - start;
    EXPECT_NEAR(moved.x, expected.x, 1e-4) << path;
    EXPECT_NEAR(moved.y, expected.y, 1e-4) << path;
    EXPECT_NEAR(moved.z, 0, 1e-6) << path;
  }
  EXPECT_EQ(s.PositionOf("Body"), body);  // a kinematic body stays put
}

INSTANTIATE_TEST_SUITE_P(Keys, DiSample,
                         ::testing::Values(KeysCase{"W", {Key::W}, {0, 1, 0}}, KeysCase{"S", {Key::S}, {0, -1, 0}},
                                           KeysCase{"A", {Key::A}, {-1, 0, 0}}, KeysCase{"D", {Key::D}, {1, 0, 0}},
                                           KeysCase{"WandS", {Key::W, Key::S}, {0, 0, 0}},
                                           KeysCase{"WandSandD", {Key::W, Key::S, Key::D}, {1, 0, 0}},
                                           KeysCase{"WandD", {Key::W, Key::D}, {1, 1, 0}},
                                           KeysCase{"AandD", {Key::A, Key::D}, {0, 0, 0}},
                                           KeysCase{"OtherKeys", {Key::Space, Key::Up}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiSampleScene, InjectsTheServiceAndTheSingletonAndLogsTheRigidBodysObject) {
  samples_test::SampleScene s("di");
  EXPECT_EQ(s.t.log().CountContaining("Body"), 1);
  // The keyboard service sits with the container; the singleton is the
  // scene's one PlayerSingle.
  auto& list = framework::di::MonoDI::Instance()->toInject();
  int services = 0, singles = 0;
  for (auto& entry : list) {
    services += dynamic_cast<samples::di::InputSystem*>(entry.Get()) != nullptr;
    singles += dynamic_cast<samples::di::PlayerSingle*>(entry.Get()) != nullptr;
  }
  EXPECT_EQ(services, 1);
  EXPECT_EQ(singles, 1);
  // A few hundred frames of play: the players end up where the keys led.
  Vec3 player = s.PositionOf("Player");
  for (int i = 0; i < 5; ++i) {
    s.t.HoldKeys({Key::D}, 12);
    s.t.HoldKeys({Key::W}, 24);
    s.t.Step(20);
  }
  EXPECT_NEAR(s.PositionOf("Player").x - player.x, 1.0f, 1e-4);
  EXPECT_NEAR(s.PositionOf("Player").y - player.y, 2.0f, 1e-4);
  EXPECT_EQ(s.t.log().Count(platform::LogLevel::Error), 0);
}

}  // namespace
