// posegame --edit with a script, headless: the session runs its commands on
// the level and exits 0, or stops at a failed command with status 1 and a
// line naming the script line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_app.h"
#include "common/harness.h"
#include "editor/level_file.h"

namespace {

// Runs a whole GameApp in edit mode on a private copy of a level, and judges it by exit status,
// log and the text of the level file. The fixture writes the copy, Run puts the script beside it
// and takes the app through Init and its loop, and the tests compare the file's text before and
// after.
std::string Read(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

struct EditSessionRun : ::testing::Test {
  // Prefab paths in the level are relative to the scenes folder. The copy lives in a temporary
  // folder, so they are made absolute or they would no longer resolve.
  EditSessionRun() {
    std::string error;
    editor::Json doc = *editor::ReadJsonFile(testing_support::AssetPath("scenes/level2.json"), error);
    for (editor::Json& object : doc["objects"])
      if (object.contains("prefab"))
        object["prefab"] =
            std::filesystem::absolute(testing_support::AssetPath("scenes") / object["prefab"].get<std::string>())
                .string();
    std::ofstream(level) << editor::FormatJson(doc);
  }
  int Run(const std::string& script) {
    std::ofstream(dir / "session.edit") << script;
    app::Options o;
    o.headless = true;
    o.fixedDt = 1.0f / 60;
    o.seed = 1;
    o.dataDir = dir / "data";
    o.edit = level;
    o.editScript = dir / "session.edit";
    app::GameApp game(o);
    if (std::string error = game.Init(); !error.empty()) {
      ADD_FAILURE() << error;
      // Differs from the 0 and 1 the tests expect, so a failed Init cannot pass for either.
      return -1;
    }
    return game.Run();
  }
  // Declared before level, whose initialiser uses it.
  testing_support::TempDir dir;
  std::filesystem::path level = dir / "level2.json";
  platform::LogCapture log;
};

TEST_F(EditSessionRun, AScriptPosesTestsAndSavesTheLevelThenTheProgramExits) {
  const std::string before = Read(level);
  EXPECT_EQ(Run("drag Hand_L 1.2 2.3\ntarget\ntest\nsave\n"), 0);
  EXPECT_NE(Read(level), before);
  EXPECT_TRUE(log.Contains("editor: test passed: the level was completed"));
  EXPECT_FALSE(std::filesystem::exists(dir / ".level2.editing.json"));
}

TEST_F(EditSessionRun, AFailedCommandEndsTheSessionWithALineNamingTheScriptLine) {
  const std::string before = Read(level);
  EXPECT_EQ(Run("target\nselect Elbow_L\nsave\n"), 1);
  EXPECT_TRUE(log.Contains((dir / "session.edit").string() + ":2: select: the level has no handle 'Elbow_L'"));
  EXPECT_EQ(Read(level), before);
}

}  // namespace
