// Scene progression over a scene list of a boot scene and three levels, and
// the boot scene's start-up sequence.
#include <gtest/gtest.h>

#include <fstream>

#include "common/events.h"
#include "common/harness.h"
#include "framework/levels/first_scene.h"
#include "framework/levels/scene_progression.h"
#include "platform/sdk/sdk.h"

using framework::levels::BootSettings;
using framework::levels::SceneProgression;
using testing_support::TempDir;

namespace {

// Tests SceneProgression and the FirstScene start-up on scene files written to a temporary folder,
// each holding this System object. Start builds an engine on the data folder, Boot loads scene 0
// and steps into a level, and CompleteLevel moves on from there. The tests then read the active
// build index, the stored preferences and the progression events. The data folder outlives the
// engine, so a second Start on it acts as the next launch of an installed game.
const char* kSystem = R"({"name": "System", "components": [
    {"type": "MonoDI"}, {"type": "WaitSystem"}, {"type": "AnalyticsHandler"}, {"type": "SceneProgression"}]})";

struct ProgressionTest : ::testing::Test {
  void SetUp() override {
    // The network's state is static and would carry over from the previous test.
    platform::sdk::SocialNetwork::ResetForTests();
    std::ofstream(scenes / "boot.json") << R"({"objects": [)" << kSystem
                                        << R"(, {"name": "Boot", "components": [{"type": "FirstScene"}]}]})";
    // The boot scene takes index 0 of the list, so levelN.json has build index N.
    for (int i = 1; i <= 3; ++i)
      std::ofstream(scenes / ("level" + std::to_string(i) + ".json")) << R"({"objects": [)" << kSystem << "]}";
    std::ofstream(scenes / "list.json") << R"({"scenes": ["boot.json", "level1.json", "level2.json", "level3.json"]})";
    Start();
  }
  void Start() {
    // The new engine is built before the assignment destroys an old one. A test that restarts
    // therefore calls engine.reset() first, so that two engines never share the data folder.
    engine = std::make_unique<testing_support::TestEngine>(1, data.path());
    std::string error;
    engine->engine().SetSceneList(platform::SceneList::Load(scenes / "list.json", error));
    ASSERT_EQ(error, "");
  }
  platform::Engine& e() { return engine->engine(); }
  // Looked up at each call, because every scene has its own System object and a reference kept
  // across a load would dangle.
  SceneProgression& progression() { return *e().activeScene()->Find("System")->GetComponent<SceneProgression>(); }
  int Active() { return e().activeScene()->buildIndex(); }
  void Boot() {
    ASSERT_EQ(e().LoadSceneNow(0), "");
    // The level is active after the third step, so four steps leave one frame to spare.
    engine->Step(4);
  }
  /// "status level" of the progression events so far.
  std::vector<std::string> Reports() { return testing_support::ProgressionReports(engine->dataDir()); }
  void CompleteLevel(bool random = true) {
    progression().LoadNextScene(random);
    engine->Step(2);
  }

  TempDir scenes;
  TempDir data;
  // Declared last so that it is destroyed first, while both folders still exist.
  std::unique_ptr<testing_support::TestEngine> engine;
};

TEST_F(ProgressionTest, WorkedRunOfAFreshInstall) {
  Boot();
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(progression().CurrentScene(), 1);
  EXPECT_EQ(progression().TotalFinishedScenes(), 1);
  CompleteLevel();
  EXPECT_EQ(Active(), 2);
  CompleteLevel();
  EXPECT_EQ(Active(), 3);
  CompleteLevel();
  EXPECT_GE(Active(), 1);
  EXPECT_LE(Active(), 3);
  // Both counters start at 1 and three completions make them 4. The list ends at index 3, so the
  // level now shown is a random one, while the event still reports number 4.
  EXPECT_EQ(progression().CurrentScene(), 4);
  EXPECT_EQ(progression().TotalFinishedScenes(), 4);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"Start 0001", "Complete 0001", "Start 0002", "Complete 0002",
                                                 "Start 0003", "Complete 0003", "Start 0004"}));

  // Next boot over the same data: CurrentScene 4 is beyond the list.
  engine.reset();
  Start();
  Boot();
  EXPECT_EQ(Active(), 3);
  EXPECT_EQ(progression().CurrentScene(), 3);
}

