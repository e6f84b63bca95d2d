// The browser's sound output through Web Audio, for the browser build: the
// page has one thread, so the mixer runs on it, once per game frame, a short
// way ahead of what the audio context is playing, in blocks queued on the
// context's clock. The context is made once the first frame is shown and
// starts at the page's first touch, click or key (browsers allow sound only
// after one).
#pragma once

#include "platform/audio/audio_device.h"

namespace platform {

class WebAudioDevice : public AudioDevice {
 public:
  ~WebAudioDevice() override;
  bool Start(Mixer& mixer, std::string& why) override;
  void SetPaused(bool paused) override;
  void Frame(float deltaTime) override;
  bool Alive() const override;
  std::string Describe() const override { return "Web Audio"; }

  /// Samples per queued block, and how far ahead of the context's clock the
  /// blocks are mixed: enough to ride out a late frame, short enough that a
  /// tap is heard at once.
  static constexpr int kBlock = 1024;
  static constexpr double kLeadSeconds = 0.08;

 private:
  Mixer* mixer_ = nullptr;
  bool paused_ = false, opened_ = false;
  int framesBeforeOpening_ = 1;
};

}  // namespace platform
