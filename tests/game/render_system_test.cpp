// Small scenes from components, drawn offscreen by the render system: the
// lit figure with its outline in front of the game's background look, the completed
// look (white background, fireworks), UI images and labels where their
// rect transforms put them, immediate-mode labels, the software cursor and
// screenshots.
#include <gtest/gtest.h>

#include <fstream>

#include "common/harness.h"
#include "common/offscreen.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/outline.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/window.h"

namespace platform {
namespace {

using testing_support::KeepPicture;
using testing_support::NearColor;
using testing_support::Offscreen;
using testing_support::TempDir;
using testing_support::TestEngine;

constexpr int kWidth = 270, kHeight = 480;
const Color kSky{0.2f, 0.6f, 0.9f, 1};

// Camera at z = 5 with a 60 degree view: the capsule's radius of 0.5 spans
// about 41.6 pixels from the middle of the screen.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "position": [0, 0, 5],
   "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": [0, 0, 0, 1]}]},
  {"name": "Background", "position": [0, 0, -2], "scale": 20,
   "components": [{"type": "MeshFilter", "shape": "quad"},
                  {"type": "MeshRenderer", "look": "background", "color": [0.2, 0.6, 0.9, 1]}]},
  {"name": "Target", "components": [{"type": "Outline", "outlineColor": [1, 1, 1, 1], "outlineWidth": 6}],
   "children": [
     {"name": "Figure", "components": [{"type": "MeshFilter", "shape": "capsule"},
                                       {"type": "MeshRenderer", "color": [0.95, 0.5, 0.2, 1]}]}]},
  {"name": "Fireworks", "active": false, "position": [0, 1.5, 0],
   "components": [{"type": "ParticleSystem", "burstCount": 1, "burstInterval": 0, "spread": 0, "speed": 0.3,
                   "gravity": 0, "startSize": 0.5, "lifetime": 5, "colors": [[1, 0, 0, 1]]}]},
  {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [270, 480]}],
   "children": [
     {"name": "Square", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "sizeDelta": [40, 40], "anchoredPosition": [10, 10]},
       {"type": "Image", "color": [1, 0, 0, 1]}]},
     {"name": "Disc", "components": [
       {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
        "sizeDelta": [100, 40], "anchoredPosition": [-10, 10]},
       {"type": "Image", "sprite": "disc", "color": [0, 1, 0, 1], "preserveAspect": true}]},
     {"name": "Title", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
        "sizeDelta": [0, 70], "anchoredPosition": [0, -10]},
       {"type": "Text", "text": "Hi", "fontSize": 40, "bold": true, "color": [1, 1, 1, 1]}]},
     {"name": "Likes", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
        "sizeDelta": [60, 40], "anchoredPosition": [0, 0]},
       {"type": "RichText", "text": "<color=#0000ff>42</color>", "fontSize": 30, "bold": true}]},
     {"name": "Button", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
        "sizeDelta": [100, 40], "anchoredPosition": [0, -100]},
       {"type": "Image", "sprite": "rounded", "color": [1, 1, 0, 1]}]},
     {"name": "Hidden", "components": [{"type": "Canvas", "enabled": false}],
      "children": [{"name": "Cover", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [1, 0, 1, 1]}]}]}]}
]})";

class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string error = surface_.Open(kWidth, kHeight);
    ASSERT_EQ(error, "");
    Engine& engine = t_.engine();
    engine.screenSize = Vec2(kWidth, kHeight);
    UiSystem::Of(engine);
    system_ = &engine.AddSystem<RenderSystem>(*surface_.renderer);
    system_->SetDrawable(surface_.window->DrawableSize(), surface_.window->PixelScale());
  }
  void TearDown() override {
    t_.engine().CreateScene("empty");  // scene objects go before the renderer
    if (system_) system_->SetRenderer(nullptr);
    surface_.Close();
  }

  Scene& Load(const std::string& text) {
    std::ofstream(dir_ / "scene.json") << text;
    Scene& scene = t_.NewScene("drawn");
    EXPECT_EQ(SceneLoader(scene).LoadFile(dir_ / "scene.json"), "");
    t_.Wake();
    return scene;
  }

  // One frame through the engine; the picture is what the render system drew.
  Bitmap Frame(const std::string& keepAs) {
    t_.Step();
    Bitmap image = surface_.renderer->ReadPixels();
    KeepPicture(image, keepAs);
    return image;
  }

  TestEngine t_;
  TempDir dir_;
  Offscreen surface_;
  RenderSystem* system_ = nullptr;
};

