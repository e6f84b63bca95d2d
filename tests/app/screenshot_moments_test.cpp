// A headless autoplay run of the first level with screenshots, through the
// same command line and GameApp that posegame runs, and what the shots of
// the level in play and of the counted likes show where things must be.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cmath>

#include "app/command_line.h"
#include "app/game_app.h"
#include "common/harness.h"
#include "game/ui_manager.h"
#include "platform/core/camera.h"
#include "platform/core/scene_loader.h"
#include "platform/sdk/sdk.h"
#include "platform/ui/rect_transform.h"

using platform::Vec2;
using testing_support::TempDir;

namespace {

struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  /// (x, y) in pixels of a 540 x 960 window from the bottom-left corner.
  platform::Color At(Vec2 p) const {
    const int x = std::clamp(int(p.x * float(width) / 540), 0, width - 1);
    const int y = std::clamp(height - 1 - int(p.y * float(height) / 960), 0, height - 1);
    const unsigned char* c = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
  }
};

Png Read(const std::filesystem::path& file) {
  Png png;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &png.width, &png.height, &channels, 4);
  if (data) png.rgba.assign(data, data + size_t(png.width) * size_t(png.height) * 4);
  stbi_image_free(data);
  return png;
}

bool White(const platform::Color& c, float at = 0.9f) { return std::min({c.r, c.g, c.b}) > at; }
bool Dark(const platform::Color& c) { return std::max({c.r, c.g, c.b}) < 0.35f; }
bool Saturated(const platform::Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.35f; }

/// Where the first level puts things on a 540 x 960 screen, read from the
/// level itself: a test engine loads it, lets its limbs take their poses and
/// lays out its level-complete screen.
struct Layout {
  Vec2 chest;
  std::vector<Vec2> targetLimbEnds;  // the outlined figure's hands and feet
  std::vector<platform::Rect> markers;
  Vec2 heartSpot;
  platform::Rect count;
  bool ok = false;
};

Layout LevelOneLayout() {
  Layout out;
  testing_support::TestEngine t;
  platform::Engine& e = t.engine();
  e.screenSize = {540, 960};
  platform::Scene& scene = e.CreateScene("level1", 1);
  if (!platform::SceneLoader(scene).LoadFile(testing_support::AssetPath("scenes/level1.json")).empty()) return out;
  scene.WakeUp();
  t.Step(2);
  platform::Camera* camera = platform::Camera::Main();
  auto screen = [&](const char* path) {
    return Vec2(camera->WorldToScreenPoint(scene.Find(path)->transform().position()));
  };
  out.chest = screen("Character/Body/Torso/Chest");
  for (const char* end : {"Body/Torso/Arm_L/Elbow_L/Hand_L", "Body/Torso/Arm_R/Elbow_R/Hand_R",
                          "Body/Leg_L/Knee_L/Foot_L", "Body/Leg_R/Knee_R/Foot_R"})
    out.targetLimbEnds.push_back(screen(("TargetFigure/" + std::string(end)).c_str()));
  for (platform::Transform* m : scene.Find("UI/DraggableCircles")->transform().children())
    out.markers.push_back(m->gameObject().GetComponent<platform::RectTransform>()->ScreenRect());
  scene.Find("LevelUI/LevelComplete")->SetActive(true);
  t.Step();
  const std::string card = "LevelUI/LevelComplete/LikesCard/";
  out.heartSpot = Vec2(scene.Find(card + "HeartSpot")->transform().position());
  out.count = scene.Find(card + "LikesPill/Count")->GetComponent<platform::RectTransform>()->ScreenRect();
  out.ok = true;
  return out;
}

TEST(ScreenshotRun, AHeadlessAutoplayOfOneLevelLeavesShotsOfItsKeyMoments) {
  platform::sdk::SocialNetwork::ResetForTests();
  TempDir shots, data;
  const auto line = app::ParseCommandLine({"--headless", "--autoplay", "--levels", "1", "--screenshot-dir",
                                           shots.path().string(), "--data-dir", data.path().string()});
  ASSERT_TRUE(line.outcome.run) << line.outcome.err;
  {
    app::GameApp game(line.options);
    ASSERT_EQ(game.Init(), "");
    ASSERT_EQ(game.Run(), 0);
  }
  for (const char* name : {"level1-1-menu.png", "level1-2-play.png", "level1-3-settings.png", "level1-4-placed.png",
                           "level1-5-complete.png", "level1-6-likes.png"})
    EXPECT_TRUE(std::filesystem::exists(shots / name)) << name;
  for (const auto& entry : std::filesystem::directory_iterator(shots.path()))
    EXPECT_EQ(entry.path().extension(), ".png") << entry.path();

  const Layout layout = LevelOneLayout();
  ASSERT_TRUE(layout.ok);

  // In play: the figure's shirt at its chest, the outlined target figure's
  // white hands and feet where the zones are (the guide's hand may cover
  // one), the white rings of the circle markers, the level's blue around.
  const Png play = Read(shots / "level1-2-play.png");
  ASSERT_GT(play.width, 0);
  const platform::Color shirt = play.At(layout.chest);
  EXPECT_GT(shirt.r, 0.6f);
  EXPECT_GT(shirt.r - shirt.g, 0.25f);
  int whiteEnds = 0;
  for (Vec2 p : layout.targetLimbEnds) whiteEnds += White(play.At(p));
  EXPECT_GE(whiteEnds, 3);
  ASSERT_EQ(layout.markers.size(), 4u);
  int rings = 0;
  for (const platform::Rect& r : layout.markers) {
    int white = 0;
    for (int i = 0; i < 24; ++i) {
      const float a = float(i) * 6.2831853f / 24;
      white += White(play.At(r.Center() + 0.41f * r.width * Vec2(std::cos(a), std::sin(a))), 0.85f);
    }
    rings += white >= 18;
  }
  EXPECT_GE(rings, 3);
  const platform::Color side = play.At({12, 480});
  EXPECT_GT(side.b, side.r + 0.2f);

  // Likes counted: a white page below and around, fireworks at the sides,
  // the popped red heart at its spot, and a number of more than one digit.
  const Png likes = Read(shots / "level1-6-likes.png");
  ASSERT_GT(likes.width, 0);
  int white = 0, samples = 0;
  for (float y = 6; y < 60; y += 9)
    for (float x = 6; x < 540; x += 18, ++samples) white += White(likes.At({x, y}), 0.95f);
  EXPECT_GT(white, samples * 9 / 10);
  int sparks = 0;
  for (float y = 100; y < 900; y += 4)
    for (float x : {10.0f, 30.0f, 50.0f, 70.0f, 90.0f, 450.0f, 470.0f, 490.0f, 510.0f, 530.0f})
      sparks += Saturated(likes.At({x, y}));
  EXPECT_GT(sparks, 40);
  const platform::Color heart = likes.At(layout.heartSpot);
  EXPECT_GT(heart.r, 0.7f);
  EXPECT_LT(heart.g, 0.45f);
  float left = 1e9f, right = -1e9f;
  for (float x = layout.count.x; x < layout.count.x + layout.count.width; x += 1)
    for (float y = layout.count.y; y < layout.count.y + layout.count.height; y += 2)
      if (Dark(likes.At({x, y}))) left = std::min(left, x), right = std::max(right, x);
  EXPECT_GT(right - left, 0.6f * layout.count.height) << "the count reads as a single digit";
}

}  // namespace
