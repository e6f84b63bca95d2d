// A headless window with a renderer on it, for tests that draw small scenes
// and read the pixels back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace testing_support {

struct Offscreen {
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Renderer> renderer;

  /// Opens the window and the renderer at `width` x `height` with that
  /// multisampling; the error names the one that failed, empty when both
  /// are up.
  std::string Open(int width, int height, int samples = 4);
  /// The renderer goes before the window whose context it uses.
  void Close();
};

/// Red, green and blue each within `tolerance` of the expected colour.
::testing::AssertionResult NearColor(platform::Color actual, platform::Color expected, float tolerance);

/// Keeps a picture for a person to look at, in the folder named by
/// POSEGAME_RENDER_TEST_OUT when it is set.
void KeepPicture(const platform::Bitmap& image, const std::string& name);

}  // namespace testing_support
