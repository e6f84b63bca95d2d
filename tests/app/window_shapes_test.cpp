// The levels on windows of any shape: at 540 x 960, 900 x 600 and
// 1920 x 1080 the game keeps its portrait layout, as tall as the window and
// centred, and on every level the start hint, the circle markers and the
// HUD's pills and gear lie inside the game's area with none covering another.
#include <gtest/gtest.h>

#include "app/window_loop.h"
#include "common/harness.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/window.h"

namespace app {
namespace {

using testing_support::TestEngine;

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct Piece {
  std::string path;
  platform::Rect rect;
};

// The pieces of `paths` that are shown, where they are on the screen.
std::vector<Piece> Shown(platform::Scene& scene, const std::vector<std::string>& paths) {
  std::vector<Piece> out;
  for (const std::string& path : paths) {
    platform::GameObject* o = scene.Find(path);
    if (o && o->activeInHierarchy()) out.push_back({path, o->GetComponent<platform::RectTransform>()->ScreenRect()});
  }
  return out;
}

void ExpectApartAndInside(const std::vector<Piece>& pieces, platform::Vec2 screen, const std::string& where) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const platform::Rect& r = pieces[i].rect;
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.x + 0.5f && r.y + r.height <= screen.y + 0.5f)
        << where << ": " << pieces[i].path << " leaves the screen";
    for (size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(Overlap(r, pieces[j].rect)) << where << ": " << pieces[i].path << " covers " << pieces[j].path;
  }
}

TEST(WindowShapes, EveryLevelKeepsItsPortraitLayoutWithNothingCoveringAnything) {
  const std::vector<std::string> markers = {"UI/DraggableCircles/Hand_L", "UI/DraggableCircles/Hand_R",
                                            "UI/DraggableCircles/Foot_L", "UI/DraggableCircles/Foot_R"};
  for (glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(900, 600), glm::ivec2(1920, 1080)}) {
    const std::string size = std::to_string(window.x) + "x" + std::to_string(window.y);
    TestEngine t;
    WindowLoopOptions options;
    options.headless = true;
    options.size = window;
    std::string error;
    auto loop = WindowLoop::Open(t.engine(), options, error);
    ASSERT_TRUE(loop) << error;
    EXPECT_EQ(loop->window().Size(), window);
    const platform::Vec2 screen = t.engine().screenSize;
    EXPECT_NEAR(screen.x / screen.y, WindowLoop::kPortraitAspect, 0.005f) << size;
    EXPECT_EQ(screen.y, float(window.y)) << size;
    EXPECT_EQ(loop->area().origin.x * 2 + int(screen.x), window.x) << size;

    t.engine().SetSceneList(platform::SceneList::Load(testing_support::AssetPath("scenes/scenes.json"), error));
    ASSERT_EQ(error, "");
    for (int level = 1; level < t.engine().sceneCount(); ++level) {
      const std::string where = size + ", level " + std::to_string(level);
      ASSERT_EQ(t.engine().LoadSceneNow(level), "");
      for (int i = 0; i < 3; ++i) loop->RunFrame(TestEngine::kFrame);
      std::vector<std::string> menu = markers;
      menu.push_back("UI/MainMenu/Hint");
      const std::vector<Piece> atMenu = Shown(*t.engine().activeScene(), menu);
      // A fixed handle shows no marker; the rest is always there.
      EXPECT_GE(atMenu.size(), menu.size() - 1) << where;
      EXPECT_EQ(atMenu.back().path, "UI/MainMenu/Hint") << where;
      ExpectApartAndInside(atMenu, screen, where + " at the menu");

      t.TapAt(screen * 0.5f);
      for (int i = 0; i < 40; ++i) loop->RunFrame(TestEngine::kFrame);
      std::vector<std::string> play = markers;
      for (const char* hud : {"LevelUI/HUD/LevelPill", "LevelUI/HUD/MoneyPanel", "LevelUI/HUD/SettingsRoot/GearButton"})
        play.push_back(hud);
      const std::vector<Piece> inPlay = Shown(*t.engine().activeScene(), play);
      EXPECT_GE(inPlay.size(), play.size() - 1) << where;
      EXPECT_EQ(inPlay.back().path, "LevelUI/HUD/SettingsRoot/GearButton") << where;
      ExpectApartAndInside(inPlay, screen, where + " in play");
    }
  }
}

}  // namespace
}  // namespace app
