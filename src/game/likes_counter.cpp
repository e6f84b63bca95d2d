#include "game/likes_counter.h"
#include "game/sounds.h"

#include <charconv>
#include <cmath>
#include <string>

#include "game/ui_manager.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {
namespace {
// To the nearest integer, halves to the even neighbour (the default
// floating-point rounding mode).
int32_t RoundHalfEven(float value) { return int32_t(std::nearbyint(value)); }

bool LevelComplete() { return UIManager::currentState == UIManager::GameState::LevelComplete; }
}  // namespace

void LikesCounter::Start() {
  platform::Engine& engine = this->engine();
  if (engine.sceneCount() > sceneNumber) {
    likesMultiplier += 1;
    platform::Log::Info("likes multiplier: " + std::to_string(likesMultiplier));
  }
  likesNumber = GetComponent<platform::RichText>();
  maxLikesCount = engine.random().Range(kMinTarget, kMaxTarget);
  maxLikesCount = RoundHalfEven(likesMultiplier * float(maxLikesCount));
  platform::Scene* scene = engine.activeScene();
  sceneNumber = scene ? scene->buildIndex() : 0;
}

void LikesCounter::Update() {
  if (time <= kDelay && LevelComplete()) {
    time += platform::Time::DeltaTime();
    return;
  }
  if (likesCount < maxLikesCount && LevelComplete()) {
    const float step = engine().random().Range(likesMultiplier * kMinStep, likesMultiplier * kMaxStep);
    likesCount += RoundHalfEven(step);
    // One tick a frame would be a buzz; a tick every few frames reads as
    // counting.
    const double now = platform::Time::TimeSinceStart();
    if (now - lastTickSound >= kTickSoundInterval) {
      lastTickSound = now;
      Sounds::Play(Cue::LikesTick);
    }
  }
  ShowCount();
}

void LikesCounter::ShowCount() {
  platform::RichText* label = likesNumber.Get();
  if (!label) return;
  // Digits written in place: the label's text is rewritten every frame and
  // must not allocate.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, likesCount).ptr;
  const std::string_view text(digits, size_t(end - digits));
  if (label->text != text) label->text.assign(text);
}

}  // namespace game
