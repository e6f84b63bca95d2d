// Draws small scenes offscreen through a headless window and checks pixels
// where the figure, its outline, the background and the UI must be.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>

#include "common/offscreen.h"
#include "common/temp_dir.h"
#include "platform/base/log.h"
#include "platform/render/artwork.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace platform {
namespace {

using testing_support::KeepPicture;
using testing_support::NearColor;
using testing_support::Offscreen;

// Runs frames through a real renderer and judges them by pixels read back. The fixture opens an
// Offscreen surface for each test; a test calls Begin, records a world or UI pass, ends the frame
// and then reads the picture. Sample points follow from Camera and the 270 by 480 surface: at
// distance 5 one world unit is about 83 pixels. Tests of upload and preparation call TearDown and
// SetUp themselves to continue with a new renderer.
constexpr int kWidth = 270, kHeight = 480;

// The vertex stage of the test shaders: position only.
constexpr const char* kPlainVertex = R"(#version 300 es
in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0); }
)";

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Open reports failure as text; a fatal failure here keeps the test body from running without
    // a surface.
    const std::string error = surface_.Open(kWidth, kHeight);
    ASSERT_EQ(error, "");
  }
  void TearDown() override { surface_.Close(); }

  static CameraView Camera() {
    CameraView view;
    // The eye is 5 units in front of the origin, so the visible height at z = 0 is 2 * 5 * tan(30)
    // = 5.77 units and 480 / 5.77 gives about 83 pixels a unit. A surface at z = -2 is 7 units
    // away.
    view.view = glm::lookAt(Vec3(0, 0, 5), Vec3(0), Vec3(0, 1, 0));
    view.projection = glm::perspective(glm::radians(60.0f), static_cast<float>(kWidth) / kHeight, 0.3f, 100.0f);
    return view;
  }

  void Begin(Color clear = Color::Black()) {
    FrameSettings frame;
    frame.drawableSize = surface_.window->DrawableSize();
    frame.pixelScale = surface_.window->PixelScale();
    frame.clearColor = clear;
    surface_.renderer->BeginFrame(frame);
  }

  Offscreen surface_;
};

TEST_F(RenderTest, LitOutlinedFigureInFrontOfBackgroundWithUi) {
  const Mesh capsule = Mesh::Capsule();
  const Mesh quad = Mesh::Quad();
  const Color skyBlue{0.2f, 0.6f, 0.9f, 1};
  Material figure(Shader::Lit(), {0.95f, 0.5f, 0.2f, 1});
  Material background(Shader::Unlit(), skyBlue);

  Begin();
  surface_.renderer->BeginWorld(Camera());
  // The index returned here ties a later DrawMesh to this style, so the outline is added before
  // the mesh that uses it.
  const int outline = surface_.renderer->AddOutline({Color::White(), 6});
  surface_.renderer->DrawMesh(capsule, figure, Mat4(1), outline);
  // Translation times scale: the offset of -2 stays unscaled. 20 units wide at distance 7 covers
  // the view, which is about 8.1 units high there.
  surface_.renderer->DrawMesh(quad, background, glm::scale(glm::translate(Mat4(1), Vec3(0, 0, -2)), Vec3(20)));
  surface_.renderer->EndWorld();
  surface_.renderer->BeginUi();
  surface_.renderer->DrawImage({{10, 10, 40, 40}, {1, 0, 0, 1}});
  TextStyle style;
  style.size = 40;
  style.bold = true;
  style.align = TextAlign::Center;
  surface_.renderer->DrawText("Hi", {0, 400, kWidth, 70}, style);
  surface_.renderer->EndFrame();
  const Bitmap image = surface_.renderer->ReadPixels();
  KeepPicture(image, "figure.png");

  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  // The background is unlit: exactly its colour away from the figure.
  EXPECT_TRUE(NearColor(image.At(230, 120), skyBlue, 2 / 255.0f));
  // The figure is lit orange: warm, clearly not the background.
  const Color body = image.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(body.r, 0.6f);
  EXPECT_GT(body.r, body.g);
  EXPECT_GT(body.g, body.b);
  // At distance 5 with a 60 degree view, the capsule's radius of 0.5 is
  // about 41.6 pixels; the 6 pixel outline lies just outside it.
  EXPECT_TRUE(NearColor(image.At(kWidth / 2 + 45, kHeight / 2), Color::White(), 0.05f));
  // Radius and outline together end near 48 pixels, so 45 lies within the outline and 55 beyond
  // it.
  EXPECT_TRUE(NearColor(image.At(kWidth / 2 - 45, kHeight / 2), Color::White(), 0.05f));
  EXPECT_TRUE(NearColor(image.At(kWidth / 2 + 55, kHeight / 2), skyBlue, 2 / 255.0f));
  // UI image in window pixels from the bottom-left corner.
  EXPECT_TRUE(NearColor(image.At(30, 30), {1, 0, 0, 1}, 1 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(60, 30), skyBlue, 2 / 255.0f));
  // The text leaves white pixels in its rectangle and nowhere near the bottom.
  int white = 0;
  for (int y = 400; y < 470; ++y) {
    // The sky's green is 0.6, so a threshold of 0.9 counts text pixels alone.
    for (int x = 0; x < kWidth; ++x) white += image.At(x, y).g > 0.9f ? 1 : 0;
  }
  EXPECT_GT(white, 200);
}

