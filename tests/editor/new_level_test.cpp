// --new-level: a level from the template, beside the levels of a scene list
// and appended to it; bad names and existing levels change nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/harness.h"
#include "editor/level_file.h"
#include "editor/new_level.h"
#include "game/level_check.h"
#include "platform/core/scene_loader.h"

namespace {

// Tests editor::NewLevel on a scene list of two names in a temporary folder. The fixture writes a
// fresh list for each test, which then calls NewLevel with the list, the template and a name; an
// empty string returned means success, other text is the reason for a refusal. The first test
// loads the new file into a real scene, the second compares the list's text before and after each
// refusal.
std::string Read(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

struct NewLevelTest : ::testing::Test {
  NewLevelTest() {
    std::filesystem::create_directories(dir / "scenes");
    // Only the names exist: no boot.json or level1.json is written, so the "level1" case has to be
    // refused from the list, not from a file on disk.
    std::ofstream(list) << R"({ "scenes": ["boot.json", "level1.json"] })";
  }
  testing_support::TempDir dir;
  // Initialised from dir, so it must stay declared after it.
  std::filesystem::path list = dir / "scenes" / "scenes.json";
  std::filesystem::path templateFile = std::filesystem::absolute(testing_support::AssetPath("templates/level.json"));
};

TEST_F(NewLevelTest, MakesAPlayableLevelFromTheTemplateAndAppendsItToTheList) {
  ASSERT_EQ(editor::NewLevel(list, templateFile, "level2"), "");
  std::string error;
  std::optional<editor::Json> scenes = editor::ReadJsonFile(list, error);
  ASSERT_TRUE(scenes) << error;
  EXPECT_EQ((*scenes)["scenes"], editor::Json::parse(R"(["boot.json", "level1.json", "level2.json"])"));

  testing_support::TestEngine engine;
  platform::Scene scene(engine.engine(), "level2", 2);
  ASSERT_EQ(platform::SceneLoader(scene).LoadFile(dir / "scenes" / "level2.json"), "");
  EXPECT_EQ(game::CheckLevel(scene), "");
}

TEST_F(NewLevelTest, ABadNameOrAnExistingLevelIsRefusedAndNothingChanges) {
  std::ofstream(dir / "scenes" / "taken.json") << "{}";
  const std::string before = Read(list);
  const struct {
    std::string name, expected;
  } cases[] = {
      {"../escape", "level name '../escape' must be letters, digits, '_' or '-' (up to 64)"},
      {"", "level name '' must be"},
      {"level1", "already lists level1.json"},
      {"taken", "taken.json already exists"},
  };
  for (const auto& c : cases) {
    std::string error = editor::NewLevel(list, templateFile, c.name);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(Read(list), before);
  }
  // Joined to the scenes folder, "../escape" would land here, one folder up.
  EXPECT_FALSE(std::filesystem::exists(dir / "escape.json"));
}

}  // namespace
