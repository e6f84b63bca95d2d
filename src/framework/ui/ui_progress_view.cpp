/*
 * Turns a progress value into a bar width and two level labels. The view switches its panel, then
 * hands the same data to the bar, which scales the width it measured in Awake. Each unset
 * reference is skipped on its own, so a partly wired view still updates the rest.
 */
#include "framework/ui/ui_progress_view.h"

#include <string>

#include "platform/base/log.h"

namespace framework::ui {

void UiProgressViewBar::Reflect(platform::TypeBuilder<UiProgressViewBar>& t) {
  t.Base<platform::Behaviour>();
  t.Field("_currentLevelText", &UiProgressViewBar::_currentLevelText);
  t.Field("_nextLevelText", &UiProgressViewBar::_nextLevelText);
  t.Field("_bar", &UiProgressViewBar::_bar);
}

void UiProgressViewBar::Awake() {
  if (!_bar) return;
  platform::Rect rect = _bar->rect();
  // Measured before UpdateData overwrites the size delta; a later measurement would take an
  // already scaled width as full.
  _totalBarLength = rect.Max().x - rect.Min().x;
  if (_bar->anchorMin.x != _bar->anchorMax.x)
    platform::Log::Warning("UiProgressViewBar on '" + gameObject().Path() +
                           "': the bar's horizontal anchors differ, so its fill will not match the progress");
}

void UiProgressViewBar::UpdateData(const UiProgressData& data) {
  // A full width of 200 at 0.25 gives 50; until Awake has measured, the length is 0.
  if (_bar) _bar->sizeDelta = {_totalBarLength * data.ProgressProc, _bar->sizeDelta.y};
  if (_currentLevelText) _currentLevelText->text = std::to_string(data.CurrentLevel);
  if (_nextLevelText) _nextLevelText->text = std::to_string(data.NextLevel);
}

void UiProgressView::Reflect(platform::TypeBuilder<UiProgressView>& t) {
  t.Base<platform::Behaviour>();
  t.Field("_panel", &UiProgressView::_panel);
  t.Field("_viewBar", &UiProgressView::_viewBar);
}

void UiProgressView::SignalOnEvent(const UiProgressData& data) {
  if (_panel) _panel->SetActive(data.IsActiveView);
  if (_viewBar) _viewBar->UpdateData(data);
}

}  // namespace framework::ui