TEST_F(RenderTest, MaterialValuesReachTheUniformsTheShaderDeclares) {
  // Writes its named values out as a colour; _Direction is a vec3 and takes
  // the first three parts of the vector it is given.
  const auto shader = Shader::FromSource("Values", kPlainVertex,
                                         R"(#version 300 es
precision highp float;
uniform float _Power;
uniform vec4 _Center;
uniform vec3 _Direction;
uniform float _Offset;
out vec4 o_color;
void main() { o_color = vec4(_Power, _Center.y, _Direction.z + _Offset, 1.0); }
)");
  const Mesh quad = Mesh::Quad();
  Material material(shader);
  material.SetFloat("_Power", 0.25f);
  material.SetVector("_Center", {0, 0.5f, 0, 0});
  material.SetVector("_Direction", {0, 0, 0.75f, 0});
  // A value the shader has no uniform for must be passed over without an error in the log, as the
  // count at the end checks.
  material.SetFloat("_Undeclared", 1.0f);
  EXPECT_EQ(material.GetFloat("_Power"), 0.25f);
  EXPECT_FALSE(material.GetFloat("_Offset").has_value());

  LogCapture log;
  Begin();
  surface_.renderer->BeginWorld(Camera());
  surface_.renderer->DrawMesh(quad, material, glm::scale(Mat4(1), Vec3(20)));
  surface_.renderer->EndFrame();
  // _Offset has not been set and its uniform reads 0, so blue is 0.75 + 0.
  EXPECT_TRUE(NearColor(surface_.renderer->ReadPixels().At(100, 100), {0.25f, 0.5f, 0.75f, 1}, 2 / 255.0f));

  // Changed on the same material between frames: blue becomes 0.75 + 0.2 = 0.95, and red follows
  // _Power to 1.
  material.SetFloat("_Offset", 0.2f);
  material.SetFloat("_Power", 1.0f);
  Begin();
  surface_.renderer->BeginWorld(Camera());
  surface_.renderer->DrawMesh(quad, material, glm::scale(Mat4(1), Vec3(20)));
  surface_.renderer->EndFrame();
  EXPECT_TRUE(NearColor(surface_.renderer->ReadPixels().At(100, 100), {1.0f, 0.5f, 0.95f, 1}, 2 / 255.0f));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The frame's colour clear is left out only when the first pass covers the
// whole area with an opaque surface; otherwise what the frame before left
// (red here) must not show anywhere the pass does not draw.
TEST_F(RenderTest, TheColourClearIsLeftOutOnlyUnderASurfaceThatCoversTheArea) {
  const Mesh quad = Mesh::Quad();
  const Color green{0.1f, 0.8f, 0.3f, 1}, clear{0.2f, 0.2f, 0.6f, 1};
  const Mat4 behind = glm::translate(Mat4(1), Vec3(0, 0, -2));
  struct Case {
    const char* name;
    Mat4 model;
    float alpha;
    bool doubleSided;
    Color corner;  // at a corner of the frame
  };
  const Case cases[] = {
      {"covers the area", glm::scale(behind, Vec3(20)), 1, false, green},
      {"covers the middle only", behind, 1, false, clear},
      {"faces away", glm::scale(glm::rotate(behind, glm::radians(180.0f), Vec3(0, 1, 0)), Vec3(20)), 1, false, clear},
      {"faces away, seen from either side",
       glm::scale(glm::rotate(behind, glm::radians(180.0f), Vec3(0, 1, 0)), Vec3(20)), 1, true, green},
      {"translucent", glm::scale(behind, Vec3(20)), 0.5f, false, Lerp(clear, green, 0.5f)},
      {"beyond the far plane", glm::scale(glm::translate(Mat4(1), Vec3(0, 0, -200)), Vec3(2000)), 1, false, clear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Material material(Shader::Unlit(), {green.r, green.g, green.b, c.alpha});
    material.blend = c.alpha < 1 ? BlendMode::Alpha : BlendMode::Opaque;
    material.doubleSided = c.doubleSided;
    // Twice: a surface's first draw always clears, as it may still fail.
    for (int frame = 0; frame < 2; ++frame) {
      Begin(Color{1, 0, 0, 1});
      surface_.renderer->EndFrame();
      Begin(clear);
      surface_.renderer->BeginWorld(Camera());
      surface_.renderer->DrawMesh(quad, material, c.model);
      surface_.renderer->EndFrame();
    }
    const Bitmap image = surface_.renderer->ReadPixels();
    EXPECT_TRUE(NearColor(image.At(0, 0), c.corner, 2 / 255.0f));
    EXPECT_TRUE(NearColor(image.At(kWidth - 1, kHeight - 1), c.corner, 2 / 255.0f));
  }
}

// Depth is cleared only in the frame's depth and stencil area: a far surface
// drawn over the whole frame shows inside it, and outside it stays hidden
// behind the near surface the frame before left in the depth.
TEST_F(RenderTest, DepthIsClearedOnlyInTheFramesDepthStencilArea) {
  const Mesh quad = Mesh::Quad();
  Material nearSurface(Shader::Unlit(), {1, 0, 0, 1}), farSurface(Shader::Unlit(), {0, 1, 0, 1});
  const Mat4 nearModel = glm::scale(glm::translate(Mat4(1), Vec3(0, 0, 2)), Vec3(20));
  const Mat4 farModel = glm::scale(glm::translate(Mat4(1), Vec3(0, 0, -2)), Vec3(40));
  const auto frame = [&](glm::ivec4 area, const Material& material, const Mat4& model) {
    FrameSettings settings;
    settings.drawableSize = surface_.window->DrawableSize();
    settings.pixelScale = surface_.window->PixelScale();
    settings.depthStencilArea = area;
    surface_.renderer->BeginFrame(settings);
    surface_.renderer->BeginWorld(Camera());
    surface_.renderer->DrawMesh(quad, material, model);
    surface_.renderer->EndFrame();
  };
  const glm::ivec2 size = surface_.window->DrawableSize();
  frame({0, 0, -1, -1}, nearSurface, nearModel);
  frame({0, 0, size.x / 2, size.y}, farSurface, farModel);
  const Bitmap image = surface_.renderer->ReadPixels();
  EXPECT_TRUE(NearColor(image.At(size.x / 4, size.y / 2), {0, 1, 0, 1}, 1 / 255.0f));
  EXPECT_FALSE(NearColor(image.At(3 * size.x / 4, size.y / 2), {0, 1, 0, 1}, 1 / 255.0f));
  // The whole area again: the far surface shows everywhere.
  frame({0, 0, -1, -1}, farSurface, farModel);
  EXPECT_TRUE(NearColor(surface_.renderer->ReadPixels().At(3 * size.x / 4, size.y / 2), {0, 1, 0, 1}, 1 / 255.0f));
}

TEST_F(RenderTest, ACameraDepthTextureHoldsTheDepthOfTheOpaqueSurfaces) {
  // A sheet in front of everything writes the depth it reads as a grey: the
  // window depth of an opaque quad 5 units away on the left, far on the right.
  const auto depthShader = Shader::FromSource("ShowDepth", kPlainVertex,
                                              R"(#version 300 es
precision highp float;
uniform sampler2D _CameraDepthTexture;
uniform vec2 u_viewportSize;
out vec4 o_color;
void main() { o_color = vec4(vec3(texture(_CameraDepthTexture, gl_FragCoord.xy / u_viewportSize).r), 1.0); }
)");
  const Mesh quad = Mesh::Quad();
  const Material wall(Shader::Unlit(), {1, 0, 0, 1});
  Material sheet(depthShader);
  // Blending keeps the sheet out of the opaque surfaces, whose depth is what it reads. Its alpha
  // of 1 still replaces the colour underneath.
  sheet.blend = BlendMode::Alpha;
  CameraView camera = Camera();
  camera.depthTexture = true;
  LogCapture log;
  Begin();
  surface_.renderer->BeginWorld(camera);
  // Spans x from -3 to 0, so it covers the left half of the picture and leaves the right half at
  // the cleared depth.
  surface_.renderer->DrawMesh(quad, wall, glm::scale(glm::translate(Mat4(1), Vec3(-1.5f, 0, 0)), Vec3(3, 10, 1)));
  // One unit from the eye the view is about 1.15 units high, so a sheet 4 units wide covers it.
  surface_.renderer->DrawMesh(quad, sheet, glm::scale(glm::translate(Mat4(1), Vec3(0, 0, 4)), Vec3(4)));
  surface_.renderer->EndFrame();
  const Bitmap image = surface_.renderer->ReadPixels();
  // Perspective depth at distance d between planes n = 0.3 and f = 100.
  const float n = 0.3f, f = 100, d = 5;
  // The projection's result for d = 5 is about 0.886 in the range -1 to 1; halved and shifted by
  // 0.5 it becomes a window depth near 0.943.
  const float depth = ((f + n) / (f - n) - 2 * f * n / ((f - n) * d)) * 0.5f + 0.5f;
  EXPECT_TRUE(NearColor(image.At(kWidth / 4, kHeight / 2), {depth, depth, depth, 1}, 2 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(3 * kWidth / 4, kHeight / 2), Color::White(), 1 / 255.0f));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RenderTest, TranslucentOutlineBlendsOnceWhereHullsOverlap) {
  // Two overlapping spheres share one outline; just above the notch where
  // their silhouettes meet, both widened hulls cover the same pixels.
  const Mesh sphere = Mesh::Sphere();
  Material body(Shader::Lit(), {0.9f, 0.4f, 0.3f, 1});
  const Color background{0.1f, 0.1f, 0.3f, 1};
  Begin(background);
  surface_.renderer->BeginWorld(Camera());
  const int outline = surface_.renderer->AddOutline({{1, 1, 1, 0.3f}, 8});
  surface_.renderer->DrawMesh(sphere, body, glm::translate(Mat4(1), Vec3(-0.4f, 0, 0)), outline);
  surface_.renderer->DrawMesh(sphere, body, glm::translate(Mat4(1), Vec3(0.4f, 0, 0)), outline);
  surface_.renderer->EndFrame();
  const Bitmap image = surface_.renderer->ReadPixels();
  KeepPicture(image, "outline.png");
  // The silhouettes cross 0.3 units (about 25 pixels) above the centre.
  const Color once = Lerp(background, Color::White(), 0.3f);
  // Both hulls reach up to about 37 pixels on the centre line, so 29 is in the overlap. One blend
  // gives red 0.1 + 0.9 * 0.3 = 0.37; a second would raise it to 0.56.
  EXPECT_TRUE(NearColor(image.At(kWidth / 2, kHeight / 2 + 29), once, 3 / 255.0f));
  // The right sphere ends about 75 pixels from the centre and its outline about 83: 80 is inside a
  // single hull, 95 outside.
  EXPECT_TRUE(NearColor(image.At(kWidth / 2 + 80, kHeight / 2), once, 3 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(kWidth / 2 + 95, kHeight / 2), background, 1 / 255.0f));
}

TEST_F(RenderTest, ParticlesGlowAdditivelyAndBlendedSurfacesSortBackToFront) {
  const Particle particles[] = {{{0, 0, 0}, 1.0f, 0, {1, 0.5f, 0.1f, 1}}};
  const Mesh quad = Mesh::Quad();
  Material nearGreen(Shader::Unlit(), {0, 1, 0, 0.5f});
  nearGreen.blend = BlendMode::Alpha;
  Material farRed(Shader::Unlit(), {1, 0, 0, 1});
  // Opaque in colour but blended in mode, so it is sorted with the green quad; drawn last it would
  // hide the green.
  farRed.blend = BlendMode::Alpha;
  Begin();
  surface_.renderer->BeginWorld(Camera());
  surface_.renderer->DrawParticles(particles);
  // Recorded near first: still drawn after the far one.
  surface_.renderer->DrawMesh(quad, nearGreen, glm::translate(Mat4(1), Vec3(0, -1.5f, 1)));
  // At distance 5 this quad covers about 83 to 166 pixels below the centre and the green one at
  // distance 4 about 104 to 208, so 125 samples both.
  surface_.renderer->DrawMesh(quad, farRed, glm::translate(Mat4(1), Vec3(0, -1.5f, 0)));
  surface_.renderer->EndFrame();
  const Bitmap image = surface_.renderer->ReadPixels();
  KeepPicture(image, "particles.png");
  const Color core = image.At(kWidth / 2, kHeight / 2);
  EXPECT_GT(core.r, 0.8f);
  EXPECT_GT(core.g, 0.5f);
  EXPECT_TRUE(NearColor(image.At(kWidth / 2 + 60, kHeight / 2), Color::Black(), 1 / 255.0f));
  // Half green over red.
  EXPECT_TRUE(NearColor(image.At(kWidth / 2, kHeight / 2 - 125), {0.5f, 0.5f, 0, 1}, 3 / 255.0f));
}

TEST_F(RenderTest, UiUnitsScaleToTheFramebufferAndTexturesKeepTheirRowOrder) {
  // Texture rows run from the bottom: red and green below, blue and white above.
  const Texture texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255},
                        TextureFormat::Rgba8, TextureFilter::Nearest);
  Begin();
  // The 135 by 240 units fill 270 by 480 pixels, so each unit is 2 pixels and the checks below use
  // doubled coordinates.
  surface_.renderer->BeginUi({135, 240});  // half the framebuffer in each direction
  // Covers 100 by 100 pixels, 50 for each texel; nearest filtering keeps the colour flat, so
  // samples at 25 and 75 hit texel centres.
  surface_.renderer->DrawImage({{0, 0, 50, 50}, Color::White(), &texture});
  surface_.renderer->DrawImage({{100, 200, 20, 20}, {1, 1, 1, 0.5f}});
  UiImage turned{{60, 100, 40, 10}, {0, 0, 1, 1}};
  turned.rotation = glm::radians(90.0f);
  surface_.renderer->DrawImage(turned);
  surface_.renderer->EndFrame();
  const Bitmap image = surface_.renderer->ReadPixels();
  EXPECT_TRUE(NearColor(image.At(25, 25), {1, 0, 0, 1}, 1 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(75, 25), {0, 1, 0, 1}, 1 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(25, 75), {0, 0, 1, 1}, 1 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(75, 75), {1, 1, 1, 1}, 1 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(105, 25), Color::Black(), 1 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(220, 420), {0.5f, 0.5f, 0.5f, 1}, 2 / 255.0f));
  // The 40 x 10 bar turned upright around its centre (80, 105): 10 x 40.
  EXPECT_TRUE(NearColor(image.At(160, 240), {0, 0, 1, 1}, 1 / 255.0f));
  EXPECT_TRUE(NearColor(image.At(160, 170), {0, 0, 1, 1}, 1 / 255.0f));
  // Before the turn the bar covered pixels 120 to 200 across and 200 to 220 up, so this point
  // would be blue if the rotation were ignored.
  EXPECT_TRUE(NearColor(image.At(190, 210), Color::Black(), 1 / 255.0f));
  EXPECT_EQ(surface_.renderer->UiSize(), Vec2(135, 240));
}

