/*
 * Drives the frames in a plain blocking loop on the caller's stack.
 */
#include "platform/window/frame_loop.h"

namespace platform {

void RunFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

}  // namespace platform
