#include <emscripten/emscripten.h>

#include <vector>

#include "platform/audio/web_audio_device.h"

namespace platform {
namespace {

// clang-format off
EM_JS(int, HasWebAudio, (), {
  return globalThis.AudioContext || globalThis.webkitAudioContext ? 1 : 0;
});

// Every block goes through one output node on its way to the speakers,
// where the page (or a test) can listen to what the game plays.
EM_JS(void, OpenAudio, (int rate), {
  const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
  const context = new Context({sampleRate: rate});
  const output = context.createGain();
  output.connect(context.destination);
  const audio = Module.posegameAudio = {context: context, output: output, queuedUntil: 0};
  const wake = function() {
    if (audio.context.state === "suspended") audio.context.resume();
  };
  for (const type of ["touchend", "mousedown", "keydown"]) window.addEventListener(type, wake, {capture: true});
});
// clang-format on

// Seconds of sound still queued ahead of the context's clock; -1 while the
// context waits for the page's first gesture.
// clang-format off
EM_JS(double, QueuedAhead, (), {
  const audio = Module.posegameAudio;
  if (!audio || audio.context.state !== "running") return -1;
  return Math.max(0, audio.queuedUntil - audio.context.currentTime);
});

EM_JS(void, QueueBlock, (const float* samples, int count, int rate), {
  const audio = Module.posegameAudio;
  const context = audio.context;
  const buffer = context.createBuffer(1, count, rate);
  buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(audio.output);
  // After a gap (a hidden tab, a stall) the queue starts again from now.
  const at = Math.max(audio.queuedUntil, context.currentTime + 0.01);
  source.start(at);
  audio.queuedUntil = at + count / rate;
});

EM_JS(void, SuspendAudio, (int suspended), {
  const audio = Module.posegameAudio;
  if (!audio) return;
  if (suspended) audio.context.suspend();
  else audio.context.resume();
});

EM_JS(int, AudioAlive, (), {
  const audio = Module.posegameAudio;
  return audio && audio.context.state !== "closed" ? 1 : 0;
});

EM_JS(void, CloseAudio, (), {
  const audio = Module.posegameAudio;
  if (audio) audio.context.close();
  Module.posegameAudio = null;
});
// clang-format on

}  // namespace

WebAudioDevice::~WebAudioDevice() {
  if (opened_) CloseAudio();
}

bool WebAudioDevice::Start(Mixer& mixer, std::string& why) {
  if (!HasWebAudio()) {
    why = "this browser has no Web Audio";
    return false;
  }
  mixer_ = &mixer;
  return true;
}

void WebAudioDevice::SetPaused(bool paused) {
  paused_ = paused;
  if (opened_) SuspendAudio(paused);
}

void WebAudioDevice::Frame(float) {
  if (!mixer_) return;
  if (!opened_) {
    // Not before the first frame is shown: a browser's first audio context
    // can take tens of milliseconds to make (it starts the browser's audio
    // service). Sounds played meanwhile wait in the mixer.
    if (framesBeforeOpening_-- > 0) return;
    OpenAudio(Mixer::kRate);
    opened_ = true;
    if (paused_) SuspendAudio(true);
  }
  if (paused_) return;
  static std::vector<float> block(kBlock);
  for (double ahead = QueuedAhead(); ahead >= 0 && ahead < kLeadSeconds; ahead += double(kBlock) / Mixer::kRate) {
    mixer_->Mix(block);
    QueueBlock(block.data(), kBlock, Mixer::kRate);
  }
}

bool WebAudioDevice::Alive() const { return !opened_ || AudioAlive() != 0; }

}  // namespace platform
