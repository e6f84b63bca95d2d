// WAV decoding by SDL on the desktop: every format SDL reads, converted by
// SDL to the mixer's samples (mono, 16 bits, its rate).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/wav_decoder.h"

namespace platform {

std::optional<AudioClip> DecodeWav(const std::string& wav, const std::string& name, std::string& error) {
  // SDL otherwise plays what it can of a cut file; a shipped sound that is
  // cut is a broken file, and is refused as one.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1, &spec, &data, &bytes)) {
    error = name + ": not a sound SDL can read (" + SDL_GetError() + ")";
    return std::nullopt;
  }
  SDL_AudioCVT cvt{};
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, Mixer::kRate);
  const double seconds =
      double(bytes) / (SDL_AUDIO_BITSIZE(spec.format) / 8 * std::max<int>(spec.channels, 1)) / std::max(spec.freq, 1);
  if (built < 0 || bytes == 0 || seconds > kMaxClipSeconds) {
    error = name + (built < 0    ? ": cannot convert (" + std::string(SDL_GetError()) + ")"
                    : bytes == 0 ? ": holds no samples"
                                 : ": longer than " + std::to_string(int(kMaxClipSeconds)) + " s");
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
  const size_t length = size_t(built > 0 ? cvt.len_cvt : cvt.len) / sizeof(std::int16_t);
  AudioClip clip;
  clip.samples.resize(length);
  std::memcpy(clip.samples.data(), buffer.data(), length * sizeof(std::int16_t));
  if (clip.samples.empty()) {
    error = name + ": holds no samples";
    return std::nullopt;
  }
  return clip;
}

}  // namespace platform
