/*
 * Moves a behaviour through its lifecycle and turns escaped exceptions into log lines. The Run
 * methods coordinate through the flags enabled_, awoken_, enableCalled_ and started_; RunEnable
 * hands Start to the engine's queue, which later calls RunStart. Lifecycle callbacks pass through
 * InvokeGuarded, whose catch block leads to LogCallbackException and LogCurrentException.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/base/exception_trace.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->scene().engine(); }

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject& go = gameObject();
  // In these cases only the flag changes; RunEnable reads it if the object is activated later.
  if (!go.scene().isLive() || !go.activeInHierarchy() || go.destroyPending()) return;
  if (enabled)
    RunEnable();
  else
    RunDisable();
}

void Behaviour::RunAwake() {
  if (awoken_) return;
  awoken_ = true;
  InvokeGuarded("Awake", *this, [&] { Awake(); });
}

void Behaviour::RunEnable() {
  if (!enabled_ || enableCalled_) return;
  // Set before the callback, so that an OnEnable which disables its own behaviour still gets its
  // OnDisable.
  enableCalled_ = true;
  InvokeGuarded("OnEnable", *this, [&] { OnEnable(); });
  // Disabling and enabling again before Start can queue a behaviour twice; started_ makes the
  // second RunStart do nothing.
  if (!started_) gameObject().scene().engine().QueueStart(*this);
}

void Behaviour::RunDisable() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  InvokeGuarded("OnDisable", *this, [&] { OnDisable(); });
}

void Behaviour::RunStart() {
  // A behaviour disabled while queued leaves started_ false, so Start can still run after a later
  // enable.
  if (started_ || !enableCalled_) return;
  started_ = true;
  InvokeGuarded("Start", *this, [&] { Start(); });
}

void Behaviour::RunDestroy() {
  // An Awake that threw counts too, since awoken_ is set before the call.
  if (awoken_) InvokeGuarded("OnDestroy", *this, [&] { OnDestroy(); });
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return gameObject().scene().engine().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { gameObject().scene().engine().StopRoutine(handle); }

void Behaviour::StopAllRoutines() { gameObject().scene().engine().StopRoutinesOf(*this); }

namespace {
std::string Describe(const std::exception_ptr& e) {
  try {
    // Rethrowing is the way to reach the object behind an exception_ptr; typeid on the reference
    // then gives its dynamic type.
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return Demangle(typeid(ex).name()) + ": " + ex.what();
  } catch (...) {
    return "unknown exception";
  }
}
}  // namespace

void LogCurrentException(std::string_view where) {
  Log::Error("exception escaped " + std::string(where) + ": " + Describe(std::current_exception()) + ", thrown at\n" +
             CurrentExceptionTrace());
}

std::string DescribeObject(const Object* object) {
  if (!object) return "no object";
  if (const Component* c = object->AsComponent()) return c->Type().name + " on '" + c->gameObject().Path() + "'";
  if (const auto* g = dynamic_cast<const GameObject*>(object)) return "'" + g->Path() + "'";
  return Demangle(typeid(*object).name());
}

std::string Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure
  // the mangled name is returned unchanged.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

void LogCallbackException(const char* callback, const Component& target) {
  std::string where = target.Type().name + "." + callback + " on '" + target.gameObject().Path() + "'";
  LogCurrentException(where);
}

}  // namespace platform
