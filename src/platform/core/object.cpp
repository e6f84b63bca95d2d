/*
 * Gives each object a slot in a shared table, reusing freed ones first.
 */
#include "platform/core/object.h"

namespace platform {

Object::Object() {
  auto& slots = detail::g_objectSlots;
  auto& free = detail::g_freeObjectSlots;
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = uint32_t(slots.size());
    slots.push_back({});
  }
  slots[index].object = this;
  id_ = {index, slots[index].generation};
}

Object::~Object() {
  auto& slot = detail::g_objectSlots[id_.index];
  slot.object = nullptr;
  // Makes old ids stale: after {3, 1} dies, slot 3 hands out {3, 2}.
  ++slot.generation;
  detail::g_freeObjectSlots.push_back(id_.index);
}

}  // namespace platform
