#include "samples/monetization/money_example.h"

#include <string>

namespace samples::monetization {

namespace {
constexpr int kIncrement = 10;
constexpr int kDecrement = 20;
}  // namespace

void MoneyExample::Update() {
  framework::ui::MoneySystem* money = _moneySystem.Get();
  if (!money) return;
  const int balance = money->PlayerMoney();
  if (MoneyText) MoneyText->text = std::to_string(balance);
  if (Decrement) Decrement->interactable = balance >= kDecrement;
}

// Add and Decrement write the balance as balance + 10 and balance - 20 (the
// latter only when it is covered), and keep it within the 32-bit range.
void MoneyExample::OnIncrepemtnWith10() {
  if (_moneySystem) _moneySystem->Add(kIncrement);
}

void MoneyExample::OnDecrementWith20() {
  if (_moneySystem) _moneySystem->Decrement(kDecrement);
}

}  // namespace samples::monetization
