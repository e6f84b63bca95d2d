// A retained pass draws the picture that drawing its surfaces would, kept
// while its inputs stay the same and drawn again when one changes, with and
// without multisampling.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>

#include "common/offscreen.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

using testing_support::KeepPicture;
using testing_support::Offscreen;

constexpr int kWidth = 270, kHeight = 480;

int Channel(const Bitmap& image, int x, int y, int c) {
  return image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + std::size_t(c)];
}

// The largest difference of a colour channel between two pictures, in 1/255;
// with `awayFromEdges`, only where `a` is even around the pixel. (The
// headless surface reports multisampling but draws edges with one sample
// a pixel, while a retained picture is drawn with the samples reported.)
int LargestDifference(const Bitmap& a, const Bitmap& b, bool awayFromEdges = false) {
  if (a.width != b.width || a.height != b.height) return 255;
  int largest = 0;
  for (int y = 1; y + 1 < a.height; ++y)
    for (int x = 1; x + 1 < a.width; ++x)
      for (int c = 0; c < 3; ++c) {
        if (awayFromEdges) {
          bool even = true;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
              even = even && std::abs(Channel(a, x + dx, y + dy, c) - Channel(a, x, y, c)) <= 2;
          if (!even) continue;
        }
        largest = std::max(largest, std::abs(Channel(a, x, y, c) - Channel(b, x, y, c)));
      }
  return largest;
}

// An outlined lit capsule and an outlined unlit sphere beside it, with a
// translucent plate that reaches under the capsule's outline (at one sample
// a pixel) or stays apart from the outlines (with multisampling, where a
// retained pass takes what lies beside an outlined edge as alike).
class RetainedPassTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { ASSERT_EQ(surface_.Open(kWidth, kHeight, GetParam()), ""); }
  void TearDown() override { surface_.Close(); }

  Bitmap Draw(bool retained) {
    FrameSettings frame;
    frame.drawableSize = surface_.window->DrawableSize() - 2 * band_;
    frame.viewportOrigin = band_;
    frame.pixelScale = surface_.window->PixelScale();
    Renderer& r = *surface_.renderer;
    r.BeginFrame(frame);
    CameraView view;
    view.view = glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0));
    view.projection = glm::perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.3f, 100.0f);
    r.BeginWorld(view);
    r.DrawMesh(quad_, background_, glm::scale(glm::translate(Mat4(1), Vec3(0, 0, -2)), Vec3(20)));
    r.EndWorld();
    view.writeDepth = false;
    view.retained = retained;
    r.BeginWorld(view);
    const int glow = r.AddOutline(glow_);
    const int ring = r.AddOutline(ring_);
    r.DrawMesh(capsule_, body_, bodyModel_, glow);
    r.DrawMesh(sphere_, ball_, glm::translate(Mat4(1), Vec3(1.1f, 0.6f, 0)), ring);
    const Vec3 plateAt = GetParam() > 0 ? Vec3(0, -1.8f, 0.2f) : Vec3(0.45f, -0.5f, 0.2f);
    r.DrawMesh(quad_, plate_, glm::scale(glm::translate(Mat4(1), plateAt), Vec3(0.8f)));
    r.EndWorld();
    draws_ = r.Stats().drawCalls;
    r.EndFrame();
    return r.ReadPixels();
  }
  /// The retained frame against the same frame drawn as usual.
  void ExpectAsDrawn(const std::string& name, int tolerance) {
    const Bitmap drawn = Draw(false);
    const Bitmap kept = Draw(true);
    KeepPicture(drawn, name + "-drawn.png");
    KeepPicture(kept, name + "-kept.png");
    EXPECT_LE(LargestDifference(drawn, kept, GetParam() > 0), tolerance) << name;
  }

  Offscreen surface_;
  const Mesh capsule_ = Mesh::Capsule(), sphere_ = Mesh::Sphere(), quad_ = Mesh::Quad();
  Material background_{Shader::Unlit(), {0.2f, 0.6f, 0.9f, 1}};
  Material body_{Shader::Lit(), {0.95f, 0.5f, 0.2f, 1}};
  Material ball_{Shader::Unlit(), {1, 1, 1, 1}};
  Material plate_{Shader::Unlit(), {0.1f, 0.9f, 0.2f, 0.5f}};
  OutlineStyle glow_{{1, 1, 1, 0.3f}, 7};
  OutlineStyle ring_{{1, 0.9f, 0, 1}, 4};
  Mat4 bodyModel_{1};
  glm::ivec2 band_{0};  // bands beside the frame's area
  int draws_ = 0;
};

