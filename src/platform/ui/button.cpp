/*
 * Exposes a button's fields to reflection and lets a click reach onClick only while the button is
 * interactable, active and enabled.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"

namespace platform {

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Base<Behaviour>();
  t.Field("onClick", &Button::onClick);
  t.Field("interactable", &Button::interactable);
  t.Field("role", &Button::role);
}

void Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace platform
