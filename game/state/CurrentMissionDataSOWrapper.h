// The saved form of the current daily mission.
#pragma once

#include <cstdint>

#include "game/state/MissionAktiflikDurumu.h"

/// Built from no mission: ID 0, progress 0, MissionLock.
struct CurrentMissionDataSOWrapper {
    std::int32_t ID = 0;
    std::int32_t missionYapilanMiktar = 0;
    MissionAktiflikDurumu missionAktiflikDurumu = MissionAktiflikDurumu::MissionLock;

    bool operator==(const CurrentMissionDataSOWrapper&) const = default;
};
