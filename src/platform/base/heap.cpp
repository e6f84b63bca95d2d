#include "platform/base/heap.h"

#include <cstdlib>  // defines __GLIBC__ with glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

#if defined(__GLIBC__)

namespace {
// glibc's default threshold, made fixed: blocks from 128 KiB on are mapped
// on their own and unmapped when freed. (A lower one would map the driver's
// per-frame 64 KiB command blocks anew every frame, at a cost in page
// faults.)
constexpr int kMapThresholdBytes = 128 * 1024;

// The main thread's arena and one that the other threads share. By default
// each thread that allocates gets an arena of its own (up to eight per
// core), and the start-up's and the sprite painters' threads, which
// allocate only briefly, kept one to two megabytes of freed pages resident
// in theirs beside the main heap.
constexpr int kArenas = 2;
}  // namespace

void ConfigureHeapForLongRun() {
  mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
  mallopt(M_ARENA_MAX, kArenas);
}

void ReturnFreedHeapPages() { malloc_trim(0); }

#else

void ConfigureHeapForLongRun() {}
void ReturnFreedHeapPages() {}

#endif

}  // namespace platform
