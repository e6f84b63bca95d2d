// Whether the game's sound files can be read yet. On the desktop they are
// always there; the browser's page downloads them apart from the rest of
// the data, once the first frame is drawn (see web/posegame.html).
#pragma once

namespace app {

/// True once the sound files are in place (or will never come, so that the
/// game goes on without them and says so).
bool SoundFilesSettled();

}  // namespace app
