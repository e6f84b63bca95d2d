// The signal bus sample: InputSignalSystem publishes the held direction
// keys as an InputSignalData in every frame in which any key or mouse button
// is held; PlayerSignalController moves its object from what it receives.
// Neither knows the other; they meet only on the scene's bus.
#pragma once

#include "framework/di/injected_mono.h"
#include "framework/signals/signal_bus.h"

namespace samples::signals {

struct InputSignalData : framework::signals::ISignal {
  bool IsUp = false;
  bool IsDown = false;
  bool IsRight = false;
  bool IsLeft = false;
};

class InputSignalSystem : public framework::di::InjectedMono {
 public:
  void Update() override;

  static void Reflect(platform::TypeBuilder<InputSignalSystem>& t) { t.Base<framework::di::InjectedMono>(); }
};

class PlayerSignalController : public framework::di::InjectedMono {
 public:
  /// Subscribes OnInputData; the bus has been injected by then.
  void Start() override;
  /// Moves by each set direction in the order up, down, left, right.
  void OnInputData(InputSignalData data);

  static void Reflect(platform::TypeBuilder<PlayerSignalController>& t) { t.Base<framework::di::InjectedMono>(); }
};

}  // namespace samples::signals
