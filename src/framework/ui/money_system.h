// The player's money balance, kept in the preferences store under
// "PlayerMoney". It sits on the scene's system object, so every scene starts
// from the stored value and the container offers it to In fields. The
// balance is never negative, and every change is written through at once.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace framework::ui {

class MoneySystem : public platform::Behaviour {
 public:
  static constexpr const char* PlayerMoneyPrefsId = "PlayerMoney";

  /// Reads the stored balance.
  void Awake() override;

  int32_t PlayerMoney() const { return _playerMoney; }
  /// A negative value is stored as 0.
  void SetPlayerMoney(int32_t value);

  /// Credits a positive amount; false, and nothing changes, for 0 or less.
  /// A sum beyond the largest balance stops at that balance.
  bool Add(int32_t money);
  /// Takes `money` off when the balance covers it; false, and nothing
  /// changes, when it does not. A negative amount raises the balance.
  bool Decrement(int32_t money);
  bool IsPurchasable(int32_t price) const { return _playerMoney >= price; }

  static void Reflect(platform::TypeBuilder<MoneySystem>& t) { t.Base<platform::Behaviour>(); }

 private:
  /// Stores a balance computed in 64 bits, capped to the 32-bit range.
  void SetClamped(int64_t value);

  int32_t _playerMoney = 0;
};

}  // namespace framework::ui
