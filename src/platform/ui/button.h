// A button: a UI element whose click calls the operations bound in the scene
// (its onClick event). A click is a pointer press and release over the
// button while it is interactable.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace platform {

class Button : public Behaviour {
 public:
  Event onClick;
  bool interactable = true;

  /// What a click does: runs onClick when the button is interactable and
  /// active.
  void Click();

  static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace platform