TEST_P(RetainedPassTest, KeepsThePictureDrawingWouldGiveUntilAnInputChanges) {
  plate_.blend = BlendMode::Alpha;
  const int tolerance = GetParam() > 0 ? 3 : 1;
  // The first frame draws the pass as usual, the second (nothing changed)
  // draws the picture, the third lays it: the background, then the picture
  // and each outline laid over it.
  ExpectAsDrawn("first", tolerance);
  const int drawing = draws_;
  ExpectAsDrawn("picture", tolerance);
  EXPECT_GT(draws_, drawing);
  const Bitmap again = Draw(true);
  EXPECT_EQ(draws_, 4);
  EXPECT_LE(LargestDifference(Draw(false), again, GetParam() > 0), tolerance);

  // An outline's colour is laid with the picture, which stays kept.
  glow_.color = {1, 1, 1, 0.15f};
  ring_.color = {0, 0, 1, 0.6f};
  ExpectAsDrawn("colours", tolerance);
  EXPECT_EQ(draws_, 4);

  // A surface that moves, changes its colour or a material value, or an outline that widens,
  // is drawn as usual while it changes, then into a new picture kept from
  // then on.
  const auto expectKeptAgain = [&](const std::string& name) {
    ExpectAsDrawn(name, tolerance);
    EXPECT_GT(draws_, 4) << name;
    ExpectAsDrawn(name + "-picture", tolerance);
    EXPECT_GT(draws_, 4) << name;
    ExpectAsDrawn(name + "-kept", tolerance);
    EXPECT_EQ(draws_, 4) << name;
  };
  bodyModel_ = glm::rotate(glm::translate(Mat4(1), Vec3(-0.3f, 0.2f, 0)), 0.5f, Vec3(0, 0, 1));
  expectKeptAgain("moved");
  ball_.color = {1, 0.4f, 0.4f, 1};
  expectKeptAgain("recoloured");
  ring_.width = 8;
  expectKeptAgain("widened");
  ball_.SetFloat("_Glow", 0.5f);  // a material value, whether its shader reads it or not
  expectKeptAgain("valued");
  // Changing every frame, it is drawn as usual every frame.
  for (int frame = 0; frame < 3; ++frame) {
    bodyModel_ = glm::translate(Mat4(1), Vec3(0.05f * float(frame), 0, 0));
    ExpectAsDrawn("dragged", tolerance);
    EXPECT_GT(draws_, 4);
  }
}

TEST_P(RetainedPassTest, LiesWhereDrawingWouldBesideBands) {
  band_ = {24, 0};
  const int tolerance = GetParam() > 0 ? 3 : 1;
  for (const char* frame : {"banded", "banded-picture", "banded-kept"}) ExpectAsDrawn(frame, tolerance);
  EXPECT_EQ(draws_, 4);
}

// With one outline shown, a picture at one sample a pixel is drawn without a
// stencil: the outlined surfaces (the hidden outline's too) are cut out of
// the shown outline's hulls, over the translucent plate.
TEST_P(RetainedPassTest, KeepsThePictureWithOneOutlineShown) {
  plate_.blend = BlendMode::Alpha;
  ring_.width = 0;
  const int tolerance = GetParam() > 0 ? 3 : 1;
  for (const char* frame : {"one-outline", "one-outline-picture", "one-outline-kept"}) ExpectAsDrawn(frame, tolerance);
  EXPECT_EQ(draws_, 3);  // the background, the picture, the one outline
}

INSTANTIATE_TEST_SUITE_P(Samples, RetainedPassTest, ::testing::Values(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param ? "Multisampled" : "OneSample";
                         });

}  // namespace
}  // namespace platform
