// Draws small scenes offscreen through a headless window and checks pixels
// where the figure, its outline, the background and the UI must be.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>

#include "platform/base/log.h"
#include "platform/render/artwork.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace platform {
namespace {

constexpr int kWidth = 270, kHeight = 480;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.headless = true;
    options.size = {kWidth, kHeight};
    std::string error;
    window_ = Window::Open(options, &error);
    ASSERT_TRUE(window_) << error;
    renderer_ = Renderer::Create(&error);
    ASSERT_TRUE(renderer_) << error;
  }
  void TearDown() override {
    renderer_.reset();
    window_.reset();
  }

  static CameraView Camera() {
    CameraView view;
    view.view = glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0));
    view.projection = glm::perspective(glm::radians(60.0f), static_cast<float>(kWidth) / kHeight, 0.3f, 100.0f);
    return view;
  }

  void Begin(Color clear = Color::Black()) {
    FrameSettings frame;
    frame.drawableSize = window_->DrawableSize();
    frame.pixelScale = window_->PixelScale();
    frame.clearColor = clear;
    renderer_->BeginFrame(frame);
  }

  // Keeps a picture of the frame for a person to look at when asked to.
  void Keep(const Image& image, const std::string& name) {
    if (const char* dir = std::getenv("POSEGAME_RENDER_TEST_OUT")) {
      EXPECT_EQ(WritePng(image, std::filesystem::path(dir) / name), "");
    }
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

::testing::AssertionResult Near(Color actual, Color expected, float tolerance) {
  const float d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                            std::abs(actual.b - expected.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ") is not near (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ")";
}

TEST_F(RenderTest, LitOutlinedFigureInFrontOfBackgroundWithUi) {
  const Mesh capsule = Mesh::Capsule();
  const Mesh quad = Mesh::Quad();
  const Color skyBlue{0.2f, 0.6f, 0.9f, 1};
  Material figure(Shader::Lit(), {0.95f, 0.5f, 0.2f, 1});
  Material background(Shader::Unlit(), skyBlue);

  Begin();
  renderer_->BeginWorld(Camera());
  const int outline = renderer_->AddOutline({Color::White(), 6});
  renderer_->DrawMesh(capsule, figure, Mat4(1), outline);
  renderer_->DrawMesh(quad, background, glm::scale(glm::translate(Mat4(1), Vec3(0, 0, -2)), Vec3(20)));
  renderer_->EndWorld();
  renderer_->BeginUi();
  renderer_->DrawImage({{10, 10, 40, 40}, {1, 0, 0, 1}});
  TextStyle style;
  style.size = 40;
  style.bold = true;
  style.align = TextAlign::Center;
  renderer_->DrawText("Hi", {0, 400, kWidth, 70}, style);
  renderer_->EndFrame();
  const Image image = renderer_->ReadPixels();
  Keep(image, "figure.png");

  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  // The background is unlit: exactly its colour away from the figure.
  EXPECT_TRUE(Near(image.At(230, 120), skyBlue, 2 / 255.0f));
  // The figure is lit orange: warm, clearly not the background.
  const Color body = image.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(body.r, 0.6f);
  EXPECT_GT(body.r, body.g);
  EXPECT_GT(body.g, body.b);
  // At distance 5 with a 60 degree view, the capsule's radius of 0.5 is
  // about 41.6 pixels; the 6 pixel outline lies just outside it.
  EXPECT_TRUE(Near(image.At(kWidth / 2 + 45, kHeight / 2), Color::White(), 0.05f));
  EXPECT_TRUE(Near(image.At(kWidth / 2 - 45, kHeight / 2), Color::White(), 0.05f));
  EXPECT_TRUE(Near(image.At(kWidth / 2 + 55, kHeight / 2), skyBlue, 2 / 255.0f));
  // UI image in window pixels from the bottom-left corner.
  EXPECT_TRUE(Near(image.At(30, 30), {1, 0, 0, 1}, 1 / 255.0f));
  EXPECT_TRUE(Near(image.At(60, 30), skyBlue, 2 / 255.0f));
  // The text leaves white pixels in its rectangle and nowhere near the bottom.
  int white = 0;
  for (int y = 400; y < 470; ++y) {
    for (int x = 0; x < kWidth; ++x) white += image.At(x, y).g > 0.9f ? 1 : 0;
  }
  EXPECT_GT(white, 200);
}

}  // namespace
}  // namespace platform