TEST_F(RenderTest, BrokenMeshesAndShadersAreLoggedOnceAndSkipped) {
  Mesh broken("broken");
  broken.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  broken.SetTriangles({0, 1, 9});
  const auto bad = Shader::FromSource("bad", "#version 300 es\nvoid main() { nonsense; }", "#version 300 es\n");
  const Mesh quad = Mesh::Quad();
  Material good(Shader::Unlit(), {0, 1, 0, 1});
  Material badMaterial(bad);
  LogCapture log;
  // Two frames, so that a message repeated for each draw would be counted twice.
  for (int frame = 0; frame < 2; ++frame) {
    Begin();
    surface_.renderer->BeginWorld(Camera());
    surface_.renderer->DrawMesh(broken, good, Mat4(1));
    surface_.renderer->DrawMesh(quad, badMaterial, Mat4(1));
    surface_.renderer->DrawMesh(quad, good, glm::scale(Mat4(1), Vec3(20)));
    surface_.renderer->EndFrame();
  }
  EXPECT_EQ(log.CountContaining("'broken' cannot be drawn"), 1);
  EXPECT_EQ(log.CountContaining("'bad'"), 1);
  EXPECT_TRUE(NearColor(surface_.renderer->ReadPixels().At(100, 100), {0, 1, 0, 1}, 1 / 255.0f));
  // A mended mesh is drawn again.
  broken.SetTriangles({0, 1, 2});
  const Material red(Shader::Unlit(), {1, 0, 0, 1});
  Begin();
  surface_.renderer->BeginWorld(Camera());
  // The corner at the centre and legs of 2 units, about 166 pixels, put the sample 20 pixels right
  // and up inside the triangle. Red tells it from the green of earlier frames.
  surface_.renderer->DrawMesh(broken, red, glm::scale(Mat4(1), Vec3(2)));
  surface_.renderer->EndFrame();
  EXPECT_TRUE(
      NearColor(surface_.renderer->ReadPixels().At(kWidth / 2 + 20, kHeight / 2 + 20), {1, 0, 0, 1}, 1 / 255.0f));
}

