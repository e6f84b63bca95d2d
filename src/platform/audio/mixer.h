// The sound mixer: a fixed set of voices, each playing one clip at its own
// volume and pitch, summed into mono float samples at one output rate.
// Clips are 16-bit (a sound effect needs no more, and a float clip takes
// twice the memory for every second of sound the game keeps loaded).
//
// Two threads meet here. The game thread asks for sounds (Play, StopAll);
// the audio device's thread, or the game thread itself for a capturing
// sink, pulls samples (Mix). Requests travel through a fixed ring from the
// one to the other, so neither side takes a lock or allocates: a device
// callback must never wait on the game, and a frame allocates nothing.
//
// A clip's samples are borrowed: the clip must outlive every voice that
// plays it (the audio system keeps its clips until the device is closed).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace platform {

class Mixer {
 public:
  /// Output samples per second; clips are decoded to this rate.
  static constexpr int kRate = 48000;
  static constexpr int kVoices = 32;

  /// A clip's sample plays as its value over kFullScale (-32768 as -1), as
  /// SDL and WAV readers convert 16-bit samples.
  static constexpr float kFullScale = 32768;

  /// Starts `samples` (mono, at kRate) at `volume` (linear gain, 0 to 1)
  /// and `pitch` (playback speed: 2 is an octave up). When every voice is
  /// busy the one nearest its end makes way. False when the request could
  /// not be queued (the mixer has not pulled for a long time).
  bool Play(std::span<const std::int16_t> samples, float volume = 1, float pitch = 1);
  /// Silences every voice at the next pull.
  void StopAll();
  /// Gain applied to the sum, 0 to 1.
  void SetMasterVolume(float volume) { master_.store(volume, std::memory_order_relaxed); }

  /// Writes the next `out.size()` samples, in [-1, 1]. Called by the one
  /// consumer only.
  void Mix(std::span<float> out);

  /// Voices sounding after the last pull (the consumer's view).
  int activeVoices() const { return active_.load(std::memory_order_relaxed); }

 private:
  struct Request {
    const std::int16_t* samples = nullptr;
    uint32_t length = 0;
    float volume = 0;   // per unit of a sample
    uint64_t step = 0;  // 32.32 fixed-point source samples per output sample
  };
  struct Voice {
    const std::int16_t* samples = nullptr;
    uint32_t length = 0;
    uint64_t position = 0;  // 32.32 fixed point into samples
    uint64_t step = 0;
    float volume = 0;
  };
  void TakeRequests();
  void Start(const Request& request);
  static uint32_t MixVoice(Voice& voice, float* out, uint32_t count);

  // Written by the game thread, read by the consumer.
  static constexpr uint32_t kRequests = 64;  // a power of two
  std::array<Request, kRequests> requests_{};
  std::atomic<uint32_t> written_{0}, read_{0};
  std::atomic<uint32_t> stopBefore_{0};
  std::atomic<bool> stopPending_{false};
  std::atomic<float> master_{1};
  // The consumer's own.
  std::array<Voice, kVoices> voices_{};
  std::atomic<int> active_{0};
};

}  // namespace platform
