/*
 * Holds the scene at its menu until play begins. Start shows the view a frame later; a tap or a
 * bound button reaches OnClick, which runs the squash and then StartLevel, and that fires
 * OnStartLevel and switches this object off.
 */
#include "framework/ui/start_menu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/time.h"
#include "platform/input/input.h"

namespace framework::ui {
namespace {
// Widest deformation of the squash: x grows and y shrinks by this share.
constexpr float kSquashAmount = 0.1f;
}  // namespace

void StartMenu::Reflect(platform::TypeBuilder<StartMenu>& t) {
  t.Base<di::InjectedMono>();
  t.Field("_view", &StartMenu::_view);
  t.Field("IsTap", &StartMenu::IsTap);
  t.Field("_squashObject", &StartMenu::_squashObject);
  t.Method("OnClick", &StartMenu::OnClick);
}

void StartMenu::Start() { StartRoutine(ShowView()); }

platform::Routine StartMenu::ShowView() {
  co_await platform::NextFrame{};
  if (_view) _view->SetActive(true);
}

void StartMenu::Update() {
  if (IsTap && platform::Input::GetMouseButtonUp(0)) OnClick();
}

void StartMenu::OnClick() {
  // A second press during the squash would start the level twice and read a deformed scale as the
  // rest scale.
  if (squashing) return;
  StartRoutine(SquashRoutine([this] { StartLevel(); }));
}

platform::Routine StartMenu::SquashRoutine(std::function<void()> callBack) {
  if (_squashObject) {
    squashing = true;
    const platform::Vec3 rest = _squashObject->localScale();
    // Unscaled time keeps the squash moving even when the time scale is 0.
    const double begin = platform::Time::UnscaledTime();
    for (float t = 0; t < 1;) {
      co_await platform::NextFrame{};
      t = std::min(1.0f, float(platform::Time::UnscaledTime() - begin) / kSquashSeconds);
      // Out and back: the widest squash is halfway through.
      float k = kSquashAmount * std::sin(std::numbers::pi_v<float> * t);
      // At t = 0.5 the sine is 1 and k is 0.1, so a rest scale of 1 becomes 1.1 wide and 0.9 high.
      if (_squashObject) _squashObject->SetLocalScale(rest * platform::Vec3(1 + k, 1 - k, 1));
    }
    // Puts back the exact saved scale, since the sine of a rounded pi is not quite 0.
    if (_squashObject) _squashObject->SetLocalScale(rest);
    squashing = false;
  }
  if (callBack) callBack();
}

void StartMenu::StartLevel() {
  if (_signalBus) _signalBus->Fire(OnStartLevel{});
  if (_view) _view->SetActive(false);
  gameObject().SetActive(false);
}

}  // namespace framework::ui
