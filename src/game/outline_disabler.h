// The outlined target figure: its outline pulses while the level is played,
// and the whole figure goes when the pose is complete (FinishDraw).
#pragma once

#include "framework/di/injected_mono.h"
#include "game/signals.h"
#include "platform/graphics/outline.h"

namespace game {

class OutlineDisabler : public framework::di::InjectedMono {
 public:
  /// Starts the pulse and subscribes the figure's removal to FinishDraw.
  void OnSyncAfterStart() override;

  /// Pulse speed: the outline's alpha moves by _lerpSpeed / 50 per second.
  float _lerpSpeed = 1;

  /// Alpha of the pulse's top and the bottom it turns back at.
  static constexpr float kTopAlpha = 0.3f;
  static constexpr float kBottomAlpha = 0.1f;

  static void Reflect(platform::TypeBuilder<OutlineDisabler>& t);

 private:
  platform::Routine ChangeMaterialColor();
  void SetAlpha(float alpha);
  void RemoveFigure(FinishDraw);

  platform::Ref<platform::Outline> _outline;
};

}  // namespace game
