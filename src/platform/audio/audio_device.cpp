#include "platform/audio/audio_device.h"

#include <cmath>

namespace platform {

bool CaptureAudioDevice::Start(Mixer& mixer, std::string&) {
  mixer_ = &mixer;
  return true;
}

void CaptureAudioDevice::Frame(float deltaTime) {
  if (!mixer_ || paused_ || !alive_ || !(deltaTime > 0)) return;
  owed_ += double(deltaTime) * Mixer::kRate;
  // Frame times in float fall a hair short of whole samples (0.01 s is
  // 479.99998 of them); that hair is not a sample owed to the next frame.
  const size_t count = size_t(std::floor(owed_ + 1e-3));
  owed_ -= double(count);
  const size_t at = samples_.size();
  samples_.resize(at + count);
  mixer_->Mix(std::span<float>(samples_).subspan(at));
}

}  // namespace platform
