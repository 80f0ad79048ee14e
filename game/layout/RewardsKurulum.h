// Wires the rewards subsystem into the game: its data assets (countdowns, the mission chain,
// the chest, the missions marker event), the network clock's settings, the record copies and
// the places where play raises mission progress.
#pragma once

#include "engine/app/App.h"
#include "engine/scene/DataAsset.h"

class AtisController;
class IskaCarpismaKod;
class SOManager;
namespace engine {
class Node;
}

namespace yorunge {

/// Adds the rewards' data assets to `assets` (before LoadAll), configures the network clock
/// from the build settings and sets the game manager's links (network-time start, coin and
/// score missions).
void AddRewardsAssets(engine::DataAssetRegistry& assets);
/// After LoadAll: binds the chain to its countdown and marker event.
void BindRewardsAssets(engine::DataAssetRegistry& assets);
/// Gives the record copier the countdowns, the chain and the chest.
void WireRewardsRecord(SOManager& so);
/// Gives the shot scorer and the graze detector their missions.
void WireMissionSources(engine::Node& player, AtisController& atis, IskaCarpismaKod& graze);

}  // namespace yorunge
