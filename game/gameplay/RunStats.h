// Counters of what happened in this process's runs, for the command line's summary.
#pragma once

#include <cstdint>

struct RunStats {
    std::int64_t runs = 0;
    std::int64_t jumps = 0;
    std::int64_t landings = 0;
    std::int64_t deaths = 0;
    std::int64_t bestScore = 0;

    static RunStats& Get() {
        static RunStats stats;
        return stats;
    }
};
