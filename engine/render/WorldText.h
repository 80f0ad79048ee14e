// A line (or lines) of text placed in the world, rendered with SDL_ttf once per change and
// kept as a texture until the text, font or wrap width changes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };

/// Centred on its node by default. Height of one line is fontSize / 100 world units times the
/// node's scale; the raster follows the screen's pixel density so glyphs stay sharp.
class WorldText : public Renderer {
  public:
    ~WorldText() override;

    const std::string& text() const { return text_; }
    /// UTF-8; setting the same string again costs nothing. A text made only of the glyph
    /// set's characters is laid out from the shared strip: no raster, no texture, no
    /// allocation beyond the text's own capacity.
    void SetText(std::string_view text);
    /// ASCII characters this text is often made of (a score's "0123456789"), rasterised once
    /// into a strip that every text of the same font, size and outline shares.
    void SetGlyphSet(std::string chars);
    const std::string& glyphSet() const { return glyphSet_; }
    /// True when the current text is drawn from the glyph strip.
    bool drawnFromGlyphs() const { return strip_ != nullptr; }
    /// Font file; the default has the Turkish letters.
    const std::string& fontPath() const { return font_.path; }
    void SetFontPath(std::string path);
    /// Nominal size in source pixels (100 per world unit).
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    Color color() const { return color_; }
    /// Tints the cached raster; never re-renders.
    void SetColor(Color c) { color_ = c; }
    TextAlign alignment() const { return align_; }
    void SetAlignment(TextAlign a) {
        if (a != align_) dirty_ = true;
        align_ = a;
    }

    /// A ring of `color` drawn behind the glyphs, `width` source pixels wide (0: none), so that
    /// the text reads on light and dark backgrounds alike. Its alpha follows the text's.
    void SetOutline(Color color, float width);
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }

    /// Size in world units before the node's scale; renders the text when it changed.
    Vec2 size();
    /// How many times the text was rasterised (for tests of the cache).
    int renderCount() const { return renders_; }

    void Draw(DrawList& list) override;

  private:
    void Refresh();
    void ReleaseTexture();
    bool OnlyGlyphs(std::string_view text) const;
    /// Size of the current text laid out from the strip.
    void LayoutGlyphs();
    void DrawGlyphs(DrawList& list, const Affine2D& m, float x);
    std::string text_;
    std::string glyphSet_;
    const GlyphStrip* strip_ = nullptr;
    float stripToWorld_ = 0;
    FontDef font_;
    int fontSize_ = 48;
    Color color_ = Color::White();
    TextAlign align_ = TextAlign::Center;
    TextureId texture_;
    TextureId outlineTexture_;
    RenderDevice* device_ = nullptr;
    Vec2 size_;
    Vec2 outlineSize_;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0;
    bool dirty_ = true;
    std::uint32_t generation_ = 0;  // the render system's text generation of the raster
    int renders_ = 0;
};

}  // namespace engine