TEST_F(RenderSystemTest, FigureWithOutlineInFrontOfTheBackgroundAndUiWhereItsRectsSay) {
  Load(kScene);
  const Bitmap image = Frame("scene.png");
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  const int cx = kWidth / 2, cy = kHeight / 2;
  // The lit orange figure.
  const Color body = image.At(cx, cy);
  EXPECT_GT(body.r, 0.6f);
  EXPECT_GT(body.r, body.g);
  EXPECT_GT(body.g, body.b);
  // Its white outline just outside the capsule's sides, the background beyond.
  EXPECT_TRUE(NearColor(image.At(cx + 45, cy), Color::White(), 0.05f));
  EXPECT_TRUE(NearColor(image.At(cx - 45, cy), Color::White(), 0.05f));
  EXPECT_TRUE(NearColor(image.At(cx + 60, cy - 100), kSky, 0.03f));
  // The background's light rises towards the top and keeps its hue.
  const Color low = image.At(200, 80), high = image.At(200, 400);
  EXPECT_GT(high.r, low.r + 0.05f);
  EXPECT_GT(high.b, high.r);
  // The red square 40 x 40 at (10, 10) from the bottom-left corner.
  EXPECT_TRUE(NearColor(image.At(30, 30), {1, 0, 0, 1}, 1 / 255.0f));
  EXPECT_FALSE(NearColor(image.At(55, 30), {1, 0, 0, 1}, 0.2f));
  // The disc keeps its round shape inside its 100 x 40 rectangle at the
  // bottom-right corner: a 40 wide circle around the rectangle's pivot corner.
  EXPECT_TRUE(NearColor(image.At(kWidth - 30, 30), {0, 1, 0, 1}, 0.02f));
  EXPECT_FALSE(NearColor(image.At(kWidth - 90, 30), {0, 1, 0, 1}, 0.2f));
  // The label's white glyphs lie inside its rectangle along the top.
  int white = 0;
  for (int y = kHeight - 80; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) white += image.At(x, y).g > 0.95f && image.At(x, y).b > 0.95f ? 1 : 0;
  EXPECT_GT(white, 200);
  // The rich label takes the colour its markup gives.
  int blue = 0;
  for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y)
    for (int x = 0; x < 60; ++x) blue += NearColor(image.At(x, y), {0, 0, 1, 1}, 0.1f) ? 1 : 0;
  EXPECT_GT(blue, 50);
  // The rounded panel fills its 100 x 40 rectangle below the top-left
  // corner but for its round corners.
  EXPECT_TRUE(NearColor(image.At(50, kHeight - 120), {1, 1, 0, 1}, 1 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(3, kHeight - 120), {1, 1, 0, 1}, 1 / 255.0f));
  EXPECT_FALSE(NearColor(image.At(1, kHeight - 101), {1, 1, 0, 1}, 0.3f));
  EXPECT_FALSE(NearColor(image.At(98, kHeight - 139), {1, 1, 0, 1}, 0.3f));
  // The canvas that is switched off hides its magenta cover.
  int magenta = 0;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) magenta += NearColor(image.At(x, y), {1, 0, 1, 1}, 0.1f) ? 1 : 0;
  EXPECT_EQ(magenta, 0);
}

TEST_F(RenderSystemTest, CompletedLevelShowsFireworksOnAWhiteBackgroundAndNoFigure) {
  Scene& scene = Load(kScene);
  scene.Find("Background")->GetComponent<MeshRenderer>()->material().color = Color::White();
  t_.engine().Destroy(*scene.Find("Target"));
  GameObject& fireworks = *scene.Find("Fireworks");
  fireworks.SetActive(true);
  t_.Step();
  ASSERT_GT(fireworks.GetComponent<ParticleSystem>()->liveCount(), 0u);
  const Bitmap image = Frame("completed.png");
  // White stays white all the way up the screen, and the figure is gone.
  EXPECT_TRUE(NearColor(image.At(200, 80), Color::White(), 1 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(200, 400), Color::White(), 1 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(kWidth / 2, kHeight / 2 - 20), Color::White(), 1 / 255.0f));
  // The sparks are painted over the white in their own colour.
  const Color spark = image.At(kWidth / 2, kHeight / 2 + 125);
  EXPECT_GT(spark.r, 0.9f);
  EXPECT_LT(spark.g, 0.45f);
  EXPECT_LT(spark.b, 0.45f);
}

TEST_F(RenderSystemTest, TranslucentSurfacesDrawByTheirSortingOrderOverOpaqueOnes) {
  Scene& scene = Load(R"({"objects": [
    {"name": "Camera", "position": [0, 0, 5], "components": [{"type": "Camera", "fieldOfView": 60}]},
    {"name": "Floor", "position": [0, 0, -1], "scale": 20,
     "components": [{"type": "MeshFilter", "shape": "quad"},
                    {"type": "MeshRenderer", "look": "unlit", "color": [0, 0, 1, 1]}]},
    {"name": "Near", "position": [0, 0, 1], "scale": 4,
     "components": [{"type": "MeshFilter", "shape": "quad"},
                    {"type": "MeshRenderer", "look": "unlit", "color": [1, 0, 0, 0.5], "sortingOrder": 0}]},
    {"name": "Far", "position": [0, 0, 0], "scale": 4,
     "components": [{"type": "MeshFilter", "shape": "quad"},
                    {"type": "MeshRenderer", "look": "unlit", "color": [0, 1, 0, 0.5], "sortingOrder": 1}]}]})");
  // The far green surface has the higher order, so it lands on top of the
  // nearer red one: blue, then red, then green, each blended half.
  const Color blended = Frame("sorted.png").At(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(NearColor(blended, {0.25f, 0.5f, 0.25f, 1}, 3 / 255.0f));
  // An opaque colour is drawn without blending.
  scene.Find("Far")->GetComponent<MeshRenderer>()->material().color = {0, 1, 0, 1};
  EXPECT_TRUE(NearColor(Frame("opaque.png").At(kWidth / 2, kHeight / 2), {0.5f, 0.5f, 0, 1}, 3 / 255.0f));
}

