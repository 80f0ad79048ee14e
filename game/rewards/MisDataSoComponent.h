// Where gameplay reports mission progress. The daily-mission chain is not built yet, so the
// reports go nowhere; callers already make them at the right moments.
#pragma once

class MissionDataSO;

class MisDataSoComponent {
  public:
    /// Adds `amount` to the component's own mission.
    void MissionRaise(int amount) { (void)amount; }
    /// Adds `amount` to `mission` if it is active.
    void MissionRaise(int amount, MissionDataSO* mission) { (void)amount, (void)mission; }
    /// Adds 1 to `mission` if it is active and `kacKombo` is its required combo length.
    void MissionRaise(int amount, int kacKombo, MissionDataSO* mission) {
        (void)amount, (void)kacKombo, (void)mission;
    }
};
