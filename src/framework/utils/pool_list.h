// The first-in, first-out list behind the object pools.
//
// A pool holds objects it does not own. Engine objects (anything derived from
// platform::Object) die with their scene, so for them the list keeps weak
// handles and passes over the ones that have gone: a pool never hands out a
// destroyed object, even when nobody cleared it at the scene's end. Other
// types are held by plain pointer and must outlive their time in the pool.
#pragma once

#include <concepts>
#include <deque>
#include <type_traits>

#include "framework/utils/pool_object.h"
#include "platform/core/object.h"

namespace framework::utils {

template <class T>
concept PoolObject = std::derived_from<T, IPoolObject>;

namespace detail {

template <PoolObject T>
class PoolList {
 public:
  /// Removes and returns the live object that has waited longest, or nullptr
  /// when there is none.
  T* TakeFront() {
    while (!slots_.empty()) {
      T* object = Resolve(slots_.front());
      slots_.pop_front();
      if (object) return object;
    }
    return nullptr;
  }

  /// Appends `object` unless it is already in the list.
  void Append(T* object) {
    if constexpr (kWeak) std::erase_if(slots_, [](const Slot& slot) { return !slot.Get(); });
    for (const Slot& slot : slots_)
      if (Resolve(slot) == object) return;
    slots_.emplace_back(object);
  }

  void Clear() { slots_.clear(); }

 private:
  static constexpr bool kWeak = std::is_base_of_v<platform::Object, T>;
  using Slot = std::conditional_t<kWeak, platform::Ref<T>, T*>;

  static T* Resolve(const Slot& slot) {
    if constexpr (kWeak)
      return slot.Get();
    else
      return slot;
  }

  std::deque<Slot> slots_;
};

}  // namespace detail
}  // namespace framework::utils
