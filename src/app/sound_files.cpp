#include "app/sound_files.h"

namespace app {

bool SoundFilesSettled() { return true; }

}  // namespace app
