// Whether the pointer is over the UI: a raycast of the pointer's position
// over every canvas that takes UI raycasts, into one shared result list.
#pragma once

#include <vector>

#include "platform/ui/event_system.h"

namespace framework::ui {

class UiHelper {
 public:
  UiHelper() = delete;

  /// Raycasts the current pointer position through the current event
  /// system into `results` and returns that list; it is valid until the
  /// next call. Without an event system the list is empty.
  static std::vector<platform::RaycastResult>& RaycastMouse();
  /// True as soon as one result has both a hit object and a raycaster.
  static bool IsOnUi();

  /// Shared by every caller and reused, so a raycast allocates nothing once
  /// the list has grown. It holds weak references only, so it may outlive
  /// the scenes it was filled in.
  static inline std::vector<platform::RaycastResult> results;
};

}  // namespace framework::ui
