// posegame-icon: draws the game's icon with the game's own renderer and
// artwork, headless, and writes it as a square PNG. The build runs it for the
// sizes the desktop's icon theme installs.
//
//   posegame-icon SIZE FILE
#include <cstdio>
#include <string>
#include <vector>

#include "game/artwork.h"
#include "platform/cli/command_line.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace {

using platform::Color;
using platform::Rect;

/// The icon on a UI canvas of 100 x 100 units: a warm gradient tile, the
/// celebration's heart, and the four handle markers waiting around it.
void DrawIcon(platform::Renderer& renderer, const platform::Texture& heart, const platform::Texture& marker) {
  renderer.BeginUi({100, 100});
  const Color bottom{0.96f, 0.33f, 0.52f, 1}, top{1.0f, 0.70f, 0.42f, 1};
  constexpr int kBands = 100;
  for (int i = 0; i < kBands; ++i) {
    const float t = (float(i) + 0.5f) / float(kBands);
    renderer.DrawImage({.rect = {0, float(i), 100, 1.02f}, .color = platform::Lerp(bottom, top, t)});
  }
  renderer.DrawImage({.rect = {19, 17, 62, 62}, .texture = &heart});
  for (auto [x, y] : {std::pair{4.0f, 4.0f}, {74.0f, 4.0f}, {4.0f, 74.0f}, {74.0f, 74.0f}})
    renderer.DrawImage({.rect = {x, y, 22, 22}, .texture = &marker});
  renderer.EndUi();
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  std::string file;
  platform::LogLevel level = platform::LogLevel::Warning;
  auto cli = platform::cli::NewApp("posegame-icon", "Draws the icon of posegame as a SIZE x SIZE PNG in FILE.");
  cli->add_option("SIZE", size, "pixels across")
      ->required()
      ->check(platform::cli::Number<int>("a whole number from 16 to 1024", [](int n) { return n >= 16 && n <= 1024; }));
  cli->add_option("FILE", file, "the PNG to write")->required()->check(platform::cli::NonEmpty());
  platform::cli::AddStandardOptions(*cli, level);
  const platform::cli::Outcome outcome = platform::cli::Parse(*cli, std::vector<std::string>(argv + 1, argv + argc));
  if (!outcome.run) return platform::cli::Report(outcome);
  platform::Log::SetConsoleLevel(level);

  std::string error;
  platform::WindowOptions options;
  options.title = "posegame-icon";
  options.size = {size, size};
  options.headless = true;
  options.resizable = false;
  auto window = platform::Window::Open(options, &error);
  auto renderer = window ? platform::Renderer::Create(&error) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "posegame-icon: %s\n", error.c_str());
    return 1;
  }
  const platform::Texture heart = game::MakeHeartTexture(512);
  const platform::Texture marker = game::MakeCircleMarkerTexture(256);
  platform::FrameSettings frame;
  frame.drawableSize = window->DrawableSize();
  frame.clearColor = Color::Clear();
  renderer->BeginFrame(frame);
  DrawIcon(*renderer, heart, marker);
  renderer->EndFrame();
  platform::Bitmap image = renderer->ReadPixels();
  if (image.width != size || image.height != size) {
    std::fprintf(stderr, "posegame-icon: the offscreen surface is %dx%d, not %dx%d\n", image.width, image.height, size,
                 size);
    return 1;
  }
  if (error = platform::WritePng(image, file); !error.empty()) {
    std::fprintf(stderr, "posegame-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
