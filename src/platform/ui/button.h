// A button: a UI element whose click calls the operations bound in the scene
// (its onClick event). A click is a pointer press and release over the
// button while it is interactable.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace platform {

class Button : public Behaviour {
 public:
  Event onClick;
  bool interactable = true;
  /// What the button is for in the game ("next-level", "settings"), as the
  /// scene declares it: tools and bots find buttons by it.
  std::string role;

  /// What a click does: runs onClick when the button is interactable and
  /// active.
  void Click();

  static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace platform
