// The page sets Module.posegameSounds to "placed" once posegame-sounds.data's
// files are in the file system, or to "failed" when they cannot come.
#include <emscripten.h>

#include "app/sound_files.h"

namespace {

// (clang-format splits JavaScript's ===, so the comparisons are ==.)
EM_JS(int, SoundsSettled, (), {
  const state = Module.posegameSounds;
  return state == "placed" || state == "failed" ? 1 : 0;
});

}  // namespace

namespace app {

bool SoundFilesSettled() { return SoundsSettled() != 0; }

}  // namespace app
