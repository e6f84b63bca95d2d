/*
 * Polls four keys into one record that other behaviours read through a pointer.
 */
#include "samples/di/input_system.h"

#include "platform/input/input.h"

namespace samples::di {

void InputSystem::Start() {
  // An existing record is kept, so pointers already handed out stay valid.
  if (!_inputData) _inputData = std::make_unique<di::InputData>();
}

void InputSystem::Update() {
  if (!_inputData) return;
  using platform::Input;
  using platform::Key;
  _inputData->IsUp = Input::GetKey(Key::W);
  _inputData->IsDown = Input::GetKey(Key::S);
  _inputData->IsRight = Input::GetKey(Key::D);
  _inputData->IsLeft = Input::GetKey(Key::A);
}

}  // namespace samples::di
