#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr uint64_t kOne = uint64_t(1) << 32;  // one source sample in 32.32 fixed point
constexpr float kFraction = 1.0f / 4294967296.0f;
// Pitches beyond these are mistakes, not effects; they are held here so the
// fixed-point step neither vanishes nor overflows.
constexpr float kMinPitch = 1.0f / 16, kMaxPitch = 16;

}  // namespace

bool Mixer::Play(std::span<const std::int16_t> samples, float volume, float pitch) {
  if (samples.empty() || samples.size() >= (size_t(1) << 31) || !std::isfinite(volume) || !std::isfinite(pitch))
    return false;
  Request request;
  request.samples = samples.data();
  request.length = uint32_t(samples.size());
  request.volume = std::clamp(volume, 0.0f, 1.0f) / kFullScale;
  request.step = uint64_t(double(std::clamp(pitch, kMinPitch, kMaxPitch)) * double(kOne));
  const uint32_t written = written_.load(std::memory_order_relaxed);
  if (written - read_.load(std::memory_order_acquire) >= kRequests) return false;
  requests_[written % kRequests] = request;
  written_.store(written + 1, std::memory_order_release);
  return true;
}

void Mixer::StopAll() {
  // Not a request in the ring: a stop must get through even when the ring
  // is full. Requests queued before it are dropped, later ones play.
  stopBefore_.store(written_.load(std::memory_order_relaxed), std::memory_order_relaxed);
  stopPending_.store(true, std::memory_order_release);
}

void Mixer::TakeRequests() {
  uint32_t read = read_.load(std::memory_order_relaxed);
  if (stopPending_.exchange(false, std::memory_order_acquire)) {
    for (Voice& voice : voices_) voice.samples = nullptr;
    const uint32_t stopBefore = stopBefore_.load(std::memory_order_relaxed);
    if (int32_t(stopBefore - read) > 0) read = stopBefore;
  }
  const uint32_t written = written_.load(std::memory_order_acquire);
  for (; read != written; ++read) Start(requests_[read % kRequests]);
  read_.store(read, std::memory_order_release);
}

void Mixer::Start(const Request& request) {
  Voice* chosen = nullptr;
  uint64_t leastLeft = ~uint64_t(0);
  for (Voice& voice : voices_) {
    if (!voice.samples) {
      chosen = &voice;
      break;
    }
    const uint64_t left = (uint64_t(voice.length) << 32) - voice.position;
    if (left < leastLeft) leastLeft = left, chosen = &voice;
  }
  *chosen = {request.samples, request.length, 0, request.step, request.volume};
}

uint32_t Mixer::MixVoice(Voice& voice, float* out, uint32_t count) {
  const std::int16_t* s = voice.samples;
  const float v = voice.volume;
  const uint64_t end = uint64_t(voice.length) << 32;
  if (voice.step == kOne) {
    // Most effects play at their own pitch: a straight scaled add.
    const uint32_t first = uint32_t(voice.position >> 32);
    const uint32_t n = std::min(count, voice.length - first);
    const std::int16_t* from = s + first;
    for (uint32_t i = 0; i < n; ++i) out[i] += float(from[i]) * v;
    voice.position += uint64_t(n) << 32;
    return n;
  }
  uint64_t position = voice.position;
  const uint64_t step = voice.step;
  uint32_t i = 0;
  // Linear interpolation between neighbours while both lie in the clip...
  const uint64_t lastPair = uint64_t(voice.length - 1) << 32;
  for (; i < count && position < lastPair; ++i, position += step) {
    const uint32_t k = uint32_t(position >> 32);
    const float t = float(uint32_t(position)) * kFraction;
    out[i] += (float(s[k]) + float(s[k + 1] - s[k]) * t) * v;
  }
  // ...and towards silence past the last sample.
  for (; i < count && position < end; ++i, position += step)
    out[i] += float(s[voice.length - 1]) * (1 - float(uint32_t(position)) * kFraction) * v;
  voice.position = position;
  return i;
}

void Mixer::Mix(std::span<float> out) {
  TakeRequests();
  std::fill(out.begin(), out.end(), 0.0f);
  int active = 0;
  for (Voice& voice : voices_) {
    if (!voice.samples) continue;
    const uint32_t count = uint32_t(std::min<size_t>(out.size(), UINT32_MAX));
    if (MixVoice(voice, out.data(), count) < count || voice.position >= (uint64_t(voice.length) << 32))
      voice.samples = nullptr;
    else
      ++active;
  }
  active_.store(active, std::memory_order_relaxed);
  const float master = master_.load(std::memory_order_relaxed);
  for (float& sample : out) sample = std::clamp(sample * master, -1.0f, 1.0f);
}

}  // namespace platform
