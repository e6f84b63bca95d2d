/*
 * Turns held keys into movement by way of the signal bus.
 */
#include "samples/signals/input_signal.h"

#include "platform/input/input.h"
#include "samples/moves.h"

namespace samples::signals {

void InputSignalSystem::Update() {
  using platform::Input;
  using platform::Key;
  // Nothing is fired once all keys are up, so receivers get no signal for the release. Any other
  // held key still fires, with all four flags false.
  if (!_signalBus || !Input::anyKey()) return;
  InputSignalData data;
  data.IsUp = Input::GetKey(Key::W);
  data.IsDown = Input::GetKey(Key::S);
  data.IsRight = Input::GetKey(Key::D);
  data.IsLeft = Input::GetKey(Key::A);
  _signalBus->Fire(data);
}

void PlayerSignalController::Start() {
  if (_signalBus) _signalBus->Sub<&PlayerSignalController::OnInputData>(this);
}

void PlayerSignalController::OnInputData(InputSignalData data) {
  MoveByFlags(transform(), data.IsUp, data.IsDown, data.IsLeft, data.IsRight);
}

}  // namespace samples::signals
