// Process memory figures for summaries and benchmarks.
#pragma once

namespace engine {

/// Peak resident set size of this process in KiB (0 where the platform cannot tell).
long PeakRssKib();

}  // namespace engine
