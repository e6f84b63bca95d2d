// posegame-make-sounds: synthesises the game's sound effects and writes
// them as WAV files into a folder (assets/sounds/ for the ones we ship).
// Every sound is made from sines, sweeps and seeded noise under short
// envelopes, so the same program always writes the same files.
//
//   posegame-make-sounds assets/sounds
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"

namespace {

constexpr int kRate = platform::Mixer::kRate;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

struct Sound {
  std::vector<float> samples;

  explicit Sound(float seconds) : samples(size_t(seconds * kRate), 0.0f) {}
  // Adds `voice(t)` from `start` for `length` seconds.
  void Add(float start, float length, const std::function<float(float)>& voice) {
    const size_t from = size_t(start * kRate);
    for (size_t i = 0; i < size_t(length * kRate) && from + i < samples.size(); ++i)
      samples[from + i] += voice(float(i) / kRate);
  }
  void Normalise(float peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::abs(s));
    if (top > 0)
      for (float& s : samples) s *= peak / top;
  }
};

// A quick attack, then an exponential fall with this time constant.
float Envelope(float t, float decay, float attack = 0.004f) {
  return std::min(1.0f, t / attack) * std::exp(-t / decay);
}

// A sine sweeping from `f0` to `f1` Hz over `length` seconds (the phase is
// the integral of the frequency, so the sweep is smooth).
float Sweep(float t, float f0, float f1, float length) {
  const float k = (f1 - f0) / length;
  return std::sin(kTau * (f0 * t + 0.5f * k * t * t));
}

// Seeded white noise, the same on every machine.
struct Noise {
  uint32_t state;
  float operator()() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 23) - 1.0f;
  }
};

// A bell: a fundamental with two softer inharmonic partials.
float Bell(float t, float hz, float decay) {
  return Envelope(t, decay) *
         (std::sin(kTau * hz * t) + 0.35f * std::sin(kTau * 2.76f * hz * t) * std::exp(-t / 0.06f) +
          0.2f * std::sin(kTau * 2.0f * hz * t));
}

Sound TapToStart() {
  Sound s(0.16f);
  s.Add(0, 0.16f, [](float t) { return Envelope(t, 0.04f) * Sweep(t, 520, 1040, 0.16f); });
  s.Normalise(0.55f);
  return s;
}

Sound HandleGrabbed() {
  Sound s(0.09f);
  Noise noise{7};
  s.Add(0, 0.09f, [&](float t) {
    return Envelope(t, 0.018f, 0.002f) * (0.8f * Sweep(t, 420, 300, 0.09f) + 0.25f * noise() * std::exp(-t / 0.006f));
  });
  s.Normalise(0.5f);
  return s;
}

// Played at a higher pitch for every zone that holds its handle.
Sound ZoneEntered() {
  Sound s(0.45f);
  s.Add(0, 0.45f, [](float t) { return Bell(t, 660, 0.12f); });
  s.Normalise(0.5f);
  return s;
}

// A rising major arpeggio that rings on.
Sound PoseComplete() {
  Sound s(1.1f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i)
    s.Add(0.09f * float(i), 1.1f - 0.09f * float(i), [hz = notes[i]](float t) { return Bell(t, hz, 0.28f); });
  s.Normalise(0.6f);
  return s;
}

// A crackling burst for each firework, at the moments the bursts go off.
Sound Fireworks() {
  Sound s(1.5f);
  Noise noise{99};
  const float bursts[] = {0.0f, 0.25f, 0.4f, 0.5f, 0.7f};
  for (float at : bursts) {
    s.Add(at, 0.6f, [&](float t) {
      const float crackle = noise() * (noise() > 0.55f ? 1.0f : 0.25f);
      return Envelope(t, 0.11f, 0.003f) * crackle + 0.3f * Envelope(t, 0.05f) * Sweep(t, 180, 60, 0.6f);
    });
  }
  s.Normalise(0.45f);
  return s;
}

Sound LikesTick() {
  Sound s(0.05f);
  s.Add(0, 0.05f, [](float t) { return Envelope(t, 0.009f, 0.001f) * std::sin(kTau * 1760 * t); });
  s.Normalise(0.3f);
  return s;
}

// A bubble: a fast upward sweep with a soft body.
Sound HeartPop() {
  Sound s(0.22f);
  s.Add(0, 0.22f, [](float t) {
    return Envelope(t, 0.06f, 0.003f) * (Sweep(t, 280, 1100, 0.22f) + 0.3f * std::sin(kTau * 140 * t));
  });
  s.Normalise(0.6f);
  return s;
}

Sound ButtonPress() {
  Sound s(0.06f);
  Noise noise{3};
  s.Add(0, 0.06f, [&](float t) {
    return Envelope(t, 0.012f, 0.001f) * (std::sin(kTau * 900 * t) + 0.4f * noise() * std::exp(-t / 0.004f));
  });
  s.Normalise(0.4f);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: posegame-make-sounds FOLDER\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const struct {
    const char* file;
    Sound (*make)();
  } sounds[] = {
      {"tap_to_start.wav", TapToStart},    {"handle_grabbed.wav", HandleGrabbed}, {"zone_entered.wav", ZoneEntered},
      {"pose_complete.wav", PoseComplete}, {"fireworks.wav", Fireworks},          {"likes_tick.wav", LikesTick},
      {"heart_pop.wav", HeartPop},         {"button_press.wav", ButtonPress},
  };
  for (const auto& sound : sounds) {
    if (!platform::WriteWav(dir / sound.file, sound.make().samples, kRate)) {
      std::fprintf(stderr, "posegame-make-sounds: cannot write '%s'\n", (dir / sound.file).c_str());
      return 1;
    }
  }
  std::printf("%zu sounds in %s\n", std::size(sounds), dir.c_str());
  return 0;
}
