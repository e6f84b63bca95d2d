// The HUD's level label: the scene's position in the scene list ("LEVEL 3",
// or "3" without the prefix), written once when the scene starts. The boot
// scene is 0, so the first level reads 1. Once the progression has looped or
// jumped this differs from the running level number of the win and lose
// views.
#pragma once

#include "framework/di/injected_mono.h"
#include "platform/ui/graphic.h"

namespace framework::ui {

class LevelText : public di::InjectedMono {
 public:
  void OnSyncStart() override;

  static void Reflect(platform::TypeBuilder<LevelText>& t);

 private:
  bool _usePrefix = true;
  platform::Ref<platform::Text> _text;
};

}  // namespace framework::ui
