// Cost of a rendered frame of a level in play, and of the completed level's
// celebration, against an empty frame (clear and present) on the same
// headless surface at the default window size, and the heap allocations per
// frame once the frame is warm. Every frame ends with a GPU finish so that
// the time includes the drawing itself.
#include <benchmark/benchmark.h>

#include "common/frame_cost.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>

#include "platform/render/artwork.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace {

using namespace platform;

// Draws frames on one shared headless surface and times them three ways: empty, level in play,
// level completed. Run fetches the surface, warms it up with ten frames and then passes the frame
// lambda to bench::MeasureFrames, along with g_empty as the baseline. Both level benchmarks draw
// the same lazily built Level, and a flag to Draw picks the scene. Each frame lambda keeps the
// order BeginFrame, drawing, EndFrame, Present, Finish. The renderer is declared after the window
// so that it is destroyed before it.
struct Surface {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

// The lambda runs once, on the first call, and a failure is kept: the renderer stays null, so
// later callers see the same result without a retry. When the window fails to open,
// Renderer::Create is not tried and the message printed is the window's.
Surface& TheSurface() {
  static Surface s = [] {
    Surface out;
    WindowOptions options;
    options.headless = true;
    std::string error;
    out.window = Window::Open(options, &error);
    if (out.window) out.renderer = Renderer::Create(&error);
    if (!out.renderer) std::fprintf(stderr, "no headless surface: %s\n", error.c_str());
    return out;
  }();
  return s;
}

// A stick figure of capsules and spheres, like the posed character.
struct Level {
  // One mesh of each shape serves every body part; the parts differ only in model matrix and
  // material.
  Mesh capsule = Mesh::Capsule(), sphere = Mesh::Sphere(), quad = Mesh::Quad();
  Material skin{Shader::Lit(), {0.98f, 0.76f, 0.62f, 1}};
  Material shirt{Shader::Lit(), {0.25f, 0.55f, 0.95f, 1}};
  Material target{Shader::Lit(), {0.6f, 0.6f, 0.7f, 1}};
  // The background surface is transparent white while the level is played
  // (the camera's clear colour shows) and fades to opaque white at the end.
  Material background{Shader::Unlit(), {1, 1, 1, 0}};
  Texture marker = MakeCircleMarkerTexture(128);
  Texture heart = MakeHeartTexture(256), smallHeart = MakeSmallHeartTexture(64);
  std::vector<Particle> sparks;
  struct Part {
    bool round;
    Vec3 position, scale;
    float angle;
    // Points at the skin or shirt member of the Level that holds this part, so a copied or moved
    // Level would still refer to the old object's materials.
    const Material* material;
  };
  std::vector<Part> figure;
  // Both run parallel to figure: index i is the same part in all three, which Draw relies on.
  std::vector<Mat4> models, targetModels;

