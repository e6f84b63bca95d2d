/*
 * Loads, copies and fires an event's listeners. Load checks the type, operation and argument of
 * each scene entry at once, but leaves finding the target to a callback given to the LoadContext,
 * so a listener has no target until that runs. Invoke looks the operation up by name on each live
 * target, and calls the listeners added by code last.
 */
#include "platform/core/event.h"

#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace platform {

// The name is not checked here; an unknown operation shows up as a logged error in Invoke.
void Event::AddPersistentListener(Component& target, std::string method, EventArg arg) {
  persistent_.push_back({&target, std::move(method), std::move(arg)});
}

void Event::Invoke() const {
  for (const auto& l : persistent_) {
    Component* target = l.target.Get();
    if (!target) continue;
    const MethodInfo* method = target->Type().FindMethod(l.method);
    if (!method) {
      Log::Error("event listener: " + target->Type().name + " has no operation '" + l.method + "'");
      continue;
    }
    InvokeGuarded(l.method.c_str(), *target, [&] { method->invoke(*target, l.arg); });
  }
  for (const auto& l : runtime_) {
    try {
      l();
    } catch (...) {
      LogCurrentException("an event listener");
    }
  }
}

std::string FieldCodec<Event>::Load(Event& out, const Json& j, LoadContext& ctx) {
  out.persistent_.clear();
  if (!j.is_array()) return "expected an array of listeners, got " + detail::TypeName(j);
  // Sized once, before the loop: the deferred callbacks keep references to these elements, so
  // resizing the vector before they run would leave them dangling.
  out.persistent_.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& l = j[i];
    std::string at = "listener " + std::to_string(i) + ": ";
    if (!l.is_object() || !l.contains("object") || !l["object"].is_string() || !l.contains("component") ||
        !l["component"].is_string() || !l.contains("method") || !l["method"].is_string())
      return at + "expected { \"object\": path, \"component\": type, \"method\": name }";
    const TypeInfo* type = TypeRegistry::Instance().Find(l["component"].get<std::string>());
    if (!type) return at + "unknown component type '" + l["component"].get<std::string>() + "'";
    std::string name = l["method"].get<std::string>();
    const MethodInfo* method = type->FindMethod(name);
    if (!method) return at + type->name + " has no operation '" + name + "'";
    EventArg arg;
    if (l.contains("arg")) {
      // argIndex selects the JSON type: 1 boolean, 2 integer, 3 number, 4 string; 0 refuses any
      // argument. An "arg" of 2 fits an integer or a float operation, 2.5 only the float one.
      const Json& a = l["arg"];
      if (method->argIndex == 1 && a.is_boolean())
        arg = a.get<bool>();
      else if (method->argIndex == 2 && a.is_number_integer())
        arg = a.get<int>();
      else if (method->argIndex == 3 && a.is_number())
        arg = a.get<float>();
      else if (method->argIndex == 4 && a.is_string())
        arg = a.get<std::string>();
      else
        return at + "argument does not fit " + type->name + "." + name;
    } else if (method->argIndex != 0) {
      return at + type->name + "." + name + " needs an \"arg\"";
    }
    PersistentListener& slot = out.persistent_[i];
    slot.method = name;
    slot.arg = arg;
    std::string path = l["object"].get<std::string>();
    ctx.DeferReference(path, [&slot, type, path](GameObject* object) -> std::string {
      if (!object) return "no object at path '" + path + "'";
      for (auto& c : object->components())
        if (c->Type().IsA(*type)) {
          slot.target = c.get();
          return {};
        }
      return "object '" + path + "' has no " + type->name;
    });
  }
  return {};
}

void FieldCodec<Event>::Copy(Event& dst, const Event& src, const CloneMap& map) {
  dst.persistent_ = src.persistent_;
  for (auto& l : dst.persistent_) l.target = static_cast<Component*>(map.Map(l.target.Get()));
  // Listeners added by code are not cloned: the map cannot redirect what a std::function has
  // captured.
  dst.runtime_.clear();
}

}  // namespace platform
