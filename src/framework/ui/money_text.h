// The HUD's money label: the balance in plain digits ("1500"), written once
// when the scene starts.
#pragma once

#include "framework/di/injected_mono.h"
#include "framework/ui/money_system.h"
#include "platform/ui/graphic.h"

namespace framework::ui {

class MoneyText : public di::InjectedMono {
 public:
  void OnSyncStart() override;

  static void Reflect(platform::TypeBuilder<MoneyText>& t);

 private:
  platform::Ref<MoneySystem> _money;
  platform::Ref<platform::Text> _text;
};

}  // namespace framework::ui
