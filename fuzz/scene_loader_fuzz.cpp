// libFuzzer target for the scene loader: any bytes as a scene file load or are
// refused with one error line that names the file; never a crash, a hang or
// unbounded memory. The input is SCRATCH/scenes/scene.json beside a link
// SCRATCH/prefabs to the shipped prefabs, so the seeds from assets/scenes
// reach their prefabs ("../prefabs/character.json") as in the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/engine_setup.h"
#include "fuzz_input.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<platform::Engine> engine = [] {
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    ::setenv("POSEGAME_ASSETS", POSEGAME_FUZZ_ASSETS, 0);
    std::filesystem::create_directories(fuzzing::ScratchFolder() / "scenes");
    std::filesystem::create_directory_symlink(std::filesystem::path(std::getenv("POSEGAME_ASSETS")) / "prefabs",
                                              fuzzing::ScratchFolder() / "prefabs");
    return app::CreateEngine({});
  }();
  const std::filesystem::path file = fuzzing::WriteInput("scenes/scene.json", data, size);
  platform::Scene scene(*engine, "fuzz", 1);
  fuzzing::CheckErrorLine(platform::SceneLoader(scene).LoadFile(file), file);
  return 0;
}
