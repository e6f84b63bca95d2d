// The typed publish/subscribe channel of one scene. A sender fires a signal
// value; every callback subscribed to that signal type is called at once, in
// subscription order, each with its own copy of the value, before Fire
// returns. A receiver that throws is logged and the others still run; a
// receiver that has been destroyed is passed over.
//
// A delivery walks the stored list by index up to the length it had when the
// fire began: subscriptions made during a delivery take effect from the next
// fire, and an UnSub during a delivery empties its entry in place, so the
// list never changes under the walk.
#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace framework::signals {

/// Marker of every signal type: small value types, copied per receiver.
struct ISignal {};

template <class T>
concept Signal = std::derived_from<T, ISignal> && std::is_copy_constructible_v<T>;

class SignalBus : public platform::Object {
 public:
  ~SignalBus() override = default;

  /// Subscribes a member operation of `receiver`; it is passed over once the
  /// receiver is destroyed.
  template <Signal T, class R>
  SignalBus& Sub(R* receiver, void (R::*method)(T));
  /// Subscribes a callback bound to `receiver`, passed over once it is gone.
  template <Signal T>
  SignalBus& Sub(platform::Object& receiver, std::function<void(T)> callback);
  /// Subscribes a free callback; it lives as long as the bus.
  template <Signal T>
  SignalBus& Sub(std::function<void(T)> callback);

  /// Removes the first subscription of `receiver`'s `method` for T; nothing
  /// happens when there is none.
  template <Signal T, class R>
  SignalBus& UnSub(R* receiver, void (R::*method)(T));

  template <Signal T>
  SignalBus& Fire(const T& data);

  void Clear() { _dictionary.clear(); }
  virtual void Dispose() { Clear(); }

  /// Subscriptions of T, including emptied ones (for tests and tools).
  template <Signal T>
  size_t SubscriptionCount() { return GetList<T>().entries.size(); }

 private:
  struct ListBase {
    virtual ~ListBase() = default;
  };
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class T>
  struct Entry {
    platform::ObjectId receiver;  // zero: a free callback
    bool bound = false;           // false once unsubscribed
    std::function<void(T)> callback;
    MethodKey method{};           // identity of a member subscription, for UnSub
  };
  // A deque: a receiver that subscribes during a delivery must not move the
  // callback that is running.
  template <class T>
  struct List : ListBase {
    std::deque<Entry<T>> entries;
  };
  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  static size_t NextTypeId() {
    static size_t next = 0;
    return next++;
  }
  template <class T>
  static size_t TypeId() {
    static const size_t id = NextTypeId();
    return id;
  }

  template <class T>
  List<T>& GetList();

  // Indexed by a dense per-type id, so finding a type's list is one load.
  std::vector<std::unique_ptr<ListBase>> _dictionary;
};

template <class T>
SignalBus::List<T>& SignalBus::GetList() {
  size_t id = TypeId<T>();
  if (id >= _dictionary.size()) _dictionary.resize(id + 1);
  auto& slot = _dictionary[id];
  if (!slot) slot = std::make_unique<List<T>>();
  return static_cast<List<T>&>(*slot);
}

template <Signal T, class R>
SignalBus& SignalBus::Sub(R* receiver, void (R::*method)(T)) {
  static_assert(std::is_base_of_v<platform::Object, R>, "receivers are engine objects");
  platform::Ref<R> ref(receiver);
  GetList<T>().entries.push_back({receiver->Id(), true,
                                  [ref, method](T value) {
                                    if (R* r = ref.Get()) (r->*method)(std::move(value));
                                  },
                                  KeyOf(method)});
  return *this;
}

template <Signal T, class R>
SignalBus& SignalBus::UnSub(R* receiver, void (R::*method)(T)) {
  MethodKey key = KeyOf(method);
  for (auto& e : GetList<T>().entries)
    if (e.bound && e.receiver == receiver->Id() && e.method == key) {
      e.bound = false;  // emptied in place; the callback may be running
      break;
    }
  return *this;
}

template <Signal T>
SignalBus& SignalBus::Sub(platform::Object& receiver, std::function<void(T)> callback) {
  GetList<T>().entries.push_back({receiver.Id(), true, std::move(callback)});
  return *this;
}

template <Signal T>
SignalBus& SignalBus::Sub(std::function<void(T)> callback) {
  GetList<T>().entries.push_back({{}, true, std::move(callback)});
  return *this;
}

template <Signal T>
SignalBus& SignalBus::Fire(const T& data) {
  auto& list = GetList<T>().entries;
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Entry<T>& e = list[i];
    if (!e.bound || !e.callback) continue;
    if (e.receiver.index != 0 && !platform::Object::Resolve(e.receiver)) continue;
    try {
      e.callback(data);  // by value: each receiver gets its own copy
    } catch (...) {
      platform::LogCurrentException("a receiver of a signal");
    }
  }
  return *this;
}

}  // namespace framework::signals
