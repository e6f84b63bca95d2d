#include "platform/base/heap.h"

#include <cstdlib>  // defines __GLIBC__ with glibc
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <vector>
#endif

namespace platform {

#if defined(__GLIBC__)

namespace {
// glibc's default threshold, made fixed: blocks from 128 KiB on are mapped
// on their own and unmapped when freed. (A lower one would map the driver's
// per-frame 64 KiB command blocks anew every frame, at a cost in page
// faults.)
constexpr int kMapThresholdBytes = 128 * 1024;
// glibc's default too.
constexpr int kTrimThresholdBytes = 128 * 1024;

// One arena for all threads. By default each thread that allocates gets an
// arena of its own (up to eight per core), and the start-up's and the sprite
// painters' threads, which allocate only briefly, kept one to two megabytes
// of freed pages resident in theirs beside the main heap; a second arena
// shared by them still held some half a megabyte that the main heap reuses.
// They allocate little and seldom at once with the main thread, so sharing
// its lock costs the start-up nothing measurable.
constexpr int kArenas = 1;

// During the start-up the driver's first program builds allocate and free
// some hundred blocks of 144 KiB one after another: above the threshold each
// would be mapped, faulted in and unmapped, some milliseconds of the way to
// the first frame. And the free pages at the top of the heap are kept for
// the next blocks (PrefaultHeap's among them), not handed back.
constexpr int kStartUpMapThresholdBytes = 256 * 1024;
constexpr int kStartUpTrimThresholdBytes = 64 * 1024 * 1024;
// PrefaultHeap's blocks: below the mapping threshold, so each comes from the
// heap; above the sizes kept in per-size lists, so each goes back to the top
// of the heap when freed.
constexpr std::size_t kPrefaultBlockBytes = kStartUpMapThresholdBytes - 4096;
constexpr std::size_t kPageBytes = 4096;

std::atomic<bool> startingUp{false};
}  // namespace

void ConfigureHeapForStartUp() {
  mallopt(M_ARENA_MAX, kArenas);
  mallopt(M_MMAP_THRESHOLD, kStartUpMapThresholdBytes);
  mallopt(M_TRIM_THRESHOLD, kStartUpTrimThresholdBytes);
  startingUp.store(true, std::memory_order_relaxed);
}

void PrefaultHeap(std::size_t bytes) {
  std::vector<void*> blocks;
  blocks.reserve(bytes / kPrefaultBlockBytes + 1);
  for (std::size_t done = 0; done < bytes; done += kPrefaultBlockBytes) {
    void* block = std::malloc(kPrefaultBlockBytes);
    if (!block) break;
    blocks.push_back(block);
    const auto from = (reinterpret_cast<std::uintptr_t>(block) + kPageBytes - 1) & ~(kPageBytes - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(block) + kPrefaultBlockBytes) & ~(kPageBytes - 1);
#ifdef MADV_POPULATE_WRITE
    // The kernel faults the pages in without a trap for each.
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0) continue;
#endif
    for (std::uintptr_t page = from; page < to; page += kPageBytes) *reinterpret_cast<volatile char*>(page) = 0;
  }
  // Newest first: each goes back into the top of the heap.
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
}

void ConfigureHeapForLongRun() {
  mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
  mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
  startingUp.store(false, std::memory_order_relaxed);
}

void ReturnFreedHeapPages() {
  if (!startingUp.load(std::memory_order_relaxed)) malloc_trim(0);
}

#else

void ConfigureHeapForStartUp() {}
void PrefaultHeap(std::size_t) {}
void ConfigureHeapForLongRun() {}
void ReturnFreedHeapPages() {}

#endif

}  // namespace platform
