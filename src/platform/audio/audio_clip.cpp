#include "platform/audio/audio_clip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/audio/mixer.h"
#include "platform/base/read_file.h"

namespace platform {
namespace {

// Longer sounds are music, which this mixer does not stream.
constexpr double kMaxSeconds = 60;

void PutLE(std::ostream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

}  // namespace

float AudioClip::seconds() const { return float(samples.size()) / float(Mixer::kRate); }

std::optional<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error) {
  const std::string name = "sound '" + file.string() + "'";
  // A minute of 48 kHz 32-bit stereo, with room for the header.
  FileRead read = ReadFile(file, size_t(kMaxSeconds * 48000 * 8) + 4096);
  if (!read.ok()) {
    error = "sound " + read.error;
    return std::nullopt;
  }
  // SDL otherwise plays what it can of a cut file; a shipped sound that is
  // cut is a broken file, and is refused as one.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(read.bytes.data(), int(read.bytes.size())), 1, &spec, &data, &bytes)) {
    error = name + ": not a sound SDL can read (" + SDL_GetError() + ")";
    return std::nullopt;
  }
  SDL_AudioCVT cvt{};
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, Mixer::kRate);
  const double seconds = double(bytes) / (SDL_AUDIO_BITSIZE(spec.format) / 8 * std::max<int>(spec.channels, 1)) /
                         std::max(spec.freq, 1);
  if (built < 0 || bytes == 0 || seconds > kMaxSeconds) {
    error = name + (built < 0 ? ": cannot convert (" + std::string(SDL_GetError()) + ")"
                    : bytes == 0 ? ": holds no samples"
                                 : ": longer than " + std::to_string(int(kMaxSeconds)) + " s");
    SDL_FreeWAV(data);
    return std::nullopt;
  }
  std::vector<Uint8> buffer(size_t(bytes) * std::max(cvt.len_mult, 1));
  std::copy(data, data + bytes, buffer.begin());
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = int(bytes);
  if (built > 0 && SDL_ConvertAudio(&cvt) != 0) {
    error = name + ": cannot convert (" + SDL_GetError() + ")";
    return std::nullopt;
  }
  const size_t length = size_t(built > 0 ? cvt.len_cvt : cvt.len) / sizeof(float);
  AudioClip clip;
  clip.samples.resize(length);
  std::memcpy(clip.samples.data(), buffer.data(), length * sizeof(float));
  for (float& s : clip.samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  if (clip.samples.empty()) {
    error = name + ": holds no samples";
    return std::nullopt;
  }
  return clip;
}

bool WriteWav(const std::filesystem::path& file, std::span<const float> samples, int rate) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  PutLE(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLE(out, 16, 4);        // format chunk size
  PutLE(out, 1, 2);         // PCM
  PutLE(out, 1, 2);         // mono
  PutLE(out, uint32_t(rate), 4);
  PutLE(out, uint32_t(rate) * 2, 4);
  PutLE(out, 2, 2);         // bytes per frame
  PutLE(out, 16, 2);        // bits per sample
  out.write("data", 4);
  PutLE(out, dataBytes, 4);
  for (float s : samples) PutLE(out, uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)))), 2);
  return bool(out.flush());
}

}  // namespace platform
