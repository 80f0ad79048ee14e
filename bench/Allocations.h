// Heap allocation counting for benchmarks: the benchmark binary replaces the global operator
// new, so a benchmark can show that a path allocates nothing.
#pragma once

#include <cstdint>

namespace bench {

/// Global operator new calls since the process started (all threads).
std::uint64_t AllocationCount();

}  // namespace bench