// Values below 1 become 1, the first level, and 17 becomes 3, the last. The corrected value is
// also written back to the preferences.
TEST_F(ProgressionTest, StoredSceneOutsideTheListIsClampedAtBoot) {
  for (int stored : {0, -5}) {
    e().prefs().SetInt("CurrentScene", stored);
    Boot();
    EXPECT_EQ(Active(), 1) << stored;
    EXPECT_EQ(e().prefs().GetInt("CurrentScene"), 1);
  }
  e().prefs().SetInt("CurrentScene", 17);
  Boot();
  EXPECT_EQ(Active(), 3);
  EXPECT_EQ(e().prefs().GetInt("CurrentScene"), 3);
}

TEST_F(ProgressionTest, AfterTheLastLevelWithoutRandomTheLastLevelRepeats) {
  e().prefs().SetInt("CurrentScene", 3);
  Boot();
  for (int i = 0; i < 3; ++i) {
    CompleteLevel(false);
    EXPECT_EQ(Active(), 3);
  }
  // The count was not stored beforehand, so it starts at 1 and still grows with each repeat of
  // level 3: 1 + 3 = 4.
  EXPECT_EQ(progression().TotalFinishedScenes(), 4);
}

TEST_F(ProgressionTest, RandomPhaseNeverLoadsTheBootSceneAndMayRepeatALevel) {
  e().prefs().SetInt("CurrentScene", 3);
  Boot();
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    CompleteLevel(true);
    ASSERT_GE(Active(), 1);
    seen.insert(Active());
    EXPECT_GE(progression().CurrentScene(), 4);
  }
  // If the three levels are equally likely, 40 draws miss one of them with a chance of about 3 *
  // (2/3)^40, less than one in a million.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(ProgressionTest, ReloadInTheRandomPhaseLoadsTheLastLevelAndReportsARestart) {
  e().prefs().SetInt("CurrentScene", 9);
  e().prefs().SetInt("TotalFinishedScenes", 12);
  Boot();
  // Boot has already pulled the stored scene 9 back to 3. The reload leaves the finished count at
  // 12, so the failed attempt and the new start carry the same number.
  progression().ReloadScene();
  engine->Step(2);
  EXPECT_EQ(Active(), 3);
  EXPECT_EQ(Reports().back(), "Start 0012");
  EXPECT_EQ(Reports()[Reports().size() - 2], "Fail 0012");
}

// Step 1 only waits. Step 2 starts the services and sets the shadow quality and a frame rate of
// -1, still in the boot scene. Step 3 sets 60 and loads the level.
TEST_F(ProgressionTest, BootWaitsTwoFramesAndStartsTheServicesAfterTheFirst) {
  ASSERT_EQ(e().LoadSceneNow(0), "");
  engine->Step();
  EXPECT_FALSE(platform::sdk::SocialNetwork::IsInitialized());
  engine->Step();
  EXPECT_TRUE(platform::sdk::SocialNetwork::IsInitialized());
  EXPECT_EQ(e().shadowQuality, platform::ShadowQuality::All);
  EXPECT_EQ(e().time().targetFrameRate, -1);
  EXPECT_EQ(Active(), 0);
  engine->Step();
  EXPECT_EQ(e().time().targetFrameRate, 60);
  EXPECT_EQ(Active(), 1);
  EXPECT_TRUE(Reports().empty() || Reports().front() == "Start 0001");  // no level start from the boot scene
}

TEST_F(ProgressionTest, EmptyAttributionTokenStartsOnlyTheSocialNetwork) {
  // AttributionToken returns a reference to a setting shared by the whole process, so the old
  // value is put back right after Boot, before a check can fail.
  std::string saved = BootSettings::AttributionToken();
  BootSettings::AttributionToken().clear();
  Boot();
  BootSettings::AttributionToken() = saved;
  std::ifstream in(engine->dataDir() / "events.jsonl");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find(R"("sdk":"social","event":"init")"), std::string::npos);
  EXPECT_EQ(all.find("attribution"), std::string::npos);
  EXPECT_EQ(Active(), 1);
}

TEST_F(ProgressionTest, TheFinishedLevelCountStopsAtTheLargestStoredValue) {
  // One below the largest 32-bit signed value: the first completion reaches 2147483647, and the
  // second must stay there because adding one more would overflow.
  e().prefs().SetInt(SceneProgression::kTotalFinishedScenesKey, 2147483646);
  Boot();
  CompleteLevel();
  EXPECT_EQ(progression().TotalFinishedScenes(), 2147483647);
  CompleteLevel();
  EXPECT_EQ(progression().TotalFinishedScenes(), 2147483647);
  EXPECT_EQ(Reports().back(), "Start 2147483647");
}

}  // namespace
