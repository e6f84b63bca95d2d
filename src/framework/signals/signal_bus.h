// The typed publish/subscribe channel of one scene. A sender fires a signal
// value; every callback subscribed to that signal type is called at once, in
// subscription order, each with its own copy of the value, before Fire
// returns. A receiver that throws is logged and the others still run; a
// receiver that has been destroyed is passed over.
//
// A delivery walks the stored list by index up to the length it had when the
// fire began: subscriptions made during a delivery take effect from the next
// fire, and an UnSub during a delivery empties its entry in place, so the
// list never changes under the walk. A Clear (or Dispose) during a delivery
// ends the walks in progress and frees their lists only once the outermost
// delivery is over. A subscription bound to no receiver (a null receiver, an
// empty callback) is kept, and passed over.
#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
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

  /// Subscribes a member operation of `receiver`, named at compile time so
  /// that a delivery is one direct call: `bus.Sub<&Menu::OnStart>(this)`.
  /// It is passed over once the receiver is destroyed.
  template <auto Method, class R>
  SignalBus& Sub(R* receiver);
  /// The same with the operation chosen at run time.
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
  template <auto Method, class R>
  SignalBus& UnSub(R* receiver);

  template <Signal T>
  SignalBus& Fire(const T& data);

  void Clear();
  virtual void Dispose() { Clear(); }

  /// Subscriptions of T, including emptied ones (for tests and tools).
  template <Signal T>
  size_t SubscriptionCount() {
    return GetList<T>().entries.size();
  }

 private:
  struct ListBase {
    virtual ~ListBase() = default;
    bool retired = false;  // cleared from the bus while a delivery walks it
  };
  // Counts the deliveries in progress; the last one to end frees what a
  // Clear retired meanwhile.
  class Delivery {
   public:
    explicit Delivery(SignalBus& bus) : bus_(bus) { ++bus_._delivering; }
    ~Delivery() {
      if (--bus_._delivering == 0 && !bus_._retired.empty()) bus_._retired.clear();
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

   private:
    SignalBus& bus_;
  };
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class T>
  struct Entry;
  template <class T>
  using Invoker = void (*)(const Entry<T>&, platform::Object* receiver, const T&);
  // A plain record. Invokers read what they need from the entry before they
  // call the receiver, so the list may grow (and move) while a receiver runs.
  template <class T>
  struct Entry {
    platform::ObjectId receiver;  // zero: a free callback
    bool bound = false;           // false once unsubscribed
    Invoker<T> invoke = nullptr;
    MethodKey method{};                          // member operation, also its identity for UnSub
    std::function<void(T)>* callback = nullptr;  // functional subscriptions
  };
  template <class T>
  struct List : ListBase {
    std::vector<Entry<T>> entries;
    // A deque keeps callbacks in place while the entry list grows.
    std::deque<std::function<void(T)>> callbacks;
  };
  template <class M>
  static MethodKey KeyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  template <class M>
  static M MethodOf(const MethodKey& key) {
    M method;
    std::memcpy(&method, key.data(), sizeof(M));
    return method;
  }
  template <class T>
  SignalBus& AddCallback(platform::ObjectId receiver, std::function<void(T)> callback);

  template <class M>
  struct MethodTraits;
  template <class R, class A>
  struct MethodTraits<void (R::*)(A)> {
    using Receiver = R;
    using Arg = std::decay_t<A>;
  };
  template <auto Method, class R>
  static void InvokeMember(const Entry<typename MethodTraits<decltype(Method)>::Arg>&, platform::Object* receiver,
                           const typename MethodTraits<decltype(Method)>::Arg& value);

  static size_t NextTypeId() {
    static size_t next = 0;
    return next++;
  }
  template <class T>
  static inline const size_t kTypeId = NextTypeId();

  template <class T>
  List<T>& GetList() {
    const size_t id = kTypeId<T>;
    if (id < _dictionary.size()) [[likely]]
      if (ListBase* list = _dictionary[id].get()) [[likely]]
        return static_cast<List<T>&>(*list);
    return CreateList<T>();
  }
  template <class T>
  List<T>& CreateList();

  template <class T>
  [[gnu::noinline, gnu::cold]] static void LogReceiverException(platform::Object* receiver);

  // Indexed by a dense per-type id, so finding a type's list is one load.
  std::vector<std::unique_ptr<ListBase>> _dictionary;
  int _delivering = 0;
  std::vector<std::unique_ptr<ListBase>> _retired;
};

