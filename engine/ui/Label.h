// UI text: rendered with SDL_ttf once per change of text, size or wrap width, kept as a
// texture, tinted by its colour, aligned in its rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };
enum class TextOverflow : std::uint8_t {
    /// Drawn whole, even past the rectangle.
    Overflow,
    /// Cut at the rectangle's edges.
    Clip,
    /// The font shrinks (down to minFontSize) until the text fits the rectangle.
    ShrinkToFit,
};

/// Not a raycast target by default, so scores and captions never swallow taps. The raster
/// follows the canvas scale so glyphs stay sharp on every screen.
class Label : public Graphic {
  public:
    Label() : Graphic(false) {}
    ~Label() override;

    const std::string& text() const { return text_; }
    /// UTF-8. The label's own buffer is reused, so changing digits allocates no new string;
    /// setting the same text again costs nothing.
    void SetText(std::string_view text);
    /// Writes a decimal integer into the label's buffer.
    void SetNumber(long long value);
    /// ASCII characters this label's text is often made of (a counter's "0123456789"),
    /// rasterised once into a strip that every text of the same font, size and outline shares.
    /// A one-line text made only of them is laid out glyph by glyph from the strip, so a
    /// change of number makes no raster and no texture (one that must shrink to fit is laid
    /// out from a strip of its shrunk size); any other text is rasterised whole as usual.
    void SetGlyphSet(std::string chars);
    const std::string& glyphSet() const { return glyphSet_; }
    /// True when the current text is drawn from the glyph strip.
    bool drawnFromGlyphs() const { return strip_ != nullptr; }
    /// Canvas units (one line's nominal height).
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    /// The smallest size ShrinkToFit may use.
    int minFontSize() const { return minFontSize_; }
    void SetMinFontSize(int size);
    const std::string& fontPath() const { return font_.path; }
    void SetFontPath(std::string path);
    HorizontalAlign horizontalAlign() const { return hAlign_; }
    void SetHorizontalAlign(HorizontalAlign a);
    VerticalAlign verticalAlign() const { return vAlign_; }
    void SetVerticalAlign(VerticalAlign a) { vAlign_ = a; }
    /// Breaks lines at the rectangle's width.
    bool wraps() const { return wrap_; }
    void SetWraps(bool on);
    TextOverflow overflow() const { return overflow_; }
    void SetOverflow(TextOverflow o);

    /// A ring of `color` drawn behind the glyphs, `width` canvas units wide (0: none), so that
    /// the text reads on light and dark backgrounds alike. Its alpha follows the label's.
    void SetOutline(Color color, float width);
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }

    /// Size of the drawn text in canvas units, as of the last raster.
    Vec2 textSize() const { return size_; }
    /// The font size of the last raster in canvas units (smaller than fontSize when shrunk).
    int renderedFontSize() const { return renderedSize_; }
    /// How many times the text was rasterised (for tests of the cache).
    int renderCount() const { return renders_; }
    /// Rasterises now if anything changed, for `rect` at `scale` pixels per unit.
    void Refresh(RenderSystem& render, Rect rect, float scale);

    void Draw(UiDrawContext& context, const RectTransform& rect) override;

  protected:
    void OnDestroy() override;

  private:
    SDL_Surface* Render(RenderSystem& render, int canvasSize, float scale, int wrapPixels,
                        int outlinePixels = 0);
    void DrawOutline(UiDrawContext& context, const RectTransform& rect, float x, float y);
    /// Sizes the current text from the strip (made for renderedSize_); false when it does not
    /// fit a ShrinkToFit rect.
    bool LayoutGlyphs();
    void DrawGlyphs(UiDrawContext& context, const RectTransform& rect, float x, float y);
    void ReleaseTexture();
    std::string text_;
    std::string glyphSet_;
    const GlyphStrip* strip_ = nullptr;
    FontDef font_;
    int fontSize_ = 48;
    int minFontSize_ = 10;
    HorizontalAlign hAlign_ = HorizontalAlign::Center;
    VerticalAlign vAlign_ = VerticalAlign::Middle;
    bool wrap_ = false;
    TextOverflow overflow_ = TextOverflow::Overflow;
    bool dirty_ = true;
    // What the current raster was made for.
    float rasterScale_ = 0;
    int rasterWrap_ = -1;
    // Laid out mirrored (a language read from the right): Left and Right swap.
    bool mirrored_ = false;
    HorizontalAlign Align() const;
    std::uint32_t rasterGeneration_ = 0;
    Vec2 rasterRect_{};
    TextureId texture_;
    TextureId outlineTexture_;
    RenderDevice* device_ = nullptr;
    Vec2 size_{};
    Vec2 outlineSize_{};
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0;
    int renderedSize_ = 0;
    int renders_ = 0;
};

}  // namespace engine
