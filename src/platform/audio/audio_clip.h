// A sound decoded for the mixer: mono float samples at the mixer's rate.
// WAV files in any format SDL reads (PCM of 8 to 32 bits, float, ADPCM, any
// rate and channel count) are converted on loading; a file that is missing,
// cut short, empty or not audio is refused with a line that names it.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  std::vector<float> samples;  // mono, at Mixer::kRate

  std::span<const float> view() const { return samples; }
  float seconds() const;
};

/// The clip in `file`, or nullopt with `error` set to one line naming it.
std::optional<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error);

/// `samples` (mono, at `rate`, in [-1, 1]) as a 16-bit PCM WAV file;
/// false when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, std::span<const float> samples, int rate);

}  // namespace platform