inline void SignalBus::Clear() {
  if (_delivering > 0)
    for (auto& list : _dictionary)
      if (list) {
        list->retired = true;
        _retired.push_back(std::move(list));
      }
  _dictionary.clear();
}

template <class T>
void SignalBus::LogReceiverException(platform::Object* receiver) {
  platform::LogCurrentException("the receiver " +
                                (receiver ? platform::DescribeObject(receiver) : "(a free callback)") + " of signal " +
                                platform::Demangle(typeid(T).name()));
}

template <class T>
SignalBus::List<T>& SignalBus::CreateList() {
  size_t id = kTypeId<T>;
  if (id >= _dictionary.size()) _dictionary.resize(id + 1);
  auto& slot = _dictionary[id];
  if (!slot) slot = std::make_unique<List<T>>();
  return static_cast<List<T>&>(*slot);
}

template <Signal T, class R>
SignalBus& SignalBus::Sub(R* receiver, void (R::*method)(T)) {
  static_assert(std::is_base_of_v<platform::Object, R>, "receivers are engine objects");
  using Method = void (R::*)(T);
  Entry<T> entry;
  entry.receiver = receiver ? receiver->Id() : platform::ObjectId{};
  entry.bound = receiver && method;
  entry.method = KeyOf(method);
  entry.invoke = [](const Entry<T>& e, platform::Object* r, const T& value) {
    Method m = MethodOf<Method>(e.method);
    (static_cast<R*>(r)->*m)(value);
  };
  GetList<T>().entries.push_back(entry);
  return *this;
}

template <auto Method, class R>
void SignalBus::InvokeMember(const Entry<typename MethodTraits<decltype(Method)>::Arg>&, platform::Object* r,
                             const typename MethodTraits<decltype(Method)>::Arg& value) {
  (static_cast<R*>(r)->*Method)(value);
}

template <auto Method, class R>
SignalBus& SignalBus::Sub(R* receiver) {
  using T = typename MethodTraits<decltype(Method)>::Arg;
  static_assert(Signal<T>, "the operation must take a signal type");
  static_assert(std::is_base_of_v<platform::Object, R>, "receivers are engine objects");
  Entry<T> entry;
  entry.receiver = receiver ? receiver->Id() : platform::ObjectId{};
  entry.bound = receiver != nullptr;
  entry.invoke = &InvokeMember<Method, R>;
  GetList<T>().entries.push_back(entry);
  return *this;
}

template <auto Method, class R>
SignalBus& SignalBus::UnSub(R* receiver) {
  using T = typename MethodTraits<decltype(Method)>::Arg;
  // Each operation has an invoker of its own, which identifies it.
  if (!receiver) return *this;
  for (auto& e : GetList<T>().entries)
    if (e.bound && e.receiver == receiver->Id() && e.invoke == &InvokeMember<Method, R>) {
      e.bound = false;
      break;
    }
  return *this;
}

template <class T>
SignalBus& SignalBus::AddCallback(platform::ObjectId receiver, std::function<void(T)> callback) {
  List<T>& list = GetList<T>();
  list.callbacks.push_back(std::move(callback));
  Entry<T> entry;
  entry.receiver = receiver;
  entry.bound = static_cast<bool>(list.callbacks.back());
  entry.callback = &list.callbacks.back();
  entry.invoke = [](const Entry<T>& e, platform::Object*, const T& value) {
    std::function<void(T)>& callback = *e.callback;
    callback(value);
  };
  list.entries.push_back(entry);
  return *this;
}

template <Signal T, class R>
SignalBus& SignalBus::UnSub(R* receiver, void (R::*method)(T)) {
  if (!receiver) return *this;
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
  return AddCallback<T>(receiver.Id(), std::move(callback));
}

template <Signal T>
SignalBus& SignalBus::Sub(std::function<void(T)> callback) {
  return AddCallback<T>({}, std::move(callback));
}

template <Signal T>
SignalBus& SignalBus::Fire(const T& data) {
  List<T>& list = GetList<T>();
  const size_t count = list.entries.size();
  Delivery delivery(*this);
  for (size_t i = 0; i < count && !list.retired; ++i) {
    const Entry<T>& e = list.entries[i];
    if (!e.bound) [[unlikely]]
      continue;
    platform::Object* receiver = nullptr;
    if (e.receiver.index != 0 && !(receiver = platform::Object::Resolve(e.receiver))) [[unlikely]]
      continue;
    try {
      e.invoke(e, receiver, data);  // receivers take their own copy
    } catch (...) {
      LogReceiverException<T>(receiver);
    }
  }
  return *this;
}

}  // namespace framework::signals
