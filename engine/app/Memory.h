// Process memory figures for summaries and benchmarks.
#pragma once

namespace engine {

/// Peak resident set size of this process in KiB (0 where the platform cannot tell).
long PeakRssKib();

/// Call once at start, before any thread: blocks of 128 KiB and more (pixel buffers, rasters,
/// fonts) are mapped on their own and go back to the system when freed. The C library would
/// otherwise raise that size to the largest block freed so far, after which a freed raster stays
/// resident in the heap for the rest of the run. Does nothing where the library has no such knob.
void KeepLargeBlocksMapped();

}  // namespace engine