TEST_F(RenderTest, ProgramsPreparedAheadBetweenFramesDrawNothingAndDrawAsBeforeAfter) {
  const Mesh quad = Mesh::Quad();
  const Mesh capsule = Mesh::Capsule();
  Material background(Shader::Unlit(), {0.2f, 0.6f, 0.9f, 1});
  Material figure(Shader::Lit(), {0.95f, 0.5f, 0.2f, 1});
  const auto frame = [&] {
    Begin();
    surface_.renderer->BeginWorld(Camera());
    surface_.renderer->DrawMesh(capsule, figure, Mat4(1));
    surface_.renderer->DrawMesh(quad, background, glm::scale(glm::translate(Mat4(1), Vec3(0, 0, -2)), Vec3(20)));
    surface_.renderer->EndWorld();
    surface_.renderer->BeginUi();
    surface_.renderer->DrawImage({{10, 10, 40, 40}, {1, 0, 0, 1}});
  };
  // Drawn by a renderer that prepared nothing ahead: the reference.
  frame();
  surface_.renderer->EndFrame();
  const Bitmap expected = surface_.renderer->ReadPixels();
  TearDown();
  SetUp();

  frame();
  EXPECT_FALSE(surface_.renderer->PrepareAhead());  // never inside a frame
  surface_.renderer->EndFrame();
  const Bitmap before = surface_.renderer->ReadPixels();
  int prepared = 1;
  while (surface_.renderer->PrepareAhead()) ++prepared;
  EXPECT_EQ(prepared, 5);  // the unlit and lit programs, the UI's for images, text and plain rectangles
  EXPECT_FALSE(surface_.renderer->PrepareAhead());
  EXPECT_EQ(surface_.renderer->ReadPixels().rgba, before.rgba);
  frame();
  surface_.renderer->EndFrame();
  EXPECT_EQ(surface_.renderer->ReadPixels().rgba, expected.rgba);
}

