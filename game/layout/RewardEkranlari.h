// The rewards' screens (daily missions, chest, gift) as on-demand templates, and the menu's
// gift button with its timer.
#pragma once

#include "engine/app/App.h"
#include "game/screens/ButonKod.h"

namespace yorunge {

/// The id of the gift's countdown in assets/data/CountDownManagerSO.json.
inline constexpr int kHediyeCountdownId = 1002;

/// Registers the three screens' templates under their addresses (after the screens' frames,
/// which they replace).
void RegisterRewardScreens(engine::App& app);
/// Makes the menu's gift button start the gift's timer and open the gift, pulse while the gift
/// waits and show the time left while it does not.
void WireGiftButton(ButonKod& button);

}  // namespace yorunge
