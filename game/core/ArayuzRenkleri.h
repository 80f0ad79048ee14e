// The interface's palette: the colours that the screens, the HUD, the effects and the
// galleries share, so that a change of look is made in one place. Themes bring their own sky
// and planets; these are the colours drawn over them.
#pragma once

#include "engine/math/Vector.h"

namespace ArayuzRenk {

/// Text and icons on dark panels.
inline constexpr engine::Color kInk = engine::Color::Hex(0xF4F1EA);
/// Secondary text on dark panels.
inline constexpr engine::Color kDim = engine::Color::Hex(0xDDE1FA);
/// Captions and hints, quieter than kDim.
inline constexpr engine::Color kMuted = engine::Color::Hex(0xA0A8D0);
/// Gold: coins, the record, progress fills, highlights.
inline constexpr engine::Color kWarm = engine::Color::Hex(0xFFD166);
/// Light cyan: the graze word and its spark.
inline constexpr engine::Color kCyan = engine::Color::Hex(0x9BE6FF);
/// Sky blue: the main pill buttons and accents.
inline constexpr engine::Color kSky = engine::Color::Hex(0x7FD3F7);
/// Red: notification dots and the death burst.
inline constexpr engine::Color kRed = engine::Color::Hex(0xFF4F6D);
inline constexpr engine::Color kPink = engine::Color::Hex(0xE0709A);
/// Deep rose: the icons on the white round buttons and on the gift's gold face, where the
/// lighter pink would not stand out.
inline constexpr engine::Color kRose = engine::Color::Hex(0xC2457A);
/// Violet: a second accent (the colour-mode button's moon, gallery buttons, trails); deep
/// enough to stand out on a white round button.
inline constexpr engine::Color kViolet = engine::Color::Hex(0x6F5CE8);
/// Cream: the warm white of glows and drops.
inline constexpr engine::Color kCream = engine::Color::Hex(0xFFF1D6);
/// A switch that is on.
inline constexpr engine::Color kGreen = engine::Color::Hex(0x2BB673);
/// A switch that is off.
inline constexpr engine::Color kTrackOff = engine::Color::Hex(0x5A6188);
/// Empty tracks of bars and dials.
inline constexpr engine::Color kTrack = engine::Color::Hex(0x3A4070);
/// Quiet buttons (the privacy page) and alternate rows.
inline constexpr engine::Color kIndigo = engine::Color::Hex(0x444B80);
/// Night blue: behind the interface and on light faces.
inline constexpr engine::Color kNavy = engine::Color::Hex(0x1B1F3B);
/// Panels and their rows.
inline constexpr engine::Color kPanel = engine::Color::Hex(0x262B52);
inline constexpr engine::Color kRow = engine::Color::Hex(0x323866);
/// The dimming behind a screen.
inline constexpr engine::Color kBackdrop = engine::Color::Hex(0x0B0D26, 0.78f);

}  // namespace ArayuzRenk
