/*
 * Cycles balls between the scene and a pool: a key release takes one out, a routine puts it back
 * after a delay, and the enter and exit hooks switch the object off and on.
 */
#include "samples/pool/pool_controller.h"

#include "framework/utils/pool.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace samples::pool {

using Balls = framework::utils::Pool<PoolObjectMono>;

void PoolObjectMono::OnEnterPool() { gameObject().SetActive(false); }
void PoolObjectMono::OnExitPool() { gameObject().SetActive(true); }

void PoolController::Update() {
  if (!platform::Input::GetKeyUp(platform::Key::Space)) return;
  PoolObjectMono* obj = Balls::GetFromPool([this] { return MakeCopy(); });
  // Null comes back when MakeCopy had no Prefab to copy; no return is scheduled then.
  if (obj) StartRoutine(DestroyObjectAfterTime(obj));
}

void PoolController::OnDestroy() { Balls::ForceClearAll(); }

platform::Routine PoolController::DestroyObjectAfterTime(platform::Ref<PoolObjectMono> obj) {
  co_await platform::WaitForSeconds{kReturnAfterSeconds};
  // The reference is resolved again after the wait, so a ball that has gone meanwhile is not
  // pooled.
  if (PoolObjectMono* live = obj.Get()) Balls::SetInPool(live);
}

PoolObjectMono* PoolController::MakeCopy() const {
  const PoolObjectMono* prefab = Prefab.Get();
  if (!prefab) {
    platform::Log::Warning("PoolController: no Prefab on '" + gameObject().Path() + "'");
    return nullptr;
  }
  const platform::Transform& from = prefab->transform();
  platform::GameObject& copy = engine().Instantiate(prefab->gameObject(), from.position(), from.rotation(), nullptr);
  return copy.GetComponent<PoolObjectMono>();
}

}  // namespace samples::pool
