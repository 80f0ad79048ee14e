#include "engine/app/Memory.h"

#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

long PeakRssKib() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // Linux reports KiB
}

void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    // Setting the threshold, even to its default, turns off its rise.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace engine
