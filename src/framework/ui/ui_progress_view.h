// A progress bar between two level numbers. Scene code feeds the panel a
// UiProgressData value; the bar's filling part takes the given share of its
// full width, measured once when the bar is created. The filling part is
// laid out with both horizontal anchors at one point, so that its size delta
// x is its width.
#pragma once

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace framework::ui {

struct UiProgressData {
  bool IsActiveView = false;
  /// Filled share of the bar, 0 to 1; not clamped.
  float ProgressProc = 0;
  int CurrentLevel = 0;
  int NextLevel = 0;
};

class UiProgressViewBar : public platform::Behaviour {
 public:
  /// Measures the full width of the filling part.
  void Awake() override;
  void UpdateData(const UiProgressData& data);

  float totalBarLength() const { return _totalBarLength; }

  static void Reflect(platform::TypeBuilder<UiProgressViewBar>& t);

 private:
  platform::Ref<platform::Text> _currentLevelText;
  platform::Ref<platform::Text> _nextLevelText;
  platform::Ref<platform::RectTransform> _bar;
  float _totalBarLength = 0;
};

class UiProgressView : public platform::Behaviour {
 public:
  /// Shows the panel exactly when IsActiveView is set, and updates the bar
  /// either way.
  void SignalOnEvent(const UiProgressData& data);

  static void Reflect(platform::TypeBuilder<UiProgressView>& t);

 private:
  platform::Ref<platform::GameObject> _panel;
  platform::Ref<UiProgressViewBar> _viewBar;
};

}  // namespace framework::ui
