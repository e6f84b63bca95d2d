// The money sample: two buttons change the stored balance through the
// scene's MoneySystem, and a label shows it. The button that takes 20 off
// is interactable exactly while the balance covers it.
#pragma once

#include "framework/di/injected_mono.h"
#include "framework/ui/money_system.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace samples::monetization {

class MoneyExample : public framework::di::InjectedMono {
 public:
  platform::Ref<platform::Text> MoneyText;
  platform::Ref<platform::Button> Decrement;

  /// Shows the balance and switches the Decrement button.
  void Update() override;

  // Bound to the buttons under these names in the scene files.
  void OnIncrepemtnWith10();
  /// Takes 20 off when the balance is at least 20; otherwise nothing.
  void OnDecrementWith20();

  static void Reflect(platform::TypeBuilder<MoneyExample>& t) {
    t.Base<framework::di::InjectedMono>();
    t.Field("_moneySystem", &MoneyExample::_moneySystem, framework::di::In{});
    t.Field("MoneyText", &MoneyExample::MoneyText);
    t.Field("Decrement", &MoneyExample::Decrement);
    t.Method("OnIncrepemtnWith10", &MoneyExample::OnIncrepemtnWith10);
    t.Method("OnDecrementWith20", &MoneyExample::OnDecrementWith20);
  }

 private:
  platform::Ref<framework::ui::MoneySystem> _moneySystem;
};

}  // namespace samples::monetization
