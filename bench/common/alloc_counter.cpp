/*
 * Replaces the global operator new and delete with versions over malloc and free that keep two
 * atomic totals: a count of calls that never falls, and live bytes, which releases bring down
 * again.
 */
#include "common/alloc_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
std::atomic<long long> g_liveBytes{0};

void Release(void* p) noexcept {
  if (!p) return;
  // Must come before the free, while the block's size can still be asked; operator new added this
  // same usable size, not the requested one, so the two cancel.
  g_liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

long long bench::Allocations() { return g_allocations.load(std::memory_order_relaxed); }
long long bench::LiveBytes() { return g_liveBytes.load(std::memory_order_relaxed); }

// A matched pair over malloc and free; GCC pairs the inlined deletes with the
// standard operators and warns regardless.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // A request for 0 bytes becomes 1, since malloc(0) may return null, which here means bad_alloc.
  if (void* p = std::malloc(size ? size : 1)) {
    g_liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
// The size passed in is ignored, as Release asks malloc for it.
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
