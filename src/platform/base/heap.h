// How the process's allocator hands memory back to the system. With the C
// library's defaults, a freed block larger than the mapping threshold raises
// that threshold to its own size, so that later blocks up to that size
// (textures painted, mipmaps halved, files parsed) come from the main heap,
// where freed memory stays resident; and every thread that allocates gets a
// heap of its own. A game runs for hours with one working set: large blocks
// are kept out of the heap, the threads share few heaps, and what a scene
// change frees is handed back. Its start-up is the exception: the driver
// builds its first programs then, in large blocks each freed soon after,
// which the defaults take from the heap again and again.
#pragma once

#include <cstddef>

namespace platform {

/// Sets the allocator up for the start-up; call once at start, before other
/// threads are started. Does nothing where the allocator is not glibc's.
void ConfigureHeapForStartUp();

/// Makes the top of the heap `bytes` larger and resident, and leaves it
/// free: the blocks the start-up allocates next on any thread come from
/// pages already faulted in. For a thread that would otherwise wait.
void PrefaultHeap(std::size_t bytes);

/// Sets the allocator up for the long run that follows the start-up; call
/// once the first scene after it has been drawn.
void ConfigureHeapForLongRun();

/// Hands the free pages of the heap back to the system (after a scene is
/// replaced, when the old scene and the loading's scratch have been freed);
/// not during the start-up, whose free pages the next blocks take.
void ReturnFreedHeapPages();

}  // namespace platform
