// The game's one point of contact with the rewarded-ads SDK: it starts the SDK, keeps a continue
// advertisement ready for the game-over flow and turns its reward into a continue, and loads and
// shows the rewarded-ad slots' advertisements. A per-scene singleton.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/services/RewardedAds.h"
#include "game/ads/RewardedAdSO.h"
#include "game/core/Singletons.h"

/// Main thread only; the continue advertisement's handlers run on the SDK's thread and only
/// hand their work to the main thread.
class AdMobManager : public Kivra::SingletonComponent<AdMobManager> {
  public:
    /// The continue advertisement's ad unit (a setting).
    std::string DevamEtRewardedID;
    /// The current continue advertisement; replaced on every request.
    std::shared_ptr<engine::RewardedAd> devamEtRewardedAd;

    /// A continue advertisement is loaded.
    bool _devamEtRewardedAdReklamVarMi() const;
    /// Shows the continue advertisement when it is loaded; otherwise nothing.
    void Show_DevamEtRewardedAd();
    /// Requests a continue advertisement unless one is loaded.
    void Iste_DevamEtRewardedAd();
    /// Destroys the current continue advertisement and loads a new one.
    void Request_DevamEtRewardedAd();

    /// Loads an advertisement for a slot: nothing while the slot loads; a held one is destroyed
    /// first.
    void Request_RewardedAd(RewardedAdSO& rAd);
    /// Shows the slot's advertisement when it is loaded; otherwise nothing.
    void Show_RewardedAd(RewardedAdSO& rAd);

    /// Continue-ad loads started by this manager (tests and reports).
    int devamEtYuklemeSayisi() const { return devamEtYuklemeSayisi_; }
    /// The continue advertisement for the state dump: "none" (not requested yet), "waiting"
    /// (loading, or a load that did not fill), "loaded" or "shown" (on screen until closed).
    const char* devamEtDurumu() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine ReklamlariTopluYukle();
    void DestroyDevamEt();

    engine::RewardedAd::HandlerId earnedId_ = 0;
    engine::RewardedAd::HandlerId closedId_ = 0;
    // Made once and handed to the dispatcher on every reward.
    std::function<void()> devamEtOdulAction_;
    std::function<void()> devamEtKapandiAction_;
    int devamEtYuklemeSayisi_ = 0;
    // The continue advertisement was shown and its reward not yet paid: a reward pays once.
    bool devamEtOdulBekleniyor_ = false;
    // Shown and not yet closed.
    bool devamEtGosteriliyor_ = false;
};
