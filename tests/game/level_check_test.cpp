// The level rules checked at load: a shipped level passes; a variant of it
// that breaks one rule is refused with one line naming the file, the object
// and the problem.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "common/harness.h"
#include "game/level_check.h"

namespace {

using testing_support::AssetPath;

/// The level template with `overrides` merged into its character's overrides.
std::filesystem::path Variant(const testing_support::TempDir& dir, const nlohmann::json& overrides) {
  nlohmann::json level = nlohmann::json::parse(std::ifstream(AssetPath("templates/level.json")));
  for (auto& object : level["objects"]) {
    // Objects written out in the level itself have no prefab path to correct and are kept as they
    // are.
    if (!object.contains("prefab")) continue;
    std::string prefab = object["prefab"];
    // Prefab paths are relative to the templates folder, but the variant is written to a temporary
    // one, so they are made absolute or they would not resolve from there.
    object["prefab"] = std::filesystem::absolute(AssetPath("templates") / prefab).string();
    // A merge patch joins objects key by key but replaces arrays whole, so a position in the
    // overrides must list all its coordinates. A null value would remove the key.
    if (prefab.ends_with("character.json")) object["overrides"].merge_patch(overrides);
  }
  std::filesystem::path file = dir / "variant.json";
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the caller loads it.
  std::ofstream(file) << level.dump(2);
  return file;
}

// An engine that checks the level rules, as the game's engine does.
struct CheckingEngine : testing_support::TestEngine {
  // The check is added on construction, so it is in place before a scene is loaded through this
  // engine.
  CheckingEngine() { engine().AddSceneCheck(&game::CheckLevel); }
};

// Loads the file as the only scene of a fresh engine. An empty result means that it was accepted;
// otherwise the text is the refusal.
std::string LoadError(const std::filesystem::path& file) {
  CheckingEngine engine;
  engine.engine().SetSceneList(platform::SceneList({file}));
  return engine.engine().LoadSceneNow(0);
}

TEST(LevelCheck, TheShippedLevelsKeepTheRules) {
  std::string error;
  platform::SceneList list = platform::SceneList::Load(AssetPath("scenes/scenes.json"), error);
  ASSERT_EQ(error, "");
  CheckingEngine engine;
  EXPECT_EQ(list.Validate(), "");
}

TEST(LevelCheck, ABrokenRuleIsRefusedWithOneLineNamingTheFileTheObjectAndTheProblem) {
  // A patch that can be put under any handle to make its dragger fixed.
  const nlohmann::json kFixed = {{"components", {{"ObjectDragger", {{"_fixed", true}}}}}};
  // Each case breaks one rule through the character's overrides. The expected text leaves out the
  // file path, which differs on every run and is put in front when comparing.
  const struct {
    const char* what;
    nlohmann::json overrides;
    std::string expected;
  } cases[] = {
      {"a zone switched off",
       {{"Handles/Foot_R/Zone", {{"active", false}}}},
       ": the level has 3 target zones (active objects with a ScoreChecker); it needs at least 4"},
      {"a fifth handle without a zone",
       {{"Handles",
         {{"add_children",
           {{{"name", "Extra"}, {"components", {{{"type", "SphereCollider"}}, {{"type", "ObjectDragger"}}}}}}}}}},
       ": 'Character/Handles/Extra': the handle has no target zone"},
      {"a zone beyond its limb's volume",
       {{"Handles/Hand_L/Zone", {{"position", {0.95, 2.8, 0}}}}},
       ": 'Character/Handles/Hand_L/Zone': the target zone at (1.90, 3.60, 0.00) lies outside the limit volume "
       "'Character/Constraints/Arm_L' of its handle 'Character/Handles/Hand_L'"},
      {"a fixed handle away from its zone",
       {{"Handles/Foot_R", kFixed}},
       ": 'Character/Handles/Foot_R': the handle is fixed at (-0.35, -1.25, 0.00) but outside its target zone "
       "'Character/Handles/Foot_R/Zone'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folder, which must stay alive until the load below has read the file.
    testing_support::TempDir dir;
    std::filesystem::path file = Variant(dir, c.overrides);
    std::string error = LoadError(file);
    // Searching backwards from position 0 can only match at the start, so this tests a prefix: the
    // message may go on after the expected text, but not on a new line.
    EXPECT_EQ(error.rfind(file.string() + c.expected, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(LevelCheck, AFixedHandleInsideItsZoneAndAZoneOnItsVolumesFacePass) {
  testing_support::TempDir dir;
  // Foot_R's volume spans x from -1.5 to 0.1; its zone sits on the left face.
  std::filesystem::path file =
      Variant(dir, {{"Handles/Foot_R", {{"components", {{"ObjectDragger", {{"_fixed", true}}}}}}},
                    {"Handles/Foot_R/Zone", {{"position", {0, 0, 0}}}},
                    {"Handles/Foot_L/Zone", {{"position", {1.15, 0.3, 0}}}}});
  // Limits count as inside. A strict comparison would refuse a zone lying exactly on a face of its
  // volume.
  EXPECT_EQ(LoadError(file), "");
}

// The minimum of four zones applies only to levels, or a scene such as this one could not be
// loaded at all.
TEST(LevelCheck, ASceneWithoutHandlesOrZonesIsNoLevel) { EXPECT_EQ(LoadError(AssetPath("scenes/boot.json")), ""); }

}  // namespace
