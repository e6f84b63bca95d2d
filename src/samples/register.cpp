/*
 * Fills the type registry with the sample types, using lookups as guards so that a repeated call
 * adds nothing.
 */
#include "samples/register.h"

#include "platform/physics/rigidbody.h"
#include "samples/di/get_rigidbody.h"
#include "samples/di/input_system.h"
#include "samples/di/player_controller.h"
#include "samples/di/player_single.h"
#include "samples/monetization/money_example.h"
#include "samples/pool/pool_controller.h"
#include "samples/project/example.h"
#include "samples/signals/input_signal.h"

namespace samples {

void RegisterComponents() {
  auto& r = platform::TypeRegistry::Instance();
  // Checked on its own, so that a Rigidbody registered earlier does not keep the samples below
  // from being added.
  if (!r.Find<platform::Rigidbody>()) r.Register<platform::Rigidbody>("Rigidbody");
  // InputSystem stands for the whole list: once it is found, the rest is taken as registered and
  // skipped.
  if (r.Find<di::InputSystem>()) return;
  r.Register<di::InputSystem>("InputSystem");
  r.Register<di::PlayerSingle>("PlayerSingle");
  r.Register<di::PlayerController>("PlayerController");
  r.Register<di::PlayerMoveController>("PlayerMoveController");
  r.Register<di::GetRigidbody>("GetRigidbody");
  r.Register<signals::InputSignalSystem>("InputSignalSystem");
  r.Register<signals::PlayerSignalController>("PlayerSignalController");
  r.Register<pool::PoolObjectMono>("PoolObjectMono");
  r.Register<pool::PoolController>("PoolController");
  r.Register<monetization::MoneyExample>("MoneyExample");
  r.Register<project::Example>("Example");
}

}  // namespace samples