// The driver's compiler is let go in the frame after one that built
// programs; later programs are compiled all the same.
TEST_F(RenderTest, ProgramsBuiltAfterTheCompilerIsLetGoDrawAsTheFirst) {
  const Mesh quad = Mesh::Quad();
  const auto solid = [](const char* name, const char* rgb) {
    return Shader::FromSource(name, kPlainVertex,
                              std::string("#version 300 es\nprecision highp float;\nout vec4 o_color;\n"
                                          "void main() { o_color = vec4(") +
                                  rgb + ", 1.0); }\n");
  };
  const Material first(solid("first", "1.0, 0.0, 0.0")), second(solid("second", "0.0, 0.0, 1.0"));
  while (surface_.renderer->PrepareAhead()) {
  }
  const auto draw = [&](const Material& left, const Material* right) {
    Begin();
    surface_.renderer->BeginWorld(Camera());
    surface_.renderer->DrawMesh(quad, left, glm::translate(Mat4(1), Vec3(-1, 0, 0)));
    if (right) surface_.renderer->DrawMesh(quad, *right, glm::translate(Mat4(1), Vec3(1, 0, 0)));
    surface_.renderer->EndFrame();
    return surface_.renderer->ReadPixels();
  };
  draw(first, nullptr);  // builds a program
  for (int frame = 0; frame < 3; ++frame) {
    const Bitmap image = draw(first, frame == 1 ? &second : nullptr);
    EXPECT_TRUE(NearColor(image.At(kWidth / 2 - 60, kHeight / 2), {1, 0, 0, 1}, 1 / 255.0f)) << frame;
    if (frame == 1) {
      EXPECT_TRUE(NearColor(image.At(kWidth / 2 + 60, kHeight / 2), {0, 0, 1, 1}, 1 / 255.0f));
    }
  }
}

