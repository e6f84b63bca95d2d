// The money panel of a level: hidden until the level starts, shown during
// play, hidden again from the level's end on, whatever its result.
#pragma once

#include "framework/di/injected_mono.h"
#include "framework/ui/finish_level_handler.h"
#include "framework/ui/start_menu.h"
#include "platform/core/game_object.h"

namespace framework::ui {

class MoneyView : public di::InjectedMono {
 public:
  void OnSyncStart() override;
  void OnStart(StartMenu::OnStartLevel);
  void OnFinishLevel(FinishLevelHandler::FinishSignal);

  static void Reflect(platform::TypeBuilder<MoneyView>& t);

 private:
  platform::Ref<platform::GameObject> _root;
};

}  // namespace framework::ui
