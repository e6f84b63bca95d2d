// Editor scripts: a bad line is refused before anything runs, naming the
// file and the line.
#include <gtest/gtest.h>

#include <fstream>

#include "common/harness.h"
#include "editor/editor_script.h"

namespace {

TEST(EditorScript, ABadLineIsRefusedWithTheFileAndLineNumber) {
  const struct {
    const char* line;
    const char* expected;
  } cases[] = {
      {"jump Hand_L", ":2: unknown command 'jump'"},
      {"drag Hand_L 1", ":2: 'drag' takes 3 arguments"},
      {"drag Hand_L one 2", ":2: 'drag' needs numbers"},
      {"fixed Foot_R maybe", ":2: 'fixed' takes on or off"},
      {"press 7", ":2: unknown key '7'"},
      {"zone-size -1", ":2: 'zone-size' needs numbers"},
  };
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    std::ofstream(dir / "s.edit") << "# pose\n" << c.line << "\nsave\n";
    std::vector<editor::EditorScript::Line> lines;
    std::string error = editor::EditorScript::Read(dir / "s.edit", lines);
    // rfind from position 0 matches at the start or not at all, so this is a prefix test and the
    // message may say more after it.
    EXPECT_EQ(error.rfind((dir / "s.edit").string() + c.expected, 0), 0u) << error;
  }
  testing_support::TempDir dir;
  // Six lines hold five commands: the blank one yields no entry but is counted, so the second
  // entry, target, has number 3. The comment after drag must not become extra arguments.
  std::ofstream(dir / "good.edit") << "drag Hand_L 0.5 2.6  # up\n\ntarget\nfixed Foot_R on\npress t\nsave\n";
  std::vector<editor::EditorScript::Line> lines;
  EXPECT_EQ(editor::EditorScript::Read(dir / "good.edit", lines), "");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1].number, 3);
}

TEST(EditorScript, EveryShippedLevelHasTheSessionThatMakesIt) {
  std::string error;
  platform::SceneList list = platform::SceneList::Load(testing_support::AssetPath("scenes/scenes.json"), error);
  ASSERT_EQ(error, "");
  // Counting starts at 1, so the scene at index 0 needs no session.
  for (int level = 1; level < int(list.size()); ++level) {
    std::filesystem::path session = testing_support::AssetPath("../tools/levels/" + list.NameOf(level) + ".edit");
    std::vector<editor::EditorScript::Line> lines;
    EXPECT_EQ(editor::EditorScript::Read(session, lines), "");
    bool saves = false;
    // A session that parses but has no save command would leave no level file behind, so one is
    // required.
    for (const auto& line : lines) saves |= line.words[0] == "save";
    EXPECT_TRUE(saves) << session;
  }
}

}  // namespace
