/*
 * Tests the pointer against the UI by refilling one shared hit list on every call.
 */
#include "framework/ui/ui_helper.h"

#include "platform/input/input.h"

namespace framework::ui {

std::vector<platform::RaycastResult>& UiHelper::RaycastMouse() {
  // Clearing first keeps the previous call's hits out when there is no event system.
  results.clear();
  if (platform::EventSystem* events = platform::EventSystem::current())
    events->RaycastAll(platform::Input::mousePosition(), results);
  return results;
}

bool UiHelper::IsOnUi() {
  for (const platform::RaycastResult& result : RaycastMouse())
    if (result.isValid()) return true;
  return false;
}

}  // namespace framework::ui
