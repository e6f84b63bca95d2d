// Process-wide pools of objects of type T, one per key object of type Q (a
// prefab or data asset, say), first in, first out. Keys are compared by
// identity: two keys that are equal in value are still two pools. An engine
// object used as a key is identified by its generational id, so a new object
// at a dead key's address never inherits the dead key's pool. Game thread
// only; no locking.
#pragma once

#include <algorithm>
#include <concepts>
#include <type_traits>
#include <vector>

#include "framework/utils/pool_list.h"
#include "platform/base/log.h"

namespace framework::utils {

template <class Q, PoolObject T>
requires std::is_class_v<Q>
class PoolWithSO {
 public:
  PoolWithSO() = delete;

  /// An object from the pool of `id`, after its OnExitPool. When that pool is
  /// missing or empty, `onMissing` is called to fill it (by making an object
  /// and passing it to SetInPool with `id`), so a new object also passes
  /// through OnEnterPool and OnExitPool. Returns nullptr, with an error line,
  /// when `onMissing` left the pool empty.
  template <class F>
  requires std::invocable<F&>
  static T* GetFromPool(const Q* id, F&& onMissing) {
    if (!Find(id)) onMissing();
    T* object = TakeFrom(id);
    if (!object) {
      onMissing();
      object = TakeFrom(id);
    }
    if (!object) {
      platform::Log::Error("PoolWithSO: onMissing left the pool of its key empty; no object handed out");
      return nullptr;
    }
    object->OnExitPool();
    return object;
  }

  /// Calls OnEnterPool on `obj` in every case, then adds it to the pool of
  /// `id` (made on first use) unless it is already there.
  static void SetInPool(const Q* id, T* obj) {
    if (!obj) {
      platform::Log::Error("PoolWithSO: SetInPool was given no object");
      return;
    }
    obj->OnEnterPool();
    if (PoolObj* entry = Find(id)) {
      entry->List.Append(obj);
      return;
    }
    // Entries of dead keys can never be asked for again.
    if constexpr (kWeakKeys) std::erase_if(_pool(), [](const PoolObj& entry) { return entry.Id.Gone(); });
    _pool().push_back(PoolObj{Key(id), {}});
    _pool().back().List.Append(obj);
  }

  /// Removes every pool; the objects in them get no hook.
  static void ForceClearAll() { _pool().clear(); }

 private:
  static constexpr bool kWeakKeys = std::is_base_of_v<platform::Object, Q>;

  // The identity of a key: its address, or an engine object's id.
  class Key {
   public:
    explicit Key(const Q* key) {
      if constexpr (kWeakKeys)
        id_ = key ? static_cast<const platform::Object*>(key)->Id() : platform::ObjectId{};
      else
        id_ = key;
    }
    bool operator==(const Key&) const = default;
    bool Gone() const {
      if constexpr (kWeakKeys)
        return id_.index != 0 && !platform::Object::Resolve(id_);
      else
        return false;
    }

   private:
    std::conditional_t<kWeakKeys, platform::ObjectId, const Q*> id_;
  };

  struct PoolObj {
    Key Id;
    detail::PoolList<T> List;
  };

  // Looked up afresh after every onMissing call, which may add entries.
  static PoolObj* Find(const Q* id) {
    auto& pool = _pool();
    auto it = std::find_if(pool.begin(), pool.end(), [key = Key(id)](const PoolObj& e) { return e.Id == key; });
    return it == pool.end() ? nullptr : &*it;
  }

  static T* TakeFrom(const Q* id) {
    PoolObj* entry = Find(id);
    return entry ? entry->List.TakeFront() : nullptr;
  }

  static std::vector<PoolObj>& _pool() {
    static std::vector<PoolObj> pool;
    return pool;
  }
};

}  // namespace framework::utils
