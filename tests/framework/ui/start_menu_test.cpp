// The tap-to-start menu: the release that starts a level, the view shown a
// frame late, the bound OnClick, and the squash before the start.
#include <gtest/gtest.h>

#include <fstream>

#include "common/harness.h"
#include "framework/di/mono_di.h"
#include "framework/ui/start_menu.h"
#include "platform/core/scene_loader.h"

using framework::ui::StartMenu;
using platform::Vec2;
using testing_support::script::Down;

namespace {

struct StartMenuTest : ::testing::Test {
  /// The menu with its view; `menuFields` are extra fields of the StartMenu.
  void Load(const std::string& menuFields = "") {
    std::ofstream(dir / "menu.json") << R"({"objects": [
      {"name": "System", "components": [{"type": "MonoDI"}, {"type": "WaitSystem"},
                                        {"type": "AnalyticsHandler"}, {"type": "SceneProgression"}]},
      {"name": "View", "active": false},
      {"name": "Logo", "scale": [2, 2, 2]},
      {"name": "Menu", "components": [{"type": "StartMenu", "_view": "View")"
                                     << menuFields << "}]}]}";
    platform::Scene& scene = e().CreateScene("level", 1);
    ASSERT_EQ(platform::SceneLoader(scene).LoadFile(dir / "menu.json"), "");
    scene.WakeUp();
  }
  /// Subscribes to the start on the scene's bus (the container exists once
  /// the scene has woken).
  void Listen() {
    auto bus = platform::RefCast<framework::signals::SignalBus>(framework::di::MonoDI::Instance()->toInject().back());
    bus->Sub<StartMenu::OnStartLevel>([this](StartMenu::OnStartLevel) {
      ++starts;
      viewAtStart = Active("View");
    });
  }
  platform::Engine& e() { return engine.engine(); }
  bool Active(const char* path) { return e().activeScene()->Find(path)->activeSelf(); }
  StartMenu& menu() { return *e().activeScene()->Find("Menu")->GetComponent<StartMenu>(); }

  testing_support::TestEngine engine;
  testing_support::TempDir dir;
  int starts = 0;
  bool viewAtStart = false;
};

TEST_F(StartMenuTest, AReleaseStartsTheLevelOnceAndTheMenuGoes) {
  Load();
  Listen();
  engine.Step(2);
  EXPECT_TRUE(Active("View"));
  engine.Play({Down({100, 100}, 3)});  // held, not released
  EXPECT_EQ(starts, 0);
  engine.ReleaseAt({100, 100});
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(viewAtStart);  // receivers run before the view goes
  EXPECT_FALSE(Active("View"));
  EXPECT_FALSE(Active("Menu"));
  engine.TapAt({100, 100});
  EXPECT_EQ(starts, 1);
}

TEST_F(StartMenuTest, AReleaseInTheVeryFirstFrameStartsAtOnceAndTheViewNeverShows) {
  engine.PressAt({100, 100});  // held since before the level
  Load();
  Listen();
  engine.ReleaseAt({100, 100});
  EXPECT_EQ(starts, 1);
  engine.Step(3);
  EXPECT_FALSE(Active("View"));
}

TEST_F(StartMenuTest, WithoutTapOnlyOnClickStarts) {
  Load(R"(, "IsTap": false)");
  Listen();
  engine.Step(2);
  engine.TapAt({100, 100});
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(Active("View"));
  menu().OnClick();
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(Active("Menu"));
}

TEST_F(StartMenuTest, SquashPlaysInUnscaledTimeThenStartsAndIgnoresFurtherTaps) {
  Load(R"(, "_squashObject": "Logo")");
  Listen();
  engine.Step(2);
  e().time().timeScale = 0;  // a paused game still starts
  menu().OnClick();
  EXPECT_EQ(starts, 0);
  engine.Step(5);  // about halfway through the 0.2 s squash
  platform::Vec3 squashed = e().activeScene()->Find("Logo")->transform().localScale();
  EXPECT_GT(squashed.x, 2.1f);
  EXPECT_LT(squashed.y, 1.9f);
  EXPECT_FLOAT_EQ(squashed.z, 2);
  menu().OnClick();
  engine.ReleaseAt({100, 100});
  EXPECT_EQ(starts, 0);
  for (int i = 0; i < 15 && starts == 0; ++i) engine.Step();
  EXPECT_EQ(starts, 1);
  // Begun two frames in, over after 0.2 s of real time.
  EXPECT_NEAR(float(e().time().unscaledTime), 2 / 60.0f + StartMenu::kSquashSeconds, 1.5f / 60);
  EXPECT_EQ(e().activeScene()->Find("Logo")->transform().localScale(), platform::Vec3(2));
  EXPECT_FALSE(Active("Menu"));
}

}  // namespace
