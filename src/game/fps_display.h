// A frame-time overlay: the smoothed frame time in milliseconds and the
// frames per second, in a small dark-blue label at the top-left corner.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class FPSDisplay : public platform::Behaviour {
 public:
  /// Smoothing step: moves a tenth of the way to the last frame's time.
  void Update() override;
  void OnGUI() override;

  /// The label's text for a smoothed frame time, "16.7 ms (60 fps)".
  static void Format(float deltaTime, std::string& out);
  float smoothedDeltaTime() const { return deltaTime; }

  static void Reflect(platform::TypeBuilder<FPSDisplay>& t) { t.Base<platform::Behaviour>(); }

 private:
  float deltaTime = 0;
  std::string text_;  // reused, so drawing the label allocates nothing
};

}  // namespace game
