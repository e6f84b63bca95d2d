// The level editor on a copy of a shipped level, in the headless harness:
// the pointer drags the handles as a designer's would, and the commands
// change the scene and, on save, only what they changed in the file.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "app/autoplay.h"
#include "common/harness.h"
#include "editor/level_editor.h"
#include "editor/level_file.h"
#include "game/level_check.h"
#include "game/object_dragger.h"
#include "game/score_checker.h"
#include "platform/core/scene_loader.h"
#include "platform/ui/graphic.h"

namespace {

using editor::Command;
using editor::Json;
using editor::LevelEditor;
using platform::Vec3;
using testing_support::AssetPath;

std::string Read(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

/// A shipped level copied into a folder of its own, its prefabs named by
/// absolute paths; `change` may alter its JSON first.
std::filesystem::path CopyOfLevel(const testing_support::TempDir& dir, const std::string& level = "level1.json",
                                  const std::function<void(Json&)>& change = {}) {
  // The copy is written with the editor's own formatter, so a later save differs from it by the
  // edit alone and not by layout.
  std::string error;
  Json doc = *editor::ReadJsonFile(AssetPath("scenes/" + level), error);
  // Prefab paths are relative to the scenes folder and would not resolve from the temporary one.
  for (Json& object : doc["objects"])
    if (object.contains("prefab"))
      object["prefab"] = std::filesystem::absolute(AssetPath("scenes") / object["prefab"].get<std::string>()).string();
  if (change) change(doc);
  std::filesystem::path file = dir / level;
  std::ofstream(file) << editor::FormatJson(doc);
  return file;
}

// Runs a LevelEditor as a system of the test engine, which holds it; editor_ merely points there.
// Open must come before Drag, which asks the editor where the handle is.
class LevelEditorTest : public ::testing::Test {
 protected:
  LevelEditor& Open(const std::filesystem::path& file) {
    editor_ = &engine.engine().AddSystem<LevelEditor>(engine.engine(), file);
    EXPECT_EQ(editor_->Open(), "");
    engine.Step(2);
    return *editor_;
  }
  // The conversion drops the depth, leaving the pixel position the pointer needs.
  platform::Vec2 Screen(Vec3 world) { return platform::Vec2(engine.ScreenPointOf(world)); }
  /// Presses on the handle, drags it in twelve steps to `to`, releases.
  void Drag(const std::string& handle, Vec3 to) {
    engine.PressAt(Screen(*editor_->HandleOf(handle)));
    engine.MoveTo(Screen(to), 12);
    // One more frame with the pointer held at its end point before the release.
    engine.Step();
    engine.Release();
    engine.Step();
  }
  std::vector<const platform::Text*> OverlayTexts() {
    std::vector<const platform::Text*> texts;
    platform::GameObject* overlay = engine.engine().activeScene()->Find("EditorOverlay");
    // Before the overlay exists the list stays empty.
    if (overlay) overlay->GetComponentsInChildren(texts, true);
    return texts;
  }

  testing_support::TempDir dir;
  testing_support::TestEngine engine;
  LevelEditor* editor_ = nullptr;
};

TEST_F(LevelEditorTest, DragSetTargetSaveChangesOnlyThatZoneAndTheReloadedZoneIsWhereTheHandWas) {
  std::filesystem::path file = CopyOfLevel(dir);
  const std::string before = Read(file);
  LevelEditor& editor = Open(file);
  // The level opens in its target pose.
  EXPECT_LT(glm::distance(*editor.HandleOf("Hand_R"), *editor.ZoneOf("Hand_R")), 1e-4f);

  Drag("Hand_R", {-0.6f, 2.45f, 0});
  Vec3 hand = *editor.HandleOf("Hand_R");
  // The drag passes through screen points, so the hand is allowed 0.01, while SetTarget must put
  // the zone on the hand's actual position within 1e-4.
  EXPECT_LT(glm::distance(hand, Vec3(-0.6f, 2.45f, 0)), 0.01f);
  editor.Run(Command::SetTarget);
  EXPECT_LT(glm::distance(*editor.ZoneOf("Hand_R"), hand), 1e-4f);
  editor.Run(Command::Save);
  EXPECT_FALSE(editor.lastCommandFailed()) << editor.status();
  // A level in the source tree gets no lock file beside it.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    EXPECT_NE(entry.path().extension(), ".lock") << entry.path();

  const std::string after = Read(file);
  Json patch = Json::diff(Json::parse(before), Json::parse(after));
  // With an empty patch the loop below would pass without checking anything.
  ASSERT_FALSE(patch.empty());
  // In a JSON pointer ~1 stands for a slash inside a key, so the override key here is
  // Handles/Hand_R/Zone. The prefix also covers single coordinates such as position/0.
  for (const Json& op : patch)
    EXPECT_EQ(op["path"].get<std::string>().rfind("/objects/3/overrides/Handles~1Hand_R~1Zone/position", 0), 0u)
        << patch.dump();
  // And as text: one line, in place.
  std::istringstream a(before), b(after);
  // The loop stops at the end of the shorter text, so added or missing lines show up in the
  // newline counts below and not here.
  int changed = 0;
  for (std::string la, lb; std::getline(a, la) && std::getline(b, lb);) changed += la != lb;
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(std::count(before.begin(), before.end(), '\n'), std::count(after.begin(), after.end(), '\n'));

  // Loads the saved file through the plain scene loader into a second scene, so the result does
  // not depend on what the editor holds in memory.
  platform::Scene reloaded(engine.engine(), "reloaded", 1);
  ASSERT_EQ(platform::SceneLoader(reloaded).LoadFile(file), "");
  EXPECT_EQ(game::CheckLevel(reloaded), "");
  EXPECT_LT(glm::distance(reloaded.Find("Character/Handles/Hand_R/Zone")->transform().position(), hand), 1e-3f);
}

TEST_F(LevelEditorTest, ShortcutKeysRunTheCommandsTheOverlayLists) {
  LevelEditor& editor = Open(CopyOfLevel(dir));
  std::string shown;
  for (const platform::Text* t : OverlayTexts()) shown += t->text + "\n";
  for (const editor::Shortcut& s : editor::Shortcuts())
    EXPECT_NE(shown.find(std::string(s.keyName) + "  " + s.label), std::string::npos) << s.label;

  // The level opens with its handles on their zones, so without this drag the check after T would
  // pass even if the key did nothing.
  Drag("Foot_L", {1.0f, -0.5f, 0});
  engine.TapKey(platform::Key::T);
  EXPECT_LT(glm::distance(*editor.ZoneOf("Foot_L"), *editor.HandleOf("Foot_L")), 1e-4f);
  engine.TapKey(platform::Key::S);
  EXPECT_LT(glm::distance(*editor.StartOf("Foot_L"), *editor.HandleOf("Foot_L")), 1e-4f);
  // Right moves the selection on from Foot_L to Foot_R, and F then acts on the new selection.
  engine.TapKey(platform::Key::Right);
  EXPECT_EQ(editor.selected(), "Foot_R");  // the drag selected Foot_L
  engine.TapKey(platform::Key::F);
  engine.Step();
  EXPECT_NE(OverlayTexts().front()->text.find("selected: Foot_R (fixed)"), std::string::npos)
      << OverlayTexts().front()->text;
}

// The drag over twelve frames counts as one step and SetTarget as another. The first undo returns
// the zone and leaves the handle where it was dragged, the second returns the handle, and the
// third finds nothing, so opening a level records no step.
TEST_F(LevelEditorTest, UndoTakesBackTheStepsOneByOne) {
  LevelEditor& editor = Open(CopyOfLevel(dir));
  const Vec3 zone = *editor.ZoneOf("Hand_L"), handle = *editor.HandleOf("Hand_L");
  Drag("Hand_L", {1.2f, 1.6f, 0});
  editor.Run(Command::SetTarget);
  editor.Run(Command::Undo);
  EXPECT_LT(glm::distance(*editor.ZoneOf("Hand_L"), zone), 1e-4f);
  EXPECT_GT(glm::distance(*editor.HandleOf("Hand_L"), handle), 0.3f);
  editor.Run(Command::Undo);
  engine.Step(2);
  EXPECT_LT(glm::distance(*editor.HandleOf("Hand_L"), handle), 1e-3f);
  editor.Run(Command::Undo);
  EXPECT_EQ(editor.status(), "nothing to undo");
}

TEST_F(LevelEditorTest, ALevelThatBreaksTheRulesIsNotSavedAndTheOverlaySaysWhy) {
  // A hand edit put the left hand's zone beyond its limb's volume.
  std::filesystem::path file = CopyOfLevel(dir, "level1.json", [](Json& doc) {
    // The file stores the zone relative to its parent handle. The (0.95, 2.8) here appears in the
    // message below as the world point (1.90, 3.60), an offset of (0.95, 0.8).
    doc["objects"][3]["overrides"]["Handles/Hand_L/Zone"]["position"] = Json::array({0.95, 2.8, 0});
  });
  const std::string before = Read(file);
  LevelEditor& editor = Open(file);
  // The command run here sets the start, yet the refusal is about the zone: saving checks the
  // level as a whole, including what was wrong when it was opened.
  editor.Run(Command::SetStart);
  editor.Run(Command::Save);
  EXPECT_TRUE(editor.lastCommandFailed());
  EXPECT_EQ(editor.status().rfind("not saved: 'Character/Handles/Hand_L/Zone': the target zone at (1.90, 3.60, 0.00) "
                                  "lies outside the limit volume",
                                  0),
            0u)
      << editor.status();
  // The overlay is read after one more frame, which lets it take up the new status.
  engine.Step();
  bool shown = false;
  for (const platform::Text* t : OverlayTexts()) shown |= t->text == editor.status();
  EXPECT_TRUE(shown);
  EXPECT_EQ(Read(file), before);
}

TEST_F(LevelEditorTest, ASaveThatFailsLeavesTheOldFileAndSaysSo) {
  std::filesystem::path file = CopyOfLevel(dir);
  const std::string before = Read(file);
  LevelEditor& editor = Open(file);
  Drag("Hand_L", {1.2f, 1.6f, 0});
  editor.Run(Command::SetTarget);
  // A full disk, as the writing process meets it: files may not grow past 1 kB.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it turns
  // into a write error that the editor can report.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lowering the soft limit alone lets the process raise it again without privileges. The save has
  // to write more than 1024 bytes for this to bite.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  editor.Run(Command::Save);
  // The limit applies to the whole process, so it is lifted before any expectation or later file
  // write.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);

  EXPECT_TRUE(editor.lastCommandFailed());
  EXPECT_NE(editor.status().find("cannot save " + file.string()), std::string::npos) << editor.status();
  EXPECT_NE(editor.status().find("the old file is unchanged"), std::string::npos);
  EXPECT_EQ(Read(file), before);
  // A failed save may leave no half-written file behind; beside the level itself, names ending in
  // .editing.json are accepted.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_TRUE(entry.path() == file || entry.path().filename().string().ends_with(".editing.json")) << entry.path();
  // Once there is room again the same edit saves.
  editor.Run(Command::Save);
  EXPECT_FALSE(editor.lastCommandFailed()) << editor.status();
  EXPECT_NE(Read(file), before);
}

TEST_F(LevelEditorTest, ATestPlaysTheEditedLevelFromItsStartAndComesBackToEditing) {
  LevelEditor& editor = Open(CopyOfLevel(dir));
  Drag("Hand_L", {1.3f, 1.9f, 0});
  editor.Run(Command::SetTarget);
  // Moves the hand off the new target, so the editing pose differs from the solved one and the
  // return to it can be seen.
  Drag("Hand_L", {0.95f, 0.8f, 0});
  const Vec3 handle = *editor.HandleOf("Hand_L");
  // The player is a factory: it makes a fresh bot and returns the function to be called per frame.
  // The shared pointer keeps the bot alive as long as that function or a copy of it exists.
  editor.SetTestPlayer([&] {
    auto bot = std::make_shared<app::Autoplay>(engine.engine());
    return [bot](std::string& failure) {
      failure = bot->failure();
      return bot->BeforeFrame();
    };
  });
  editor.Run(Command::Test);
  // The cap is 1800 frames, 30 seconds of game time, so a bot that gets stuck fails the next check
  // instead of hanging the program.
  for (int frame = 0; frame < 60 * 30 && editor.testing(); ++frame) engine.Step();
  EXPECT_FALSE(editor.testing());
  EXPECT_EQ(editor.status(), "test passed: the level was completed");
  engine.Step(2);
  // Back where the designer left it, with the new target.
  EXPECT_LT(glm::distance(*editor.HandleOf("Hand_L"), handle), 1e-3f);
  EXPECT_LT(glm::distance(*editor.ZoneOf("Hand_L"), Vec3(1.3f, 1.9f, 0)), 0.01f);
  // The flag is static and would outlive the played scene, so leaving the test has to clear it.
  EXPECT_FALSE(game::ScoreChecker::isAllInside);
}

// Saving can change a single line only if loading and writing an untouched level is lossless, down
// to spacing and number format. The comparison is therefore on the text and not on parsed JSON.
TEST(LevelFileLayout, WritingAShippedLevelGivesItsTextBack) {
  std::string error;
  platform::SceneList list = platform::SceneList::Load(AssetPath("scenes/scenes.json"), error);
  // Index 0 is skipped, as the levels start at 1.
  for (size_t i = 1; i < list.size(); ++i) {
    std::optional<editor::LevelFile> level = editor::LevelFile::Load(list.PathOf(int(i)), error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->Text(), Read(list.PathOf(int(i)))) << list.NameOf(int(i));
  }
}

}  // namespace