TEST_F(RenderTest, ResourcesOutliveTheirRendererAndUploadAgainToTheNextOne) {
  const Mesh quad = Mesh::Quad();
  Material red(Shader::Unlit(), {1, 0, 0, 1});
  red.texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
  const auto draw = [&] {
    Begin();
    surface_.renderer->BeginWorld(Camera());
    surface_.renderer->DrawMesh(quad, red, glm::scale(Mat4(1), Vec3(20)));
    surface_.renderer->EndFrame();
    return surface_.renderer->ReadPixels().At(10, 10);
  };
  EXPECT_TRUE(NearColor(draw(), {1, 0, 0, 1}, 1 / 255.0f));
  TearDown();
  SetUp();
  EXPECT_TRUE(NearColor(draw(), {1, 0, 0, 1}, 1 / 255.0f));
  {
    Mesh temporary = Mesh::Box();  // released while the renderer lives
    Begin();
    surface_.renderer->BeginWorld(Camera());
    surface_.renderer->DrawMesh(temporary, red, Mat4(1));
    surface_.renderer->EndFrame();
  }
  // Draws once more after the box is destroyed, so releasing its buffers must not disturb what is
  // still in use.
  EXPECT_TRUE(NearColor(draw(), {1, 0, 0, 1}, 1 / 255.0f));
}

