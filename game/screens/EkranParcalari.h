// The pieces the screens are made of, in the interface kit's look: sliced panels, icons,
// labels that follow the language, pill and round buttons, and a screen's canvas with its
// dimming backdrop and content group.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/ButonKod.h"

namespace EkranParcalari {

inline constexpr engine::Color kBackdrop = engine::Color::Hex(0x0B0D26, 0.78f);
inline constexpr engine::Color kPanel = engine::Color::Hex(0x262B52);
inline constexpr engine::Color kRow = engine::Color::Hex(0x323866);
inline constexpr engine::Color kInk = engine::Color::Hex(0xF4F1EA);
inline constexpr engine::Color kDim = engine::Color::Hex(0xDDE1FA);
inline constexpr engine::Color kWarm = engine::Color::Hex(0xFFD166);
inline constexpr engine::Color kPink = engine::Color::Hex(0xE0709A);
inline constexpr engine::Color kNavy = engine::Color::Hex(0x1B1F3B);
inline constexpr engine::Color kSky = engine::Color::Hex(0x7FD3F7);

/// An image of the interface atlas, nine-sliced when the sprite has borders.
engine::Image& Sliced(engine::Node& parent, const char* name, const engine::RectDef& def,
                      engine::Color color, const char* sprite);
/// A picture that keeps its aspect and lets touches through.
engine::Image& Icon(engine::Node& parent, const char* sprite, const engine::RectDef& def,
                    engine::Color color);
/// A label showing the entry `key` of "StringLangTable" in the selected language, shrinking to
/// fit; it follows every language change.
engine::Label& Localized(engine::Node& parent, const char* name, const engine::RectDef& def,
                         const char* key, int size, engine::Color color);
/// A round button with an icon.
ButonKod& RoundButton(engine::Node& parent, const char* name, const engine::RectDef& def,
                      const char* icon, engine::Color iconColor,
                      engine::Color face = engine::Color::White());
/// A pill button with a localized caption (and an icon at its left when given).
ButonKod& PillButton(engine::Node& parent, const char* name, const engine::RectDef& def,
                     engine::Color face, const char* key, const char* icon = nullptr,
                     engine::Color ink = kNavy);

/// What ScreenCanvas makes: the canvas root (with the backdrop image the opening fades in
/// first) and the content group inside the safe area.
struct EkranKabugu {
    engine::Node* canvas = nullptr;
    engine::Node* icerik = nullptr;
};
/// A hidden screen canvas named `name` at `sortOrder`.
EkranKabugu ScreenCanvas(engine::Scene& scene, const char* name, int sortOrder);
/// Hides a built screen's canvas and hit tester (it opens through the screen stack).
void HideScreen(engine::Node& canvas);

}  // namespace EkranParcalari
