// The rewarded-ad slots the game has, one per kind of reward, registered as data assets by name.
#pragma once

#include "engine/app/App.h"
#include "engine/scene/DataAsset.h"
#include "game/ads/RewardedAdSO.h"

namespace ReklamSlotlari {

/// Extra gold on the game-over screen.
inline constexpr const char* kEkstraAltin = "ekstraAltinReklamSO";
/// The timed coin multiplier.
inline constexpr const char* kCarpiAltin = "carpiAltinReklamSO";
/// Coins from the coin pop-up.
inline constexpr const char* kCoinPopup = "coinPopupReklamSO";
/// Skipping a daily mission.
inline constexpr const char* kGorevAtla = "gorevAtlaReklamSO";
/// Refilling the chest's keys.
inline constexpr const char* kChestKey = "chestKeyReklamSO";

inline constexpr const char* kHepsi[] = {kEkstraAltin, kCarpiAltin, kCoinPopup, kGorevAtla,
                                         kChestKey};

/// Registers every slot (before the scenes are built).
inline void Ekle(engine::DataAssetRegistry& assets) {
    for (const char* name : kHepsi) assets.Add<RewardedAdSO>(name);
}

/// The slot `name` of the current App, or nullptr.
inline RewardedAdSO* Bul(const char* name) {
    engine::App* app = engine::App::TryCurrent();
    auto* assets = app ? app->GetSystem<engine::DataAssetRegistry>() : nullptr;
    return assets ? dynamic_cast<RewardedAdSO*>(assets->Find(name)) : nullptr;
}

}  // namespace ReklamSlotlari
