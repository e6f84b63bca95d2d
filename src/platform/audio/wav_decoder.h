// Decoding a WAV file into a clip, one per backend: SDL's decoder on the
// desktop, a reader of PCM and float WAV files of our own in the browser.
#pragma once

#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"

namespace platform {

/// Longer sounds are music, which the mixer does not stream.
inline constexpr double kMaxClipSeconds = 60;

/// The clip in `wav` (a whole WAV file's bytes), or nullopt with `error` set to one
/// line starting with `name`.
std::optional<AudioClip> DecodeWav(const std::string& wav, const std::string& name, std::string& error);

}  // namespace platform
