// The saved form of one running countdown: its id and its end time as text.
#pragma once

#include <cstdint>
#include <string>

struct CountDownSOWrapper {
    std::int32_t Id = 0;
    std::string endTimeString;

    bool operator==(const CountDownSOWrapper&) const = default;
};
