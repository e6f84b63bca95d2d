// WAV decoding in the browser build, where SDL is not there: RIFF WAVE files
// of integer PCM (8, 16, 24 or 32 bits) or 32-bit float, any rate and number
// of channels, mixed down to mono and resampled linearly to the mixer's
// rate and 16 bits. A cut file, a compressed format or a file of no samples
// is refused.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/wav_decoder.h"

namespace platform {
namespace {

uint32_t LE(const std::byte* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | uint32_t(p[i]);
  return value;
}

// One sample of `bits` bits at `p` in [-1, 1].
float Sample(const std::byte* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    const uint32_t raw = LE(p, 4);
    std::memcpy(&f, &raw, sizeof f);
    return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
  }
  if (bits == 8) return (float(uint8_t(p[0])) - 128.0f) / 128.0f;
  const int bytes = bits / 8;
  const uint32_t raw = LE(p, bytes) << (32 - bits);  // sign bit to the top
  return float(int32_t(raw)) / 2147483648.0f;
}

}  // namespace

std::optional<AudioClip> DecodeWav(const std::string& wav, const std::string& name, std::string& error) {
  const auto fail = [&](const std::string& why) -> std::optional<AudioClip> {
    error = name + ": " + why;
    return std::nullopt;
  };
  const auto* data = reinterpret_cast<const std::byte*>(wav.data());
  const size_t size = wav.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return fail("not a WAV file");
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const std::byte* samples = nullptr;
  size_t sampleBytes = 0;
  for (size_t at = 12; at + 8 <= size;) {
    const uint32_t length = LE(data + at + 4, 4);
    const std::byte* chunk = data + at + 8;
    if (length > size - at - 8) return fail("cut short");
    if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16) {
      format = int(LE(chunk, 2));
      channels = int(LE(chunk + 2, 2));
      rate = LE(chunk + 4, 4);
      bits = int(LE(chunk + 14, 2));
      if (format == 0xFFFE && length >= 26) format = int(LE(chunk + 24, 2));  // extensible: the sub-format
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      samples = chunk;
      sampleBytes = length;
    }
    at += 8 + length + (length & 1);
  }
  const bool isFloat = format == 3 && bits == 32;
  if (format == 0 || !samples) return fail("has no format or no data chunk");
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
    return fail("not PCM or 32-bit float (the browser build reads no compressed WAV files)");
  if (channels < 1 || rate == 0) return fail("has no channels or no rate");
  const size_t frameBytes = size_t(channels) * size_t(bits / 8);
  const size_t frames = sampleBytes / frameBytes;
  if (frames == 0) return fail("holds no samples");
  if (double(frames) / rate > kMaxClipSeconds)
    return fail("longer than " + std::to_string(int(kMaxClipSeconds)) + " s");

  std::vector<float> mono(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c)
      sum += Sample(samples + f * frameBytes + size_t(c) * size_t(bits / 8), bits, isFloat);
    mono[f] = sum / float(channels);
  }
  AudioClip clip;
  const double step = double(rate) / Mixer::kRate;
  const size_t length = std::max<size_t>(1, size_t(std::floor(double(frames - 1) / step)) + 1);
  clip.samples.resize(length);
  for (size_t i = 0; i < length; ++i) {
    const double at = double(i) * step;
    const size_t left = std::min(size_t(at), frames - 1), right = std::min(left + 1, frames - 1);
    const float t = float(at - double(left));
    const float value = mono[left] + (mono[right] - mono[left]) * t;
    clip.samples[i] = std::int16_t(std::clamp(std::lround(value * Mixer::kFullScale), -32768L, 32767L));
  }
  return clip;
}

}  // namespace platform
