// Counts heap allocations, for the benchmarks' "allocations per frame"
// figures: linking this replaces the global allocator with a counting one.
#pragma once

namespace bench {

/// Allocations made so far by the process through operator new.
long long Allocations();
/// Bytes live now that came from operator new (the program's own heap, as
/// opposed to what the C libraries and the GL driver take through malloc).
long long LiveBytes();

}  // namespace bench
