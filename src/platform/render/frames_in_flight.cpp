#include "platform/render/frames_in_flight.h"

#include "platform/base/log.h"
#include "platform/render/gl.h"

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
constexpr GLuint64 kWaitNs = 0;
#else
// Long enough for any real frame; a driver that never signals (a lost
// context) costs one second a frame instead of a hang.
constexpr GLuint64 kWaitNs = 1'000'000'000;
#endif

GLsync Sync(void* fence) { return static_cast<GLsync>(fence); }

}  // namespace

FramesInFlight::~FramesInFlight() {
  for (int i = 0; i < count_; ++i) glDeleteSync(Sync(fences_[(first_ + i) % kMaxFrames]));
}

void FramesInFlight::WaitOldest() {
  void*& oldest = fences_[first_];
  while (idleWork_ && glClientWaitSync(Sync(oldest), GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED)
    if (!idleWork_()) idleWork_ = nullptr;
  const GLenum result = glClientWaitSync(Sync(oldest), GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNs);
  if (result == GL_TIMEOUT_EXPIRED && kWaitNs == 0) return;  // polled: stays queued
  if (result == GL_WAIT_FAILED) Log::Warning("render: waiting for a queued frame failed");
  if (result == GL_CONDITION_SATISFIED) ++waits_;
  glDeleteSync(Sync(oldest));
  oldest = nullptr;
  first_ = (first_ + 1) % kMaxFrames;
  --count_;
}

void FramesInFlight::FramePresented() {
  if (count_ == kMaxFrames) WaitOldest();
  if (count_ == kMaxFrames) {
    // Still full (a browser's poll): the new frame's fence replaces the
    // newest, which it outlasts, so the queue stays bounded all the same.
    const int newest = (first_ + count_ - 1) % kMaxFrames;
    glDeleteSync(Sync(fences_[newest]));
    fences_[newest] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return;
  }
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!fence) return;
  fences_[(first_ + count_) % kMaxFrames] = fence;
  ++count_;
}

}  // namespace platform
