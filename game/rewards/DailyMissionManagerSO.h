// The daily-mission chain: moves from mission to mission, waits on the all-done countdown and
// starts over.
#pragma once

#include <memory>
#include <vector>

#include "game/core/Collections.h"
#include "game/core/DataAssetBases.h"
#include "game/core/GameEvent.h"
#include "game/rewards/CountDownSO.h"
#include "game/rewards/MissionDataSO.h"
#include "game/state/SOManager.h"

/// The chain (designer file assets/data/DailyMissionManagerSO.json). Its current index is the
/// current mission, -1 while the chain waits for the all-done countdown. Main thread only.
class DailyMissionManagerSO : public DataAssetDefaultMethod,
                              public Kivra::Countdown::ICountDownUpdate,
                              public ISODailyMissionManager {
  public:
    static inline DailyMissionManagerSO* instance = nullptr;

    DailyMissionManagerSO() : DataAssetDefaultMethod("DailyMissionManagerSO") {}
    ~DailyMissionManagerSO() override;

    bool HasDesignerFile() const override { return true; }
    void LoadDesignerValues(const engine::JsonFields& fields) override;

    /// The all-done countdown (its id is in the designer file) and the marker event; both
    /// may be missing.
    void Bind(Kivra::Countdown::CountDownManagerSO* registry, Kivra::GameEventBool* bildirim);

    Kivra::Countdown::CountDownSO* countDownSOType = nullptr;
    Kivra::GameEventBool* missionBildirimEvent = nullptr;
    CustomArray<MissionDataSO*> missionDataSOList;

    bool isSureDevamEdiyorMu() const;
    int CurrentMisIndexNo() const { return missionDataSOList.CurrentItemIndex(); }
    int MissionDataSOListLength() const { return missionDataSOList.Length(); }
    /// The current mission; with none current and no wait running, mission 0 first becomes
    /// current. nullptr while the chain waits.
    MissionDataSO* GetCurrentMisData();
    /// The first mission of kind `tur`, or nullptr.
    MissionDataSO* MissionByTur(MissionTuru tur) const;

    CurrentMissionDataSOWrapper SaveMissionData() override;
    void SO_Awake(const GameData& gData) override;
    void AAAMissionKurulum(MissionAktiflikDurumu durum,
                           const CurrentMissionDataSOWrapper* kayit = nullptr);
    void CountDownUpdateKalanZaman(float) override {}
    /// The all-done wait has ended: the chain starts again at mission 0.
    void CountDownSureBitti() override;
    /// Skip (the reward of the skip-mission advertisement): completes and claims the current
    /// mission. Nothing while the chain waits.
    void GoreviAtlaButonFonksiyon();
    /// Claim: from a complete mission to the next one (or to the all-done wait after the
    /// last); the claimed mission's listener is told last.
    void CurrentMissionCompleteNextMissionGec();
    void DailyMissionBildirimDegisimKontrol();
    void SO_ResetDefaultValues() override;

  private:
    void SonrakiMissionDataCreate();
    void MissionDataCreate(int index);
    void MissionCompletedHEPSIBittiCountdownBaslat();
    void FollowCountdown();

    std::vector<std::unique_ptr<MissionDataSO>> owned_;
    std::int32_t countDownId_ = 0;
    Kivra::Countdown::CountDownManagerSO* registry_ = nullptr;
};
