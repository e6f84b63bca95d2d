// posegame-level-sheet: a contact sheet of the levels for designers. Each
// level of a scene list is loaded headless and drawn twice, in its start pose
// (as a player meets it) and in its target pose (every handle on its zone),
// each picture captioned with the level's name; the pictures go side by
// side, three levels to a row, into one PNG.
//
//   posegame-level-sheet [--scene-list FILE] [--out FILE.png]
#include <cstdio>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "app/window_loop.h"
#include "platform/base/asset_root.h"
#include "platform/cli/command_line.h"
#include "platform/core/scene_loader.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "tools/level_sheet_scene.h"

namespace {

constexpr int kShrink = 3;  // each picture at a third of the window's size
constexpr int kLevelsPerRow = 3;
constexpr int kGap = 6;           // pixels between pictures
constexpr int kSettleFrames = 4;  // frames for the start placement and the limbs to settle
constexpr float kFrame = 1.0f / 60.0f;

/// The frame the engine draws next, read back before it is shown.
platform::Bitmap Draw(platform::Engine& engine, app::WindowLoop& window, int frames) {
  platform::Bitmap picture;
  for (int i = 0; i < frames; ++i) {
    window.BeginFrame();
    engine.Step(kFrame);
    if (i + 1 == frames) picture = window.renderer().ReadPixels();
    window.Present();
  }
  return picture;
}

/// Copies `picture`, shrunk, into `sheet` with its top-left corner at (x, y)
/// counted from the sheet's top-left corner.
void Paste(const platform::Bitmap& picture, platform::Bitmap& sheet, int x, int y) {
  const int w = picture.width / kShrink, h = picture.height / kShrink;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      int sum[3] = {0, 0, 0};
      for (int dy = 0; dy < kShrink; ++dy)
        for (int dx = 0; dx < kShrink; ++dx) {
          // Bitmaps keep their bottom row first.
          const int sx = px * kShrink + dx, sy = picture.height - 1 - (py * kShrink + dy);
          for (int c = 0; c < 3; ++c)
            sum[c] += picture.rgba[(size_t(sy) * size_t(picture.width) + size_t(sx)) * 4 + size_t(c)];
        }
      const int tx = x + px, ty = sheet.height - 1 - (y + py);
      std::uint8_t* out = &sheet.rgba[(size_t(ty) * size_t(sheet.width) + size_t(tx)) * 4];
      for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(sum[c] / (kShrink * kShrink));
      out[3] = 255;
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::string listArg, out = "level-sheet.png";
  platform::LogLevel level = platform::LogLevel::Warning;
  auto cli = platform::cli::NewApp("posegame-level-sheet",
                                   "Draws every level's start and target poses, headless, into one PNG.");
  cli->add_option("--scene-list", listArg, "the levels to draw (default: the game's scene list)")
      ->check(platform::cli::NonEmpty())
      ->type_name("FILE");
  cli->add_option("--out", out, "the PNG to write (default: level-sheet.png)")
      ->check(platform::cli::NonEmpty())
      ->type_name("FILE");
  platform::cli::AddStandardOptions(*cli, level);
  const platform::cli::Outcome outcome = platform::cli::Parse(*cli, std::vector<std::string>(argv + 1, argv + argc));
  if (!outcome.run) return platform::cli::Report(outcome);
  platform::Log::SetConsoleLevel(level);

  std::string error;
  std::filesystem::path listFile = listArg;
  if (listFile.empty()) {
    std::filesystem::path assets = platform::FindAssetRoot(error);
    if (assets.empty()) return std::fprintf(stderr, "posegame-level-sheet: %s\n", error.c_str()), 1;
    listFile = assets / "scenes" / "scenes.json";
  }
  platform::SceneList list = platform::SceneList::Load(listFile, error);
  if (!error.empty()) return std::fprintf(stderr, "posegame-level-sheet: %s\n", error.c_str()), 1;

  std::unique_ptr<platform::Engine> engine = app::CreateEngine({});
  engine->SetSceneList(list);
  auto window = app::WindowLoop::Open(*engine, {.headless = true, .fixedDt = kFrame, .screenshotDir = {}}, error);
  if (!window) return std::fprintf(stderr, "posegame-level-sheet: %s\n", error.c_str()), 1;

  std::vector<std::pair<platform::Bitmap, platform::Bitmap>> poses;
  for (int i = 1; i < int(list.size()); ++i) {
    auto scene = std::make_unique<platform::Scene>(*engine, list.NameOf(i), i);
    if (error = platform::SceneLoader(*scene).LoadFile(list.PathOf(i)); error.empty())
      error = engine->CheckScene(*scene, list.PathOf(i));
    if (!error.empty()) return std::fprintf(stderr, "posegame-level-sheet: %s\n", error.c_str()), 1;
    sheet::ShowPoseOnly(*scene, list.NameOf(i) + "   start");
    platform::Scene& live = *scene;
    engine->SetActiveScene(std::move(scene));
    platform::Bitmap start = Draw(*engine, *window, kSettleFrames);
    sheet::TakeTargetPose(live, list.NameOf(i) + "   target");
    platform::Bitmap target = Draw(*engine, *window, kSettleFrames);
    poses.emplace_back(std::move(start), std::move(target));
  }
  if (poses.empty())
    return std::fprintf(stderr, "posegame-level-sheet: %s has no levels\n", listFile.string().c_str()), 1;

  const int w = poses[0].first.width / kShrink, h = poses[0].first.height / kShrink;
  const int rows = (int(poses.size()) + kLevelsPerRow - 1) / kLevelsPerRow;
  platform::Bitmap sheet;
  sheet.width = kLevelsPerRow * (2 * w + kGap) + kGap;
  sheet.height = rows * (h + kGap) + kGap;
  sheet.rgba.assign(size_t(sheet.width) * size_t(sheet.height) * 4, 40);
  for (size_t i = 0; i < poses.size(); ++i) {
    const int x = kGap + int(i % kLevelsPerRow) * (2 * w + kGap), y = kGap + int(i / kLevelsPerRow) * (h + kGap);
    Paste(poses[i].first, sheet, x, y);
    Paste(poses[i].second, sheet, x + w, y);
  }
  if (error = platform::WritePng(sheet, out); !error.empty())
    return std::fprintf(stderr, "posegame-level-sheet: %s: %s\n", out.c_str(), error.c_str()), 1;
  std::printf("%zu levels drawn into %s\n", poses.size(), out.c_str());
  return 0;
}
