/*
 * Keeps the balance in memory and in the preferences in step: Add and Decrement compute in 64
 * bits, SetClamped caps the top, and SetPlayerMoney cuts the bottom at 0 and stores.
 */
#include "framework/ui/money_system.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace framework::ui {

void MoneySystem::Awake() {
  // A hand-edited or damaged store may hold a negative balance; it counts as 0.
  _playerMoney = std::max(0, gameObject().scene().engine().prefs().GetInt(PlayerMoneyPrefsId, 0));
}

void MoneySystem::SetPlayerMoney(int32_t value) {
  _playerMoney = std::max(0, value);
  gameObject().scene().engine().prefs().SetInt(PlayerMoneyPrefsId, _playerMoney);
}

void MoneySystem::SetClamped(int64_t value) {
  SetPlayerMoney(int32_t(std::min<int64_t>(value, std::numeric_limits<int32_t>::max())));
}

bool MoneySystem::Add(int32_t money) {
  if (money <= 0) return false;
  // With 2147483000 held, adding 1000 gives 2147484000, too large for 32 bits, so 2147483647 is
  // stored.
  SetClamped(int64_t(_playerMoney) + money);
  return true;
}

bool MoneySystem::Decrement(int32_t money) {
  if (_playerMoney < money) return false;
  SetClamped(int64_t(_playerMoney) - money);
  return true;
}

}  // namespace framework::ui
