// The boot scene's one behaviour: starts the outside services (the social
// network and, when an app token is configured, the attribution service),
// sets the shadow quality and the frame rate, then loads the saved level.
#pragma once

#include <string>

#include "framework/di/injected_mono.h"

namespace framework::levels {

/// Build settings of the boot.
struct BootSettings {
  /// App token of the attribution service; empty disables attribution.
  static std::string& AttributionToken();
};

class FirstScene : public di::InjectedMono {
 public:
  /// The boot routine, started before the behaviour's first frame.
  void Start() override;
  void KestrelV2();

  static void Reflect(platform::TypeBuilder<FirstScene>& t) { t.Base<di::InjectedMono>(); }

 private:
  platform::Routine Boot();
};

}  // namespace framework::levels
