// The daily missions screen: the current mission of the chain as one card (sentence, progress,
// claim), the heading with the mission's place in the chain, the chest-progress bar and the key
// row, and the completed panel with the all-done countdown while the chain waits.
#pragma once

#include <array>

#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/rewards/ChestManager.h"
#include "game/rewards/CountDownComponent.h"
#include "game/rewards/DailyMissionManagerSO.h"
#include "game/screens/ButonKod.h"
#include "game/screens/CanvasBackStackBase.h"

class DailyMissionsManager;

/// The card: follows one mission at a time as its listener.
class DailyMissionsItemKod : public engine::Component, public IMissionUpdateandCompleteEvent {
  public:
    engine::LocalizedTextBinder* missionText = nullptr;
    engine::Label* missionSinirText = nullptr;
    engine::Image* missionIlerlemeCubuguFill = nullptr;
    ButonKod* Btn_MisOdulTopla = nullptr;
    /// Skipping the mission for an advertisement: not offered once the mission is complete.
    engine::Node* gorevAtlaButon = nullptr;
    /// The reward's picture and amount on the card.
    engine::Image* odulCoinImage = nullptr;
    engine::Image* odulKeyImage = nullptr;
    engine::Label* odulText = nullptr;
    DailyMissionsManager* dailyMissionsManager = nullptr;
    MissionDataSO* misData = nullptr;
    bool MissionCompleteBool = false;

    void SetDailyMissionsDataItem(MissionDataSO* m);
    void MissionItemDataEsitle();
    void MissionComplete_OduluToplaBtn();
    void SonrakiMissionGecTween();

    void MissionUpdateEvent() override { MissionItemDataEsitle(); }
    void MissionCompleteEvent() override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ButonAktif(bool on);
    engine::Tween missionGecTween_;
    char sinir_[32] = {};
};

class DailyMissionsManager : public CanvasBackStackBaseWithFadeEffect,
                             public Kivra::Countdown::ICountDownUpdate {
  public:
    /// Bar fill per chain position (index −1 reads entry 0).
    static constexpr std::array<float, 7> misChestKeySlotFillMiktar = {
        0, 0.173f, 0.344f, 0.515f, 0.685f, 0.855f, 1.0f};

    DailyMissionManagerSO* dailyMissionManagerSO = nullptr;
    ChestData* chestData = nullptr;
    DailyMissionsItemKod* _currentDailyMissionItemKod = nullptr;
    engine::Node* kart = nullptr;
    ChestAcKeysKod* ChestAcKeysButon = nullptr;
    ButonKod* sandikAcButon = nullptr;
    engine::Node* misCompletedPanel = nullptr;
    engine::Label* misBasText = nullptr;
    engine::Image* MisChestIlerlemeCubugu = nullptr;
    Kivra::Countdown::CountDownComponent* CountDownSayac = nullptr;
    /// Played on every claim; may be null.
    std::function<void()> missionCompleteBurstEfekt;
    bool missionItemsOlusturulduMu = false;

    void DailyMissionCanvasAC_KAPAT(bool acilsinMi) { CanvasAC_KAPAT(acilsinMi); }
    /// The card's claim went through: pays `odenen`'s reward and moves the screen on.
    void CurrentMissionCompleted(const MissionDataSO& odenen);
    void MisBasTextGuncelle();
    void dMissionsItemInstantiate();
    void CurrentMisCompleteSonrakineGEC();
    void ChestKeySayisiniKontrolEt();
    void MisCompletedPanelAc();
    void MisCompletedPanelKapat();
    void MisCompleteChestKeyFILLKontrol();

    void CountDownUpdateKalanZaman(float) override {}
    void CountDownSureBitti() override;

    /// The skip-mission advertisement's reward: 0.5 s of game time later the chain skips the
    /// current mission (which completes and claims it). The wait belongs to this screen, so a
    /// screen released in between skips nothing.
    void ReklamIzleGoreviAtlaButon();

  protected:
    void CanvasAC() override;
    void CanvasKAPAT() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ChestAcKeysButonFONK();
    engine::Routine GoreviAtlaRoutine();
};
