// Who drives the frames. On the desktop the program loops itself; in the
// browser the page's animation frames call it, one engine frame per browser
// frame, and RunFrames never returns to its caller (whose stack is unwound,
// so whatever the frames use must live on the heap).
#pragma once

#include <functional>

namespace platform {

/// Calls `frame` once per frame until it returns false.
void RunFrames(std::function<bool()> frame);

}  // namespace platform
