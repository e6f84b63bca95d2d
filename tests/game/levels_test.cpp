// The shipped levels as a person would meet them: everything on a phone
// screen, every target within its limb's reach, start positions away from the
// targets (except fixed handles, whose zone holds them from the start), a
// different pose per level, and a run of levels that gets harder.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "common/harness.h"
#include "game/score_checker.h"
#include "platform/core/camera.h"
#include "platform/ik/two_bone_ik.h"
#include "platform/physics/collider.h"

using game::ScoreChecker;
using platform::Vec3;

namespace {

struct Zone {
  std::string handle;
  Vec3 position;
};

class LevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    list = platform::SceneList::Load(testing_support::AssetPath("scenes/scenes.json"), error);
    ASSERT_EQ(error, "");
    ASSERT_GE(list.size(), 4u);
    engine.engine().SetSceneList(list);
  }

  /// Loads a level and runs its first frames; returns its zones.
  std::vector<Zone> Play(int buildIndex) {
    EXPECT_EQ(engine.engine().LoadSceneNow(buildIndex), "");
    engine.Step(3);
    std::vector<Zone> zones;
    for (platform::Behaviour* b : engine.engine().activeScene()->behaviours())
      if (auto* z = dynamic_cast<ScoreChecker*>(b); z && z->handle())
        zones.push_back({z->handle()->gameObject().name(), z->transform().position()});
    return zones;
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (platform::Behaviour* b : engine.engine().activeScene()->behaviours())
      if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
    return out;
  }

  testing_support::TestEngine engine;
  platform::SceneList list;
};

bool OnScreen(Vec3 world) {
  Vec3 s = platform::Camera::Main()->WorldToScreenPoint(world);
  platform::Vec2 size = platform::Engine::Current().screenSize;
  return s.x > 20 && s.x < size.x - 20 && s.y > 20 && s.y < size.y - 20 && s.z > 0;
}

TEST_F(LevelsTest, EveryLevelIsOnScreenReachableAndStartsAwayFromItsTargets) {
  for (int level = 1; level < int(list.size()); ++level) {
    SCOPED_TRACE(list.NameOf(level));
    std::vector<Zone> zones = Play(level);
    ASSERT_EQ(zones.size(), 4u);
    int fixed = 0;
    for (ScoreChecker* z : All<ScoreChecker>()) {
      game::ObjectDragger& handle = *z->handle();
      SCOPED_TRACE(handle.gameObject().name());
      EXPECT_TRUE(OnScreen(z->transform().position()));
      // A fixed handle is held by its zone from the start; the others begin away from theirs.
      EXPECT_EQ(z->inside(), handle._fixed);
      fixed += handle._fixed;
      bool limbFound = false;
      for (platform::TwoBoneIK* ik : All<platform::TwoBoneIK>()) {
        if (ik->target.Get() != &handle.transform()) continue;
        limbFound = true;
        float reach = glm::distance(ik->root->position(), ik->middle->position()) +
                      glm::distance(ik->middle->position(), ik->end->position());
        // Movable targets leave the limb some bend; a fixed one may hold it straight.
        EXPECT_LE(glm::distance(ik->root->position(), z->transform().position()),
                  handle._fixed ? reach + 1e-3f : reach * 0.95f);
        for (platform::Transform* bone : {ik->root.Get(), ik->middle.Get(), ik->end.Get()})
          EXPECT_TRUE(OnScreen(bone->position())) << bone->gameObject().name();
      }
      EXPECT_TRUE(limbFound);
    }
    EXPECT_EQ(ScoreChecker::numberOfTriggered, fixed);
  }
}

// Two levels have nearly the same pose when fewer than two of their zones
// lie more than this apart, measured from the character's own place.
constexpr float kSamePose = 0.4f;

TEST_F(LevelsTest, NoTwoLevelsHaveNearlyTheSamePose) {
  std::vector<std::vector<Zone>> poses;
  for (int level = 1; level < int(list.size()); ++level) {
    std::vector<Zone> zones = Play(level);
    for (ScoreChecker* z : All<ScoreChecker>()) {
      platform::Transform* character = &z->handle()->transform();
      while (character->parent()) character = character->parent();
      for (Zone& zone : zones)
        if (zone.handle == z->handle()->gameObject().name()) zone.position -= character->position();
    }
    poses.push_back(zones);
  }
  for (size_t a = 0; a < poses.size(); ++a)
    for (size_t b = a + 1; b < poses.size(); ++b) {
      int moved = 0;
      for (const Zone& za : poses[a])
        for (const Zone& zb : poses[b])
          if (za.handle == zb.handle && glm::distance(za.position, zb.position) > kSamePose) ++moved;
      EXPECT_GE(moved, 2) << list.NameOf(int(a) + 1) << " and " << list.NameOf(int(b) + 1)
                          << " have nearly the same target pose";
    }
}

TEST_F(LevelsTest, TheLevelsGetHarderAndEachHasItsOwnBackground) {
  float previousRadius = 1e9f;
  int levelsWithFixed = 0, firstFixed = 0;
  std::vector<nlohmann::json> backgrounds;
  for (int level = 1; level < int(list.size()); ++level) {
    SCOPED_TRACE(list.NameOf(level));
    Play(level);
    float radius = 0;
    bool fixed = false;
    for (ScoreChecker* z : All<ScoreChecker>()) {
      radius = std::max(radius, z->GetComponent<platform::SphereCollider>()->radius);
      fixed |= z->handle()->_fixed;
    }
    // Zones never grow along the play order; fixed handles come later.
    EXPECT_LE(radius, previousRadius);
    previousRadius = radius;
    if (fixed && !levelsWithFixed++) firstFixed = level;
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(list.PathOf(level)));
    for (const auto& object : doc["objects"])
      if (object.value("name", "") == "Background")
        for (const auto& component : object["components"])
          if (component["type"] == "MeshRenderer") backgrounds.push_back(component["color"]);
  }
  EXPECT_GE(levelsWithFixed, 2);
  EXPECT_GT(firstFixed, int(list.size()) / 2);
  ASSERT_EQ(backgrounds.size(), list.size() - 1);
  for (size_t a = 0; a < backgrounds.size(); ++a)
    for (size_t b = a + 1; b < backgrounds.size(); ++b)
      EXPECT_NE(backgrounds[a], backgrounds[b]) << list.NameOf(int(a) + 1) << " and " << list.NameOf(int(b) + 1);
}

}  // namespace
