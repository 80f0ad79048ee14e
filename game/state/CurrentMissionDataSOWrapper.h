// The saved form of the current daily mission, and the mission states.
#pragma once

#include <cstdint>

/// 0..3 in the save file. MissionLock appears only in the saved form: no current mission.
enum class MissionAktiflikDurumu : std::int32_t {
    MissionPasif = 0,
    MissionAktif = 1,
    MissionComplete = 2,
    MissionLock = 3
};

/// Built from no mission: ID 0, progress 0, MissionLock.
struct CurrentMissionDataSOWrapper {
    std::int32_t ID = 0;
    std::int32_t missionYapilanMiktar = 0;
    MissionAktiflikDurumu missionAktiflikDurumu = MissionAktiflikDurumu::MissionLock;

    bool operator==(const CurrentMissionDataSOWrapper&) const = default;
};
