#include "engine/app/Memory.h"

#include <sys/resource.h>

namespace engine {

long PeakRssKib() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;  // Linux reports KiB
}

}  // namespace engine
