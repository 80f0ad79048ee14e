// A UI picture: a sprite or a plain colour, drawn simple, nine-sliced or partly filled.
#pragma once

#include <cstdint>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : std::uint8_t {
    /// The sprite stretched over the rectangle (or fitted, with preserveAspect).
    Simple,
    /// Corners kept at their size (one canvas unit per source pixel), edges and centre
    /// stretched; corners shrink together when the rectangle is smaller than them.
    Sliced,
    /// Only the fillAmount share of the picture, cut along the fill method.
    Filled,
};

enum class FillMethod : std::uint8_t {
    /// From the left edge (origin 0) or the right (origin 1).
    Horizontal,
    /// From the bottom edge (origin 0) or the top (origin 1).
    Vertical,
    /// A full turn starting at the top, clockwise unless told otherwise.
    Radial360,
};

/// Raycast target by default. Without a sprite it draws its colour.
class Image : public Graphic {
  public:
    Image() : Graphic(true) {}

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& s) { sprite_ = s; }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return method_; }
    void SetFillMethod(FillMethod m) { method_ = m; }
    /// 0..1; values outside are clamped.
    float fillAmount() const { return fill_; }
    void SetFillAmount(float amount) { fill_ = Clamp01(amount); }
    /// 0 fills from the left or bottom, 1 from the right or top.
    int fillOrigin() const { return origin_; }
    void SetFillOrigin(int origin) { origin_ = origin ? 1 : 0; }
    bool fillClockwise() const { return clockwise_; }
    void SetFillClockwise(bool cw) { clockwise_ = cw; }
    /// Simple and filled images keep the sprite's aspect, centred in the rectangle.
    /// A picture that points somewhere (a back arrow) turns round where the UI reads right to
    /// left; pictures of things (a coin, a character) do not.
    bool mirrorsWithReading() const { return mirrorsWithReading_; }
    void SetMirrorsWithReading(bool on) { mirrorsWithReading_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    /// The part of the rectangle drawn (before filling), own space.
    Rect DrawnRect(const Rect& rect) const;
    void Draw(UiDrawContext& context, const RectTransform& rect) override;

  private:
    void DrawSliced(UiDrawContext& ctx, const Affine2D& m, Rect r, TextureId tex) const;
    /// mirrored: a horizontal fill grows from the other side.
    void DrawFilled(UiDrawContext& ctx, const Affine2D& m, Rect r, TextureId tex,
                    bool mirrored) const;
    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod method_ = FillMethod::Horizontal;
    float fill_ = 1;
    int origin_ = 0;
    bool clockwise_ = true;
    bool preserveAspect_ = false;
    bool mirrorsWithReading_ = false;
};

}  // namespace engine
