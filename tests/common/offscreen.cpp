/*
 * Sets up a headless window and renderer for drawing tests, compares colours and optionally writes
 * pictures out.
 */
#include "common/offscreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace testing_support {

std::string Offscreen::Open(int width, int height, int samples) {
  platform::WindowOptions options;
  options.headless = true;
  options.size = {width, height};
  options.samples = samples;
  std::string error;
  window = platform::Window::Open(options, &error);
  // The renderer needs the window's context, so it is not tried after a failed open and error
  // keeps the window's message.
  if (window) renderer = platform::Renderer::Create(&error);
  return error;
}

void Offscreen::Close() {
  renderer.reset();
  window.reset();
}

::testing::AssertionResult NearColor(platform::Color actual, platform::Color expected, float tolerance) {
  // The largest channel difference decides, and alpha is not compared: red 0.50 against 0.53 gives
  // 0.03.
  const float d =
      std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ") is not near (" << expected.r << ", " << expected.g << ", " << expected.b
                                       << ")";
}

void KeepPicture(const platform::Bitmap& image, const std::string& name) {
  // With the variable unset this does nothing; when it is set, a failed write fails the calling
  // test.
  if (const char* dir = std::getenv("POSEGAME_RENDER_TEST_OUT")) {
    EXPECT_EQ(platform::WritePng(image, std::filesystem::path(dir) / name), "");
  }
}

}  // namespace testing_support
