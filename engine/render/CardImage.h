// A picture composed off screen from SVG files, rounded panels and lines of text, encoded as
// PNG: the score card a player shares. Drawn on the CPU with SDL's surfaces, so it needs no
// window and looks the same headless, in a window and in the browser.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// One layer of a card, drawn in the order given.
struct CardLayer {
    enum class Kind { Picture, Panel, Text } kind = Kind::Picture;
    /// Picture and Panel: the rectangle in card pixels (origin top-left). Text: `at.y` is the
    /// line's top, `at.x` + `at.width` / 2 its centre, `at.width` the widest it may be (a
    /// longer line is set smaller) and `at.height` its pixel size.
    PixelRect at;
    /// Picture: an SVG file, rastered at the rectangle's size; with `cover` it fills the
    /// rectangle keeping its aspect (cropped), else it fits inside it.
    std::filesystem::path svg;
    bool cover = false;
    /// Picture: against the rectangle's top instead of its middle (a planet the character
    /// stands on, whatever its picture's aspect).
    bool alignTop = false;
    /// Panel: its fill and corner radius; Text: its ink. Pictures take only its alpha.
    Color color = Color::White();
    int radius = 0;
    /// Text: UTF-8, in the font at `font`.
    std::string text;
    std::filesystem::path font;
};

struct CardImageDef {
    PixelSize size{1080, 1350};
    /// Filled behind everything, top to bottom.
    Color top = Color::White(), bottom = Color::White();
    std::vector<CardLayer> layers;
};

/// The card as PNG bytes; empty (and `error` set) when a picture, a font or the encoding
/// failed. Main thread only (SDL_ttf).
std::string CardImagePng(const CardImageDef& def, std::string* error = nullptr);

}  // namespace engine
