// The amounts of coins the game pays for a reason the record knows of.
#pragma once

/// Coins paid by a rewarded advertisement for gold (the game-over flow's extra gold and the
/// coin pop-up's).
inline constexpr int kReklamAltinOdulu = 25;
