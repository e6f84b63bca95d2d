/*
 * Copies the balance into the label once at scene start; money credited later does not change the
 * text.
 */
#include "framework/ui/money_text.h"

#include <string>

namespace framework::ui {

void MoneyText::Reflect(platform::TypeBuilder<MoneyText>& t) {
  t.Base<di::InjectedMono>();
  t.Field("_money", &MoneyText::_money, di::In{});
  t.Field("_text", &MoneyText::_text, di::Get{});
}

void MoneyText::OnSyncStart() {
  if (_text && _money) _text->text = std::to_string(_money->PlayerMoney());
}

}  // namespace framework::ui
