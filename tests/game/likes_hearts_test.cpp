// The likes counter (its target, its steps, the label) and the heart's
// timeline with its spray of small hearts.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/heart_likes_animation.h"
#include "game/level_fixture.h"
#include "game/likes_counter.h"
#include "game/ui_manager.h"
#include "platform/core/scene_list.h"
#include "platform/ui/graphic.h"

using game::LikesCounter;
using game::UIManager;
using platform::Vec3;

namespace {

const char* kCard = R"(
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Likes", "components": [{"type": "RectTransform"}, {"type": "RichText", "text": "likes"},
                                     {"type": "LikesCounter"}]},
    {"name": "Spot", "components": [{"type": "RectTransform", "anchoredPosition": [100, 400]}]},
    {"name": "Group", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300]}], "children": [
      {"name": "Heart", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "heart", "color": [1, 1, 1, 0]},
         {"type": "HeartLikesAnimation", "fadingHeart": "Canvas/Small", "pointToMove": "Canvas/Spot"}],
       "children": [{"name": "Cover", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
    {"name": "Small", "active": false, "components": [{"type": "RectTransform"},
       {"type": "Image", "sprite": "small_heart"}, {"type": "UIHeartsFading"}]}]})";

struct LikesTest : ::testing::Test {
  void SetUp() override {
    UIManager::currentState = UIManager::GameState::None;
    LikesCounter::likesMultiplier = 1.25f;
    LikesCounter::sceneNumber = 0;
    // A build of a boot scene and one level, the level being played.
    f.e().SetSceneList(platform::SceneList({"boot.json", "level.json"}));
    f.Load(kCard);
    ASSERT_EQ(f.error, "");
    f.engine.Step();
  }
  LikesCounter& counter() { return f.Get<LikesCounter>("Canvas/Likes"); }
  std::string Label() { return f.Get<platform::RichText>("Canvas/Likes").text; }

  testing_support::LevelFixture f;
};

// Every target that 1150..1249 times the multiplier gives, rounded half to even.
std::set<int> Targets(double multiplier) {
  std::set<int> out;
  for (int k = 1150; k < 1250; ++k) out.insert(int(std::nearbyint(multiplier * k)));
  return out;
}

TEST_F(LikesTest, TheFirstCounterOfARunAimsAt2588To2810AndEachLaterOneHigher) {
  EXPECT_FLOAT_EQ(LikesCounter::likesMultiplier, 2.25f);
  EXPECT_EQ(LikesCounter::sceneNumber, 1);
  const std::set<int> first = Targets(2.25);
  EXPECT_EQ(*first.begin(), 2588);  // 2587.5 to the even neighbour
  EXPECT_EQ(*first.rbegin(), 2810);
  EXPECT_TRUE(first.count(counter().target()));

  // Many first counters: every target is one of the rounded products.
  platform::GameObject& likes = f.Find("Canvas/Likes");
  std::vector<platform::Ref<LikesCounter>> copies;
  for (int i = 0; i < 200; ++i) {
    LikesCounter::likesMultiplier = 1.25f;
    copies.emplace_back(f.e().Instantiate(likes, likes.transform().parent()).GetComponent<LikesCounter>());
    f.engine.Step();
    ASSERT_TRUE(first.count(copies.back()->target())) << copies.back()->target();
  }
  // A second counter in the same run scales by 3.25.
  platform::GameObject& next = f.e().Instantiate(likes, likes.transform().parent());
  f.engine.Step();
  EXPECT_FLOAT_EQ(LikesCounter::likesMultiplier, 3.25f);
  EXPECT_TRUE(Targets(3.25).count(next.GetComponent<LikesCounter>()->target()));
}

