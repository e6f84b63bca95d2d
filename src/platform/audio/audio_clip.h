// A sound decoded for the mixer: mono 16-bit samples at the mixer's rate.
// WAV files in any format SDL reads (PCM of 8 to 32 bits, float, ADPCM, any
// rate and channel count) are converted on loading; a file that is missing,
// cut short, empty or not audio is refused with a line that names it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/read_file.h"

namespace platform {

struct AudioClip {
  std::vector<std::int16_t> samples;  // mono, at Mixer::kRate, played as value / Mixer::kFullScale

  std::span<const std::int16_t> view() const { return samples; }
  float seconds() const;
};

/// A sound file's bytes, read ahead of decoding: reading touches no SDL, so
/// any thread may do it while the main thread opens the window.
struct WavFile {
  std::filesystem::path path;
  FileRead read;
};
WavFile ReadWav(const std::filesystem::path& file);

/// The clip in `file`, or nullopt with `error` set to one line naming it.
std::optional<AudioClip> LoadWav(const WavFile& file, std::string& error);
std::optional<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error);

/// `samples` (mono, at `rate`, in [-1, 1]) as a 16-bit PCM WAV file;
/// false when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, std::span<const float> samples, int rate);

}  // namespace platform