  Level() {
    // Adds a capsule of fixed thickness and length; the angle is in radians about the z axis.
    const auto limb = [&](Vec3 p, float angle, const Material* m) { figure.push_back({false, p, {0.22f, 0.4f, 0.22f}, angle, m}); };
    figure.push_back({false, {0, 0.4f, 0}, {0.55f, 0.6f, 0.4f}, 0, &shirt});  // torso
    figure.push_back({true, {0, 1.25f, 0}, {0.6f, 0.6f, 0.6f}, 0, &skin});    // head
    limb({-0.5f, 0.6f, 0}, 0.5f, &shirt);
    limb({-0.85f, 0.25f, 0}, 0.3f, &skin);
    limb({0.5f, 0.6f, 0}, -0.5f, &shirt);
    limb({0.85f, 0.25f, 0}, -0.3f, &skin);
    limb({-0.22f, -0.55f, 0}, 0.1f, &shirt);
    limb({-0.3f, -1.25f, 0}, 0.0f, &skin);
    limb({0.22f, -0.55f, 0}, -0.1f, &shirt);
    limb({0.3f, -1.25f, 0}, 0.0f, &skin);
    for (Vec3 p : {Vec3(-1.0f, -0.1f, 0), Vec3(1.0f, -0.1f, 0), Vec3(-0.3f, -1.7f, 0), Vec3(0.3f, -1.7f, 0)}) {
      figure.push_back({true, p, Vec3(0.22f), 0, &skin});  // hands and feet
    }
    background.blend = BlendMode::Alpha;
    for (int i = 0; i < 240; ++i) {  // three bursts of fireworks
      // The remainder restarts the radius for each burst and the integer division below picks its
      // centre. For i = 100, i % 80 is 20, so r is 0.64, and i / 80 is 1, so the centre's x is 0;
      // the three centres lie at -1.6, 0 and 1.6.
      const float a = static_cast<float>(i) * 2.39996f, r = 0.4f + 0.012f * static_cast<float>(i % 80);
      const Vec3 centre(static_cast<float>(i / 80) * 1.6f - 1.6f, 1.5f, 0.5f);
      sparks.push_back({centre + Vec3(std::cos(a), std::sin(a), 0) * r, 0.12f, 0, {1, 0.6f + 0.004f * static_cast<float>(i % 100), 0.3f, 0.9f}});
    }
    for (const Part& part : figure) {
      // Each glm call multiplies on the right, so a vertex is scaled first, then rotated, then
      // moved. Another order would skew the rotated limbs or swing them around the origin.
      Mat4 m = glm::translate(Mat4(1), part.position);
      m = glm::rotate(m, part.angle, Vec3(0, 0, 1));
      models.push_back(glm::scale(m, part.scale));
      // The shift is multiplied on the left, so it acts in world space: every target part moves by
      // the same amount whatever its own rotation and scale, and lands one unit behind the figure.
      targetModels.push_back(glm::translate(Mat4(1), Vec3(0.3f, 0.1f, -1.0f)) * models.back());
    }
  }

