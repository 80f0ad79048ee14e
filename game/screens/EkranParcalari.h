// The pieces the screens are made of, in the interface kit's look: sliced panels, icons,
// labels that follow the language, pill and round buttons, and a screen's canvas with its
// dimming backdrop and content group.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/screens/ButonKod.h"

namespace EkranParcalari {

// The screens' colours are the interface palette's, drawn as the dark mode shows them; the
// pieces below bind the palette's surface and ink colours to the colour-mode manager, so a
// screen built with them follows the mode (DarkMode::Palet binds a piece made otherwise).
inline constexpr engine::Color kBackdrop = ArayuzRenk::kBackdrop;
inline constexpr engine::Color kPanel = ArayuzRenk::kPanel;
inline constexpr engine::Color kRow = ArayuzRenk::kRow;
inline constexpr engine::Color kInk = ArayuzRenk::kInk;
inline constexpr engine::Color kDim = ArayuzRenk::kDim;
inline constexpr engine::Color kWarm = ArayuzRenk::kWarm;
inline constexpr engine::Color kPink = ArayuzRenk::kPink;
inline constexpr engine::Color kNavy = ArayuzRenk::kNavy;
inline constexpr engine::Color kSky = ArayuzRenk::kSky;
inline constexpr engine::Color kRose = ArayuzRenk::kRose;

/// An image of the interface atlas, nine-sliced when the sprite has borders.
engine::Image& Sliced(engine::Node& parent, const char* name, const engine::RectDef& def,
                      engine::Color color, const char* sprite);
/// A picture that keeps its aspect and lets touches through.
engine::Image& Icon(engine::Node& parent, const char* sprite, const engine::RectDef& def,
                    engine::Color color);
/// A gold icon on a panel: gold on the dark mode's panels, amber on the light mode's pale ones.
engine::Image& GoldIcon(engine::Node& parent, const char* sprite, const engine::RectDef& def);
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