TEST_F(RenderSystemTest, AnUnderlayAndItsOutlineLieUnderEveryOtherSurfaceWhateverTheDepths) {
  // The outlined guide stands nearer the camera than the figure, in the same
  // place: as an underlay it still shows only around the figure, over the
  // background.
  Load(R"({"objects": [
    {"name": "Camera", "position": [0, 0, 5], "components": [{"type": "Camera", "fieldOfView": 60}]},
    {"name": "Background", "position": [0, 0, -1], "scale": 20,
     "components": [{"type": "MeshFilter", "shape": "quad"},
                    {"type": "MeshRenderer", "look": "background", "color": [0, 0, 1, 1]}]},
    {"name": "Guide", "position": [0, 0, 0.5],
     "components": [{"type": "Outline", "outlineColor": [1, 1, 0, 1], "outlineWidth": 6}],
     "children": [{"name": "Shape", "scale": 1.2, "components": [{"type": "MeshFilter", "shape": "sphere"},
                   {"type": "MeshRenderer", "look": "unlit", "color": [1, 1, 1, 1], "underlay": true}]}]},
    {"name": "Figure", "components": [{"type": "MeshFilter", "shape": "quad"},
                                      {"type": "MeshRenderer", "look": "unlit", "color": [1, 0, 0, 1]}]}]})");
  const Bitmap image = Frame("underlay.png");
  EXPECT_TRUE(NearColor(image.At(kWidth / 2, kHeight / 2), {1, 0, 0, 1}, 3 / 255.0f));  // the figure on top
  // Beside the figure, inside the guide: the guide's white; then its outline.
  const int figureHalf = int(0.5f / std::tan(glm::radians(30.0f)) / 5 * kHeight / 2);
  EXPECT_TRUE(NearColor(image.At(kWidth / 2 + figureHalf + 4, kHeight / 2), {1, 1, 1, 1}, 3 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(kWidth / 2 + int(figureHalf * 1.35f) + 3, kHeight / 2), {1, 1, 0, 1}, 3 / 255.0f));
}

class LabelProbe : public Behaviour {
 public:
  void OnGUI() override { Gui::Label({10, 10, 200, 40}, "FPS 60", 30, {1, 1, 0, 1}); }
};

TEST_F(RenderSystemTest, GuiLabelsFromTheTopLeftAndTheSoftwareCursorOverEverything) {
  Scene& scene = t_.NewScene("gui");
  scene.CreateObject("Probe").AddComponent<LabelProbe>();
  std::vector<bool> systemCursor;
  system_->SetSystemCursorHook([&](bool visible) { systemCursor.push_back(visible); });
  system_->SetCursor("cursor");
  InputSystem::Of(t_.engine()).PointerMove({100, 200});
  const Bitmap image = Frame("gui.png");
  int yellow = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (NearColor(image.At(x, y), {1, 1, 0, 1}, 0.1f)) {
        ++yellow;
        EXPECT_GE(y, kHeight - 50);  // within 10..50 pixels from the top
      }
  EXPECT_GT(yellow, 100);
  // The arrow's tip sits on the pointer and its picture hangs below-right.
  int lit = 0;
  for (int y = 200 - 24; y < 200; ++y)
    for (int x = 100; x < 100 + 12; ++x) lit += image.At(x, y).r > 0.5f ? 1 : 0;
  EXPECT_GT(lit, 20);
  EXPECT_TRUE(NearColor(image.At(90, 210), Color::Black(), 1 / 255.0f));
  system_->SetCursor("");
  EXPECT_EQ(systemCursor, (std::vector<bool>{true, false, true}));
  system_->SetSystemCursorHook(nullptr);
}

TEST_F(RenderSystemTest, ScreenshotsOfTheNextFrameAreWrittenAndFailuresReported) {
  Load(kScene);
  system_->RequestScreenshot(dir_ / "shots" / "frame.png");
  t_.Step();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "shots" / "frame.png"));
  EXPECT_EQ(system_->screenshotCount(), 1);
  t_.Step();
  EXPECT_EQ(system_->screenshotCount(), 1);  // one request, one picture

  std::ofstream(dir_ / "file") << "x";
  system_->RequestScreenshot(dir_ / "file" / "frame.png");
  t_.Step();
  EXPECT_NE(system_->lastScreenshotError().find("frame.png"), std::string::npos);
  EXPECT_TRUE(t_.log().Contains("screenshot"));
  EXPECT_EQ(system_->screenshotCount(), 1);
}

}  // namespace
}  // namespace platform
