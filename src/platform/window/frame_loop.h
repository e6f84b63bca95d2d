// Who drives the frames. On the desktop the program loops itself; in the
// browser the page's animation frames call it, one engine frame per browser
// frame, and RunFrames returns at once: the frames run after main has
// returned, so whatever they use must outlive main.
#pragma once

#include <functional>

namespace platform {

/// Calls `frame` once per frame until it returns false.
void RunFrames(std::function<bool()> frame);

}  // namespace platform
