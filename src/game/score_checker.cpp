#include "game/score_checker.h"
#include "game/sounds.h"

#include <string>

#include "game/ui_manager.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace game {
namespace {
constexpr float kPullSeconds = 1.0f;

void ResetShared() {
  ScoreChecker::numberOfTriggered = 0;
  ScoreChecker::isAllInside = false;
}

void LogCount() {
  platform::Log::Info("zones holding their handle: " + std::to_string(ScoreChecker::numberOfTriggered));
}
}  // namespace

void ScoreChecker::Reflect(platform::TypeBuilder<ScoreChecker>& t) { t.Base<platform::Behaviour>(); }

void ScoreChecker::Awake() {
  ResetShared();
  realObjectDragger = gameObject().GetComponentInParent<ObjectDragger>();
  if (!realObjectDragger)
    platform::Log::Warning("zone '" + gameObject().Path() + "' is not placed below a handle and never counts");
  transform().SetParent(nullptr, true);
}

void ScoreChecker::Start() {
  ResetShared();
  LogCount();
  platform::Log::Info(std::string("pose complete: ") + (isAllInside ? "true" : "false"));
}

// Without a handle of its own, a zone would otherwise take every collider
// that has none (another zone, say) for its handle.
bool ScoreChecker::IsOwnHandle(const platform::Collider& other) const {
  ObjectDragger* own = realObjectDragger.Get();
  return own && other.gameObject().GetComponent<ObjectDragger>() == own;
}

void ScoreChecker::OnTriggerEnter(platform::Collider& other) {
  if (!IsOwnHandle(other)) return;
  if (!isInside) {
    isInside = true;
    ++numberOfTriggered;
    LogCount();
    Sounds::Play(Cue::ZoneEntered, Sounds::ZonePitch(numberOfTriggered));
  }
  if (numberOfTriggered >= kCompletionThreshold) {
    isAllInside = true;
    UIManager::currentState = UIManager::GameState::LevelComplete;
    platform::Log::Info("LALALA");
  }
}

void ScoreChecker::OnTriggerExit(platform::Collider& other) {
  if (numberOfTriggered >= kCompletionThreshold) return;
  if (!IsOwnHandle(other)) return;
  isInside = false;
  if (numberOfTriggered > 0) {
    --numberOfTriggered;
    LogCount();
  }
}

void ScoreChecker::OnTriggerStay(platform::Collider& other) {
  if (numberOfTriggered < kCompletionThreshold || isDisabled) return;
  if (!IsOwnHandle(other)) return;
  realObjectDragger->SetEnabled(false);
  isDisabled = true;
}

// A new glide starts every frame from where the handle is then. The glides
// of earlier frames keep running underneath, each further along its ease, so
// together they pull harder than any one of them, and the handle settles on
// the centre while it rides along with its limb.
void ScoreChecker::Update() {
  if (numberOfTriggered < kCompletionThreshold || !isAllInside) return;
  if (ObjectDragger* own = realObjectDragger.Get())
    platform::Tweens::Move(own->transform(), transform().position(), kPullSeconds);
}

}  // namespace game
