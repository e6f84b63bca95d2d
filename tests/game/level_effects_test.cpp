// The level-complete show: the outline's pulse, and what FinishDraw does to
// the outlined figure, the background and the fireworks.
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "game/outline_disabler.h"
#include "game/ui_manager.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/outline.h"
#include "platform/graphics/particle_system.h"

using game::UIManager;

namespace {

// Builds one small scene with an outlined figure, a coloured background and inactive fireworks,
// and watches it frame by frame. Before completion only the outline's alpha moves, at a pace set
// by the one parameter. Setting the static UIManager::currentState to LevelComplete and stepping
// the engine starts the closing show. That state outlives a test, so Load resets it before the
// scene is read.
std::string Show(float lerpSpeed) {
  return R"(
    {"name": "GameManager", "components": [{"type": "UIManager", "draggableCirclesParent": "Circles"}]},
    {"name": "Circles"},
    {"name": "Figure", "components": [{"type": "OutlineDisabler", "_lerpSpeed": )" +
         std::to_string(lerpSpeed) + R"(}],
     "children": [{"name": "Body", "components": [{"type": "Outline"}, {"type": "MeshFilter", "shape": "sphere"},
                                                  {"type": "MeshRenderer"}]}]},
    {"name": "Background", "components": [{"type": "MeshFilter", "shape": "quad"},
       {"type": "MeshRenderer", "look": "background", "color": [0.2, 0.4, 0.8]}, {"type": "BgFiller"}]},
    {"name": "Fireworks", "components": [{"type": "FireWorkerEnabler"}], "children": [
       {"name": "A", "active": false, "components": [{"type": "ParticleSystem"}]},
       {"name": "B", "active": false, "children": [{"name": "Inner", "active": false}]}]})";
}

struct LevelEffectsTest : ::testing::Test {
  void Load(float lerpSpeed) {
    // Without this, a test that runs after a completed level would start its show at once and lose
    // the figure.
    UIManager::currentState = UIManager::GameState::None;
    f.Load(Show(lerpSpeed));
    ASSERT_EQ(f.error, "");
    f.engine.Step();
  }
  // Looks the figure up on each call, so it is of use only until completion removes the figure.
  platform::Color OutlineColor() { return f.Get<platform::Outline>("Figure/Body").outlineColor; }
  platform::Color Background() { return f.Get<platform::MeshRenderer>("Background").material().color; }

  testing_support::LevelFixture f;
};

TEST_F(LevelEffectsTest, WithoutSpeedTheOutlineStaysWhiteAtTheTopAlpha) {
  Load(0);
  for (int frame = 0; frame < 600; ++frame) {
    // An assertion rather than an expectation, so a wrong colour stops at its first frame and does
    // not report hundreds more.
    ASSERT_EQ(OutlineColor(), platform::Color(1, 1, 1, 0.3f)) << "frame " << frame;
    f.engine.Step();
  }
}

TEST_F(LevelEffectsTest, TheOutlineFallsToAboutATenthAndRisesBackToTheTop) {
  // 5 / 50 = 0.1 alpha per second: two seconds down, two seconds up.
  Load(5);
  std::vector<float> alphas;
  // Six seconds at 60 frames each, enough for the full four-second cycle and part of the next
  // fall.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    const platform::Color c = OutlineColor();
    ASSERT_EQ(platform::Vec3(c.r, c.g, c.b), platform::Vec3(1));
    // Stored before stepping, so the first entry is the alpha right after loading, and an index
    // divided by 60 is a time in seconds.
    alphas.push_back(c.a);
    f.engine.Step();
  }
  EXPECT_FLOAT_EQ(alphas.front(), 0.3f);
  const auto bottom = std::min_element(alphas.begin(), alphas.end());
  // One frame changes the alpha by 0.1 / 60, about 0.0017, so 0.002 lets it pass the limit by one
  // step but not by two.
  EXPECT_LT(*bottom, 0.1f + 0.002f);
  EXPECT_GT(*bottom, 0.1f - 0.002f);
  EXPECT_NEAR((bottom - alphas.begin()) / 60.0, 2.0, 0.05);
  // Down, one still frame, then up from just below the bottom to the top
  // again, where the next fall starts from exactly the top alpha.
  EXPECT_TRUE(std::is_sorted(alphas.begin(), bottom, std::greater<float>()));
  // The order check above also accepts equal neighbours, so the still frame needs a check of its
  // own.
  EXPECT_EQ(*(bottom - 1), *(bottom - 2));
  EXPECT_GE(*(bottom - 1), 0.1f);
  // An exact float comparison, which succeeds only if the rise ends on the top value itself and
  // not merely near it. The search begins at the lowest point so that it cannot match the first
  // frame.
  const auto top = std::find(bottom, alphas.end(), 0.3f);
  ASSERT_NE(top, alphas.end());
  EXPECT_TRUE(std::is_sorted(bottom, top));
  EXPECT_NEAR((top - bottom) / 60.0, 2.0, 0.05);
  EXPECT_LE(*std::max_element(alphas.begin(), alphas.end()), 0.3f);
}

TEST_F(LevelEffectsTest, FinishDrawRemovesTheFigureWhitensTheBackgroundAndLightsTheFireworks) {
  Load(5);
  f.engine.StepSeconds(1);
  // Until the pose is complete the background keeps the level's colour.
  EXPECT_EQ(Background(), platform::Color(0.2f, 0.4f, 0.8f, 1));
  EXPECT_FALSE(f.Find("Fireworks/A").activeSelf());

  // The state is set directly, so no pose has to be completed, and a single frame must then be
  // enough to remove the figure and activate the fireworks.
  UIManager::currentState = UIManager::GameState::LevelComplete;
  f.engine.Step();
  EXPECT_EQ(f.e().activeScene()->Find("Figure"), nullptr);
  EXPECT_EQ(f.e().activeScene()->Find("Figure/Body"), nullptr);
  EXPECT_TRUE(f.Find("Fireworks/A").activeSelf());
  EXPECT_TRUE(f.Find("Fireworks/B").activeSelf());
  EXPECT_FALSE(f.Find("Fireworks/B/Inner").activeSelf());  // direct children only

  f.engine.StepSeconds(0.2f);
  const platform::Color half = Background();
  // Red has the furthest to go, from 0.2 to 1, so it shows most clearly that the fade is under way
  // and not a jump.
  EXPECT_GT(half.r, 0.2f);
  EXPECT_LT(half.r, 1.0f);
  f.engine.StepSeconds(0.3f);
  // About half a second after completion the colour must be exactly white, so the fade has to end
  // on its target.
  EXPECT_EQ(Background(), platform::Color(1, 1, 1, 1));
  // Live particles show that activating the object also set its system emitting.
  EXPECT_GT(f.Get<platform::ParticleSystem>("Fireworks/A").liveCount(), 0u);
}

}  // namespace
