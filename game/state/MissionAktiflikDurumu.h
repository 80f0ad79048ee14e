// The states of a daily mission, as the save file stores them.
#pragma once

#include <cstdint>

/// 0..3 in the save file. MissionLock appears only in the saved form: no current mission.
enum class MissionAktiflikDurumu : std::int32_t {
    MissionPasif = 0,
    MissionAktif = 1,
    MissionComplete = 2,
    MissionLock = 3
};
