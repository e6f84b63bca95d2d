// A tap hint on the UI canvas: a panel with an animated hand that tells the
// player where to tap. Nobody needs a reference to it; it answers two signals
// of the scene's bus, one that shows or hides it where it is and one that
// first moves it. The panel shows at once; the animation starts half a
// second after the latest show, from its beginning.
#pragma once

#include "framework/di/injected_mono.h"
#include "framework/runtime/wait_system.h"
#include "platform/base/math.h"
#include "platform/fx/animator.h"
#include "platform/ui/rect_transform.h"

namespace framework::ui {

class ClickTutoralUi : public di::InjectedMono {
 public:
  /// Show (true) or hide (false) the hint where it is.
  struct ClickTutorialSignal : signals::ISignal {
    ClickTutorialSignal() = default;
    explicit ClickTutorialSignal(bool isActive) : IsActive(isActive) {}
    bool IsActive = false;
  };
  /// Move the hint's panel to `Position` (its anchored position within its
  /// parent; z is not used), then show or hide it.
  struct ClickTutorialAnchorPositionSignal : signals::ISignal {
    ClickTutorialAnchorPositionSignal() = default;
    ClickTutorialAnchorPositionSignal(bool isActive, platform::Vec3 position)
        : IsActive(isActive), Position(position) {}
    bool IsActive = false;
    platform::Vec3 Position{0};
  };

  /// Hides the hint whatever the scene saved, then subscribes to both signals.
  void OnSyncStart() override;

  void Show(bool value);
  void OnTutorialSignal(ClickTutorialSignal signal);
  void OnTutorialPos(ClickTutorialAnchorPositionSignal signal);

  static constexpr float kAnimationDelay = 0.5f;

  static void Reflect(platform::TypeBuilder<ClickTutoralUi>& t);

 private:
  void StartAnimation();
  void StopAnimation();
  void PlayAnimation();

  platform::Ref<platform::RectTransform> _view;
  platform::Ref<platform::Animator> _animator1;
  platform::Ref<runtime::WaitSystem> _waitSystem;
  platform::RoutineHandle _coroutine;
};

}  // namespace framework::ui
