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
// faults.) Not during the start-up: the driver's first program builds
// allocate and free some hundred blocks of 144 KiB one after another, each
// then mapped, faulted in and unmapped, some milliseconds of the way to the
// first frame, where the moving threshold takes them from the heap.
constexpr int kMapThresholdBytes = 128 * 1024;
// glibc's default too; the moving mapping threshold raises this one along
// with it (to twice its own), and the long run keeps the default.
constexpr int kTrimThresholdBytes = 128 * 1024;

// One arena for all threads. By default each thread that allocates gets an
// arena of its own (up to eight per core), and the start-up's and the sprite
// painters' threads, which allocate only briefly, kept one to two megabytes
// of freed pages resident in theirs beside the main heap; a second arena
// shared by them still held some half a megabyte that the main heap reuses.
// They allocate little and seldom at once with the main thread, so sharing
// its lock costs the start-up nothing measurable.
constexpr int kArenas = 1;
}  // namespace

void ConfigureHeapForStartUp() { mallopt(M_ARENA_MAX, kArenas); }

void ConfigureHeapForLongRun() {
  mallopt(M_MMAP_THRESHOLD, kMapThresholdBytes);
  mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes);
}

void ReturnFreedHeapPages() { malloc_trim(0); }

#else

void ConfigureHeapForStartUp() {}
void ConfigureHeapForLongRun() {}
void ReturnFreedHeapPages() {}

#endif

}  // namespace platform
