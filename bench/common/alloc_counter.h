// Counts heap allocations, for the benchmarks' "allocations per frame"
// figures: linking this replaces the global allocator with a counting one.
#pragma once

namespace bench {

/// Allocations made so far by the process.
long long Allocations();

}  // namespace bench
