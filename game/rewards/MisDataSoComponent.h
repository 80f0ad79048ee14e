// Where gameplay reports mission progress: coins, points, landings, great shots, combos,
// doubles and grazes each raise their own mission of the chain, which counts only while it is
// the current, active one.
#pragma once

#include "engine/scene/Component.h"

class MissionDataSO;

class MisDataSoComponent : public engine::Component {
  public:
    /// This component's own mission (the graze detector's); may be null.
    MissionDataSO* missionDataSO = nullptr;
    /// Set in the layout; not read.
    bool hariciMissionDataScript = false;

    /// Adds `eklenecek` to the component's own mission.
    void MissionRaise(int eklenecek);
    /// Adds `eklenecek` to `m` if it is active; a null mission is ignored.
    void MissionRaise(int eklenecek, MissionDataSO* m);
    /// Adds 1 to `m` if it is active and `kacKombo` is its combo length (`eklenecek` unused).
    void MissionRaise(int eklenecek, int kacKombo, MissionDataSO* m);
};
