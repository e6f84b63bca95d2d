/*
 * Loads WAV files in two steps, reading the bytes and then decoding them, so the steps can run at
 * different times; the path overload of LoadWav does both. WriteWav goes the other way, writing a
 * 44-byte header and then the samples.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/audio/mixer.h"
#include "platform/audio/wav_decoder.h"
#include "platform/base/read_file.h"

namespace platform {
namespace {

// Writes the low byte first whatever the machine's own order: 48000 (0xBB80) in 4 bytes becomes 80
// BB 00 00.
void PutLE(std::ostream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

}  // namespace

float AudioClip::seconds() const { return float(samples.size()) / float(Mixer::kRate); }

WavFile ReadWav(const std::filesystem::path& file) {
  // A minute of 48 kHz 32-bit stereo, with room for the header.
  return {file, ReadFile(file, size_t(kMaxClipSeconds * 48000 * 8) + 4096)};
}

std::optional<AudioClip> LoadWav(const WavFile& file, std::string& error) {
  if (!file.read.ok()) {
    error = "sound " + file.read.error;
    return std::nullopt;
  }
  return DecodeWav(file.read.bytes, "sound '" + file.path.string() + "'", error);
}

std::optional<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error) {
  return LoadWav(ReadWav(file), error);
}

bool WriteWav(const std::filesystem::path& file, std::span<const float> samples, int rate) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data header make 36.
  PutLE(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLE(out, 16, 4);  // format chunk size
  PutLE(out, 1, 2);   // PCM
  PutLE(out, 1, 2);   // mono
  PutLE(out, uint32_t(rate), 4);
  PutLE(out, uint32_t(rate) * 2, 4);
  PutLE(out, 2, 2);   // bytes per frame
  PutLE(out, 16, 2);  // bits per sample
  out.write("data", 4);
  PutLE(out, dataBytes, 4);
  // Clamping comes first so that loud samples do not wrap: 1.5 is written as 32767, and -1 as
  // -32767, bytes 01 80.
  for (float s : samples) PutLE(out, uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)))), 2);
  // Flushing here brings out write errors still held back by buffering.
  return bool(out.flush());
}

}  // namespace platform
