// The shop screen's template and the power-up list's, the shop rule's links (closing the shop,
// the coin popup, finding cells, storing a purchase), and the buttons that open them.
#pragma once

#include "engine/app/App.h"

namespace yorunge {

/// Registers "ShopCanvas" and "PowerShopCanvas" (after the screens' frames, which they
/// replace) and sets the shop rule's links for this App.
void RegisterShopScreens(engine::App& app);

/// Where the shop asks for coins when they are short: the coin popup over the shop.
void CoinPopupAc();

}  // namespace yorunge