TEST_F(RenderTest, ATextureThatCanRepaintFreesItsPixelsOnceUploadedAndPaintsThemForTheNextRenderer) {
  int repaints = 0;
  const std::vector<std::uint8_t> green{0, 255, 0, 255};
  Texture texture(1, 1, green, TextureFormat::Rgba8, TextureFilter::Trilinear);
  // repaints counts how often the pixels had to be made again: once for the read, once for the
  // next renderer and once for the edit.
  texture.FreePixelsOnceUploaded([&] {
    ++repaints;
    return green;
  });
  const auto draw = [&] {
    Begin();
    surface_.renderer->BeginUi({kWidth, kHeight});
    surface_.renderer->DrawImage({{0, 0, 50, 50}, Color::White(), &texture});
    surface_.renderer->EndFrame();
    return surface_.renderer->ReadPixels().At(25, 25);
  };
  EXPECT_TRUE(NearColor(draw(), {0, 1, 0, 1}, 1 / 255.0f));
  EXPECT_FALSE(texture.HoldsPixels());
  EXPECT_EQ(texture.PixelAt(0, 0), Color(0, 1, 0, 1));  // read: painted again
  EXPECT_EQ(repaints, 1);
  // Marks the pixels painted for the read as uploaded, so they are freed again; otherwise the next
  // renderer would find them held and repaints would stay at 1.
  texture.Uploaded();
  TearDown();
  SetUp();
  EXPECT_TRUE(NearColor(draw(), {0, 1, 0, 1}, 1 / 255.0f));
  EXPECT_EQ(repaints, 2);
  EXPECT_FALSE(texture.HoldsPixels());
  // Edited pixels are kept: a repaint would lose them.
  texture.MutablePixels()[0] = 255;
  texture.MarkChanged();
  EXPECT_TRUE(NearColor(draw(), {1, 1, 0, 1}, 1 / 255.0f));
  EXPECT_TRUE(texture.HoldsPixels());
  // The third repaint came from MutablePixels, which needs pixels to edit; the draw after it added
  // none.
  EXPECT_EQ(repaints, 3);
}

TEST_F(RenderTest, ScreenshotsAreWrittenAsPng) {
  Begin({0, 0.5f, 0, 1});
  surface_.renderer->EndFrame();
  const Bitmap image = surface_.renderer->ReadPixels();
  const testing_support::TempDir dir;
  const auto path = dir / "render_test.png";
  ASSERT_EQ(WritePng(image, path), "");
  std::ifstream in(path, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  // The first byte of a PNG signature is not a letter; the name follows in bytes 1 to 3.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  // Removed so that the last check can tell whether the failed write left a file.
  std::filesystem::remove(path);
  EXPECT_NE(WritePng(Bitmap{}, path), "");
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace platform
