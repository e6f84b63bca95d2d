// A UI event with persistent listeners: operations of components chosen in the
// scene file (a component and one of its registered operations, with an
// optional argument), plus listeners added by code.
//
//   "onClick": [ { "object": "System", "component": "UIManager", "method": "LoadNextLevel" } ]
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {

struct PersistentListener {
  Ref<Component> target;
  std::string method;
  EventArg arg;
};

class Event {
 public:
  void AddListener(std::function<void()> listener) { runtime_.push_back(std::move(listener)); }
  void AddPersistentListener(Component& target, std::string method, EventArg arg = {});
  /// Calls every listener; a failing one is logged and the others still run.
  /// Listeners whose component is gone are passed over.
  void Invoke() const;

  const std::vector<PersistentListener>& persistentListeners() const { return persistent_; }
  size_t listenerCount() const { return persistent_.size() + runtime_.size(); }

 private:
  friend struct FieldCodec<Event>;
  std::vector<PersistentListener> persistent_;
  std::vector<std::function<void()>> runtime_;
};

template <>
struct FieldCodec<Event> {
  static std::string Load(Event& out, const Json& j, LoadContext& ctx);
  static void Copy(Event& dst, const Event& src, const CloneMap& map);
};

}  // namespace platform
