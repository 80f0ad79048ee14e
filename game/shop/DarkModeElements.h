// The components that put the colour mode on screen elements: an image, a text, and two that
// run editor-bound actions (a background picture re-read, anything else). Each one registers
// with the colour-mode manager while it is enabled and is told the mode at once, so an element
// shown later never flashes the other mode's colours.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/shop/DarkLightModeManager.h"

/// Registration shared by the four element components.
class DarkModeElement : public engine::Component, public IDarkLightMode {
  public:
    DarkLightModeType darkLightModeType = DarkLightModeType::UI;
    /// How far the colour is drawn from the role's colour toward the opposite role's (0: the
    /// role's own colour): rows, secondary text and tracks are shades between the two surfaces
    /// and stay so in both modes. Used by the UI and ReserveUI roles only.
    float tonKarisimi = 0;
    /// An accent's own pair of colours (light mode, dark mode) in place of the role's: gold
    /// text is a deeper amber on light surfaces. Empty: the role's colour.
    std::optional<std::pair<engine::Color, engine::Color>> ozelCift;
    /// Keep the target's own alpha (a faint icon or a tinted glass) instead of the role's.
    bool alfaKoru = false;

    void OnNotify(bool isDarkMode) override { GETDarkLightModeColor(isDarkMode); }
    using IDarkLightMode::OnNotify;
    /// The colour this element's role and shade take in the current mode (white without a
    /// manager).
    engine::Color RenkSimdi() const;
    /// Applies the current mode again (after a theme change, for the theme-text role).
    void RefreshDarkMode();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Recolours a UI image with its role's colour, alpha included.
class UIDarkModeItem : public DarkModeElement {
  public:
    engine::Image* image = nullptr;
    void GETDarkLightModeColor(bool& isDarkMode) override;
};

/// Recolours a text's red, green and blue with its role's colour, keeping the text's alpha.
class UIDarkModeText : public DarkModeElement {
  public:
    engine::Label* textLabel = nullptr;
    void GETDarkLightModeColor(bool& isDarkMode) override;
};

/// Runs its event on every mode it is told (re-reading a picture whose dark variant the theme
/// picks by the same flag).
class UIDarkModeSprite : public DarkModeElement {
  public:
    engine::Event<> getSetSpriteEvent;
    /// Kept for the editor's layout; nothing reads it.
    engine::SpriteRenderer* sprite = nullptr;
    void GETDarkLightModeColor(bool& isDarkMode) override;
};

/// Runs its event on every mode it is told.
class DarkModeEvent : public DarkModeElement {
  public:
    engine::Event<> changeDarkModeRunEvent;
    void GETDarkLightModeColor(bool& isDarkMode) override;
};

namespace DarkMode {
/// Puts a UIDarkModeItem on the image's node, told the mode at once when it is enabled.
UIDarkModeItem& Bagla(engine::Image& image, DarkLightModeType type, float tonKarisimi = 0);
/// Puts a UIDarkModeText on the label's node.
UIDarkModeText& Bagla(engine::Label& label, DarkLightModeType type, float tonKarisimi = 0);
/// Runs `action` on every mode the node is told, while the node is enabled.
DarkModeEvent& Olay(engine::Node& node, std::function<void()> action);

/// The role and shade a colour of the interface palette takes in the two modes: panels and
/// their rows, tracks and quiet buttons are surfaces; ink, dim and muted text are the ink on
/// them. The accents (gold, sky, pink, navy ink on bright buttons, ...) read on both and have
/// none. The palette's colours are the dark mode's look.
struct PaletRolu {
    DarkLightModeType tur = DarkLightModeType::UI;
    float ton = 0;
};
std::optional<PaletRolu> PaletRoluBul(engine::Color paletteColour);
/// Binds the image or text to its palette colour's role, if that colour has one (alpha aside;
/// a see-through colour keeps its alpha). Returns whether it did.
bool Palet(engine::Image& image);
bool Palet(engine::Label& label);
/// Binds an accent to its own colours in the two modes (the target keeps its alpha).
UIDarkModeItem& Cift(engine::Image& image, engine::Color light, engine::Color dark);
UIDarkModeText& Cift(engine::Label& label, engine::Color light, engine::Color dark);
/// Gold on a light surface: the amber that gold accents on panels take in light mode, dark
/// enough for text on the pale panels and rows.
inline constexpr engine::Color kAmber = engine::Color::Hex(0x8F5A00);
/// Sky blue on a light surface: the headings that are sky blue on dark panels.
inline constexpr engine::Color kSkyInk = engine::Color::Hex(0x1F6F9A);
/// The colour that `paletteColour` shows as in the current mode (itself when it has no role).
engine::Color PaletRengi(engine::Color paletteColour);
/// Shows the palette-bound label in `vurgu` (a highlight that reads in both modes) while it is
/// set, and in its mode colour again once it is not.
void Vurgula(engine::Label& label, std::optional<engine::Color> vurgu);
/// Text over the play field in the selected theme's text colour, redrawn on a theme change too.
UIDarkModeText& TemaYazisi(engine::Label& label);
}  // namespace DarkMode
