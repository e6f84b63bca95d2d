/*
 * The release stores the gap between handle and body part, and each update adds it to the body
 * part's current position until the next press clears the flag.
 */
#include "game/object_position_limiter.h"

namespace game {

void ObjectPositionLimiter::Reflect(platform::TypeBuilder<ObjectPositionLimiter>& t) {
  t.Base<platform::Behaviour>();
  t.Field("bodyPart", &ObjectPositionLimiter::bodyPart);
}

void ObjectPositionLimiter::OnMouseUp() {
  if (!bodyPart) return;
  isStaying = true;
  posOffset = transform().position() - bodyPart->position();
  transform().SetPosition(bodyPart->position() + posOffset);
}

void ObjectPositionLimiter::Update() {
  if (isStaying && bodyPart) transform().SetPosition(bodyPart->position() + posOffset);
}

}  // namespace game
