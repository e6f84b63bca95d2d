// Identity of engine objects and weak references to them.
//
// Every engine object (game objects, components, and framework objects such as
// a signal bus) gets a generational id from one registry. A Ref<T> stores only
// that id, so once the object is gone the Ref resolves to nullptr instead of
// dangling: nothing outside the owner ever holds a raw pointer across frames.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

class Component;

struct ObjectId {
  uint32_t index = 0;       // 0 means "none"
  uint32_t generation = 0;  // bumped every time a slot is reused
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

  /// This object as a component, or nullptr when it is another kind of object.
  virtual Component* AsComponent() { return nullptr; }
  const Component* AsComponent() const { return const_cast<Object*>(this)->AsComponent(); }

  /// The live object with this id, or nullptr once it has been destroyed.
  static Object* Resolve(ObjectId id);

 private:
  ObjectId id_;
};

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Slot 0 is never handed out so that a zero id always means "none". Kept
// inline so that resolving a handle on a hot path is a couple of loads.
inline std::vector<ObjectSlot> g_objectSlots(1);
inline std::vector<uint32_t> g_freeObjectSlots;
}  // namespace detail

inline Object* Object::Resolve(ObjectId id) {
  const auto& slots = detail::g_objectSlots;
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const detail::ObjectSlot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

/// Weak, generation-checked reference: tests false once its object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The reference to the object with this id, which the caller knows to be
  /// a T (T may be only declared here).
  static Ref FromId(ObjectId id) {
    Ref ref;
    ref.id_ = id;
    return ref;
  }

  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

 private:
  ObjectId id_;
};

/// The Ref narrowed to a derived class, empty when the object is not one.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace platform