TEST_F(LikesTest, TheLabelShowsZeroUntilTwoAndAHalfSecondsIntoCompletionThenRunsUpToItsTarget) {
  f.engine.StepSeconds(3);
  EXPECT_EQ(Label(), "0");
  UIManager::currentState = UIManager::GameState::LevelComplete;
  // The label is not touched while the counter waits.
  f.Get<platform::RichText>("Canvas/Likes").text = "untouched";
  f.engine.StepSeconds(2.5f);
  EXPECT_EQ(Label(), "untouched");
  f.engine.Step(2);
  int shown = std::stoi(Label());
  EXPECT_GE(shown, 27);
  std::set<int> steps;
  for (int frame = 0; frame < 200; ++frame) {
    const int before = counter().likes();
    f.engine.Step();
    if (counter().likes() != before) steps.insert(counter().likes() - before);
    ASSERT_EQ(Label(), std::to_string(counter().likes()));
  }
  ASSERT_FALSE(steps.empty());
  EXPECT_GE(*steps.begin(), 27);
  EXPECT_LE(*steps.rbegin(), 43);
  EXPECT_TRUE(counter().finished());
  // The last step is not cut, so the count ends within one step past the target.
  EXPECT_GE(counter().likes(), counter().target());
  EXPECT_LT(counter().likes(), counter().target() + 43);
}

TEST_F(LikesTest, TheHeartFliesGrowsPopsAndSendsTenSmallHeartsThatDriftUpAndFade) {
  platform::Transform& group = f.Find("Canvas/Group").transform();
  platform::Image& heart = f.Get<platform::Image>("Canvas/Group/Heart");
  const Vec3 start = group.position();
  const Vec3 spot = f.Find("Canvas/Spot").transform().position();
  auto smallHearts = [&] {
    std::vector<platform::Transform*> out;
    for (platform::Transform* c : group.children())
      if (c->gameObject().name() == "Small") out.push_back(c);
    return out;
  };

  f.engine.StepSeconds(1);  // nothing happens before completion
  EXPECT_EQ(group.position(), start);
  UIManager::currentState = UIManager::GameState::LevelComplete;
  const double t0 = f.e().time().time + testing_support::TestEngine::kFrame;
  // To the last frame at or before `t` seconds from the frame that sees the
  // completion.
  auto stepTo = [&](double t) {
    while (f.e().time().time + testing_support::TestEngine::kFrame <= t0 + t + 1e-4) f.engine.Step();
  };

  stepTo(1.64);
  EXPECT_EQ(group.position(), start);
  EXPECT_EQ(group.localScale(), Vec3(1));
  stepTo(1.70);
  EXPECT_NE(group.position(), start);
  EXPECT_GT(group.localScale().x, 1);
  stepTo(2.14);
  EXPECT_TRUE(f.Find("Canvas/Group/Heart/Cover").activeSelf());
  EXPECT_EQ(heart.color.a, 0);
  stepTo(2.17);
  EXPECT_FALSE(f.Find("Canvas/Group/Heart/Cover").activeSelf());
  EXPECT_GT(heart.color.a, 0);
  stepTo(2.41);
  EXPECT_NEAR(glm::distance(group.position(), spot), 0, 1e-3);
  EXPECT_EQ(group.localScale(), Vec3(1.5f));
  stepTo(2.49);
  EXPECT_TRUE(smallHearts().empty());
  stepTo(2.52);
  ASSERT_EQ(smallHearts().size(), 1u);
  const Vec3 born = smallHearts()[0]->position();
  EXPECT_NEAR(glm::distance(born, heart.transform().position()), 0, 1e-3);
  EXPECT_TRUE(smallHearts()[0]->gameObject().activeSelf());
  stepTo(2.92);
  EXPECT_NEAR(heart.color.a, 1, 1e-6);
  EXPECT_EQ(heart.transform().localScale(), Vec3(1));  // the shake is over
  stepTo(3.38);
  EXPECT_EQ(smallHearts().size(), 9u);
  stepTo(3.45);
  EXPECT_EQ(smallHearts().size(), 10u);

  stepTo(5.5);
  EXPECT_EQ(smallHearts().size(), 10u);
  // Each drifted (75..225, -200..150) canvas units (half a pixel each here).
  for (platform::Transform* h : smallHearts()) {
    EXPECT_EQ(h->gameObject().GetComponent<platform::Image>()->color.a, 0);
    const Vec3 d = (h->position() - born) / 0.5f;
    EXPECT_GE(d.y, 75 - 1e-2);
    EXPECT_LE(d.y, 225 + 1e-2);
    EXPECT_GE(d.x, -200 - 1e-2);
    EXPECT_LE(d.x, 150 + 1e-2);
  }
  EXPECT_FALSE(f.Find("Canvas/Small").activeSelf());  // the template stays as it was
}

}  // namespace
