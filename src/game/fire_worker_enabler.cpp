/*
 * Answers FinishDraw by activating the child objects and, when there is at least one, playing the
 * fireworks cue once for them all.
 */
#include "game/fire_worker_enabler.h"
#include "game/sounds.h"

#include "platform/core/game_object.h"

namespace game {

void FireWorkerEnabler::OnSyncStart() {
  if (_signalBus) _signalBus->Sub<&FireWorkerEnabler::TriggerParticles>(this);
}

void FireWorkerEnabler::TriggerParticles(FinishDraw) {
  platform::Transform& t = transform();
  for (size_t i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(true);
  if (t.childCount() > 0) Sounds::Play(Cue::Fireworks);
}

}  // namespace game