  /// `complete`: the celebration instead of play: no figures or markers, a
  /// white background, fireworks, the likes number and the hearts.
  void Draw(Renderer& r, const Window& w, bool complete) {
    CameraView camera;
    camera.view = glm::lookAt(Vec3(0, 0, 7), Vec3(0), Vec3(0, 1, 0));
    // Layout and aspect ratio use the window's Size, while Settings gives the renderer the
    // drawable size and pixel scale separately.
    const Vec2 size(w.Size());
    camera.projection = glm::perspective(glm::radians(60.0f), size.x / size.y, 0.3f, 100.0f);
    r.BeginWorld(camera);
    const int outline = r.AddOutline({{1, 1, 1, 0.3f}, 5});
    for (std::size_t i = 0; i < figure.size(); ++i) {
      // Only the outlined targets depend on the flag; the figure itself is drawn in both modes.
      // With 14 parts that makes 28 mesh draws in play and 14 when complete, before the
      // background.
      if (!complete) r.DrawMesh(figure[i].round ? sphere : capsule, target, targetModels[i], outline);
      r.DrawMesh(figure[i].round ? sphere : capsule, *figure[i].material, models[i]);
    }
    // Set on every call because both benchmarks share this material; otherwise the alpha of
    // whichever ran last would carry over.
    background.color.a = complete ? 1.0f : 0.0f;
    r.DrawMesh(quad, background, glm::scale(glm::translate(Mat4(1), Vec3(0, 0, -5)), Vec3(30)));
    if (complete) r.DrawParticles(sparks);
    r.EndWorld();

    r.BeginUi();
    if (complete) {
      r.DrawImage({{size.x / 2 - 90, size.y / 2 - 80, 180, 160}, Color::White(), &heart});
      for (int i = 0; i < 10; ++i) {
        const float f = static_cast<float>(i);
        // Each heart is offset by 17 and 9 units from the one before and fades by 0.08, so the
        // tenth has an alpha of 0.28.
        r.DrawImage({{size.x / 2 - 100 + 17 * f, size.y / 2 + 90 + 9 * f, 36, 32}, {1, 1, 1, 1 - 0.08f * f}, &smallHeart});
      }
      TextStyle likes;
      likes.size = 64;
      likes.bold = true;
      likes.richText = true;
      likes.align = TextAlign::Center;
      r.DrawText("<color=#ff3b5c>2712</color>", {0, size.y - 220, size.x, 90}, likes);
      // This branch returns early, so it has to close the UI pass itself, as the play branch does
      // at its end.
      r.EndUi();
      return;
    }
    for (int i = 0; i < 6; ++i) {
      const float x = 80.0f + 75.0f * static_cast<float>(i);
      // x is the marker's centre, hence the subtraction of half its 64 width. Centres run from 80
      // to 455, and odd markers sit at 340 instead of 300.
      r.DrawImage({{x - 32, 300 + 40.0f * static_cast<float>(i % 2), 64, 64}, Color::White(), &marker});
    }
    TextStyle title;
    title.size = 40;
    title.bold = true;
    title.align = TextAlign::Center;
    r.DrawText("Level 3", {0, size.y - 110, size.x, 60}, title);
    TextStyle hint;
    hint.size = 22;
    hint.align = TextAlign::Center;
    r.DrawText("Drag the hands and feet into place", {40, 60, size.x - 80, 60}, hint);
    // Copied from title to keep its size, weight and alignment; rich text is switched on only in
    // the copy, for the colour tag.
    TextStyle likes = title;
    likes.richText = true;
    r.DrawText("<color=#ff3b5c>0</color> likes", {0, size.y - 170, size.x, 50}, likes);
    r.EndUi();
  }
};

FrameSettings Settings(const Window& w) {
  FrameSettings f;
  f.drawableSize = w.DrawableSize();
  f.pixelScale = w.PixelScale();
  f.clearColor = {0.98f, 0.72f, 0.45f, 1};  // the level's colour
  return f;
}

// Handed to every Run as the baseline; EmptyFrame alone also passes it as the result to keep.
// EmptyFrame is registered first, so in the default order it runs before the level frames.
bench::FrameCost g_empty;

template <typename Frame>
void Run(benchmark::State& state, Frame frame, bench::FrameCost* keep) {
  Surface& s = TheSurface();
  if (!s.renderer) {
    state.SkipWithError("no headless surface");
    return;
  }
  for (int i = 0; i < 10; ++i) frame(s);  // uploads, glyphs, buffers grown
  bench::MeasureFrames(state, [&] { frame(s); }, keep, g_empty);
  state.counters["draws"] = s.renderer->Stats().drawCalls;
}

void EmptyFrame(benchmark::State& state) {
  Run(
      state,
      [](Surface& s) {
        s.renderer->BeginFrame(Settings(*s.window));
        s.renderer->EndFrame();
        s.window->Present();
        s.renderer->Finish();
      },
      &g_empty);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

// First called inside a warm-up frame, after Run has found a renderer, so no Level is built
// without a surface. Being constructed after the static surface, it is also destroyed before it.
Level& TheLevel() {
  static Level level;
  return level;
}

void LevelFrame(benchmark::State& state) {
  Run(
      state,
      [](Surface& s) {
        s.renderer->BeginFrame(Settings(*s.window));
        TheLevel().Draw(*s.renderer, *s.window, false);
        s.renderer->EndFrame();
        s.window->Present();
        s.renderer->Finish();
      },
      nullptr);
}
BENCHMARK(LevelFrame)->Unit(benchmark::kMicrosecond);

void CompletedLevelFrame(benchmark::State& state) {
  Run(
      state,
      [](Surface& s) {
        s.renderer->BeginFrame(Settings(*s.window));
        TheLevel().Draw(*s.renderer, *s.window, true);
        s.renderer->EndFrame();
        s.window->Present();
        s.renderer->Finish();
      },
      nullptr);
}
BENCHMARK(CompletedLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
