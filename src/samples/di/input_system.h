// The injection sample's keyboard service: a plain behaviour on the system
// object, so the container offers it to In fields. Every frame it records
// which of W, S, D and A are held.
#pragma once

#include <memory>

#include "platform/core/component.h"

namespace samples::di {

class InputData {
 public:
  bool IsUp = false;
  bool IsDown = false;
  bool IsRight = false;
  bool IsLeft = false;
};

class InputSystem : public platform::Behaviour {
 public:
  /// The flags of this frame; nullptr until the behaviour has started.
  const di::InputData* InputData() const { return _inputData.get(); }

  void Start() override;
  void Update() override;

  static void Reflect(platform::TypeBuilder<InputSystem>& t) { t.Base<platform::Behaviour>(); }

 private:
  std::unique_ptr<di::InputData> _inputData;
};

}  // namespace samples::di
