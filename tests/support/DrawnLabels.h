// What a player reads on the screen in front of them: the labels (and the tinted icons) of the
// topmost open screen, each with its box in screen pixels, its colour and
// its size; and how well each stands out from what is drawn under it, measured from the
// software renderer's pixels (WCAG contrast of the ink against the same pixels drawn without
// it). Shared by the tests that check text on every screen.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace testutil {

struct DrawnMark {
    engine::Graphic* graphic = nullptr;
    /// The label, or nullptr for an icon.
    engine::Label* label = nullptr;
    /// The label's text, or the icon's node name.
    std::string text;
    /// The node's path from its canvas ("AnaMenu/guvenliAlan/ipucu").
    std::string where;
    /// The graphic's rectangle in screen pixels (y up, from the view's lower left corner).
    engine::Rect box{};
    /// Its colour with the alpha of the groups around it.
    engine::Color color{};
    /// The label's drawn font size in pixels (0 for an icon).
    float fontPixels = 0;
};

inline std::string NodePath(const engine::Node& n) {
    std::string path = n.name();
    for (const engine::Node* p = n.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

/// The alpha that the canvas groups from `n` up to its canvas multiply its colour with.
inline float GroupAlpha(const engine::Node& n) {
    float a = 1;
    for (const engine::Node* p = &n; p; p = p->parent())
        if (const engine::RectTransform* rt = engine::RectOf(*p))
            if (engine::CanvasGroup* g = rt->group(); g && g->isActiveAndEnabled()) a *= g->alpha();
    return a;
}

/// The canvas of the topmost open screen: the highest enabled canvas whose root draws a
/// backdrop (a screen dims what lies under it). Nullptr when no screen is open.
inline const engine::Canvas* TopScreen(const engine::UiSystem& ui) {
    const engine::Canvas* top = nullptr;
    for (const engine::Canvas* c : ui.canvases()) {
        if (!c->isActiveAndEnabled() || !c->rectTransform()) continue;
        const engine::Graphic* g = c->rectTransform()->graphic();
        if (g && g->isActiveAndEnabled() && g->color().a * GroupAlpha(c->node()) > 0.3f &&
            (!top || c->sortOrder() >= top->sortOrder()))
            top = c;
    }
    return top;
}

/// Every label with text, and every icon (a fitted, untouchable picture tinted with a colour
/// of the interface), drawn on the topmost open screen and on the canvases above it (all
/// canvases when none is open): what the player can read now. Hidden, empty, fully faded and
/// unlaid-out graphics are left out.
inline std::vector<DrawnMark> DrawnMarks(const engine::UiSystem& ui) {
    std::vector<DrawnMark> out;
    const engine::Canvas* top = TopScreen(ui);
    for (const engine::Canvas* c : ui.canvases()) {
        if (!c->isActiveAndEnabled() || !c->rectTransform()) continue;
        if (top && c->sortOrder() < top->sortOrder()) continue;
        const float scale = c->scaleFactor();
        std::vector<engine::Graphic*> graphics;
        c->node().GetComponentsInChildren<engine::Graphic>(graphics);
        for (engine::Graphic* g : graphics) {
            if (!g->isActiveAndEnabled() || !g->node().activeInHierarchy()) continue;
            const engine::RectTransform* rt = g->rectTransform();
            if (!rt || !rt->laidOut()) continue;
            DrawnMark m;
            m.graphic = g;
            m.where = NodePath(g->node());
            m.box = rt->ScreenBounds();
            m.color = g->color().WithAlpha(g->color().a * GroupAlpha(g->node()));
            if (m.color.a < 0.05f || m.box.width < 1 || m.box.height < 1) continue;
            if (auto* label = dynamic_cast<engine::Label*>(g)) {
                if (label->text().find_first_not_of(" \t\n") == std::string::npos) continue;
                m.label = label;
                m.text = label->text();
                const int size =
                    label->renderedFontSize() > 0 ? label->renderedFontSize() : label->fontSize();
                m.fontPixels = static_cast<float>(size) * scale;
            } else if (auto* image = dynamic_cast<engine::Image*>(g)) {
                // A tinted glyph; a white-tinted picture shows its own colours.
                if (!image->preserveAspect() || image->raycastTarget() || !image->sprite().texture)
                    continue;
                const engine::Color t = image->color();
                if (t.r > 0.99f && t.g > 0.99f && t.b > 0.99f) continue;
                m.text = image->node().name();
            } else {
                continue;
            }
            out.push_back(std::move(m));
        }
    }
    return out;
}

/// WCAG relative luminance of an 8-bit sRGB colour.
inline double Luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto lin = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

inline double ContrastRatio(double l1, double l2) {
    if (l1 < l2) std::swap(l1, l2);
    return (l1 + 0.05) / (l2 + 0.05);
}

struct MarkContrast {
    DrawnMark mark;
    /// The ink's contrast against what is under it; 0 when nothing of it reached the screen.
    double ratio = 0;
    /// Pixels the mark changed.
    int pixels = 0;
};

namespace detail {

struct Frame {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
};

inline bool Grab(engine::RenderSystem& render, Frame& f) {
    render.Draw();
    SDL_Surface* s = render.device().ReadPixels();
    if (!s) return false;
    f.w = s->w;
    f.h = s->h;
    f.argb.resize(static_cast<std::size_t>(f.w) * static_cast<std::size_t>(f.h));
    for (int y = 0; y < f.h; ++y)
        std::copy_n(
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * s->pitch),
            f.w, f.argb.begin() + static_cast<std::ptrdiff_t>(y) * f.w);
    SDL_FreeSurface(s);
    return true;
}

/// The box on the output, grown by a quarter of its height each way (glyphs and outlines
/// reach past a tight label), in rows from the top.
struct PixelBox {
    int x0, y0, x1, y1;
    bool Overlaps(const PixelBox& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

inline PixelBox OnOutput(const engine::Rect& r, engine::PixelRect view, int w, int h) {
    const float grow = r.height * 0.25f;
    PixelBox b{static_cast<int>(std::floor(r.x - grow)) + view.x,
               h - static_cast<int>(std::ceil(r.y + r.height + grow)) - view.y,
               static_cast<int>(std::ceil(r.x + r.width + grow)) + view.x,
               h - static_cast<int>(std::floor(r.y - grow)) - view.y};
    b.x0 = std::clamp(b.x0, 0, w), b.x1 = std::clamp(b.x1, 0, w);
    b.y0 = std::clamp(b.y0, 0, h), b.y1 = std::clamp(b.y1, 0, h);
    return b;
}

}  // namespace detail

/// Measures each mark: the frame is drawn once as it is, and once without each batch of marks
/// whose boxes do not overlap; the pixels a mark changes are its ink (a mark covered by another
/// changes none and is not measured), and the ratio is the median contrast of its most changed
/// pixels (the glyphs' cores, not their soft edges) against the same pixels without it.
/// Nothing is updated in between, so the frames differ only by the marks. Needs the software
/// renderer.
inline std::vector<MarkContrast> MeasureContrast(engine::RenderSystem& render,
                                                 const std::vector<DrawnMark>& marks) {
    std::vector<MarkContrast> out(marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) out[i].mark = marks[i];
    detail::Frame full;
    if (!detail::Grab(render, full)) {
        ADD_FAILURE() << "the renderer gives no pixels (the software renderer is needed)";
        return {};
    }
    const engine::PixelRect view = render.viewArea();
    std::vector<detail::PixelBox> boxes;
    for (const DrawnMark& m : marks) boxes.push_back(detail::OnOutput(m.box, view, full.w, full.h));

    // Batches of marks with disjoint boxes, so that each pixel that changes belongs to one.
    std::vector<int> batch(marks.size(), -1);
    int batches = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        for (int b = 0; batch[i] < 0; ++b) {
            bool clash = false;
            for (std::size_t j = 0; j < i && !clash; ++j)
                clash = batch[j] == b && boxes[i].Overlaps(boxes[j]);
            if (!clash) batch[i] = b;
        }
        batches = std::max(batches, batch[i] + 1);
    }
    detail::Frame without;
    auto ch = [](std::uint32_t v, int s) { return static_cast<std::uint8_t>((v >> s) & 0xFF); };
    for (int b = 0; b < batches; ++b) {
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (batch[i] == b) marks[i].graphic->SetEnabled(false);
        const bool grabbed = detail::Grab(render, without);
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (batch[i] == b) marks[i].graphic->SetEnabled(true);
        if (!grabbed) break;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (batch[i] != b) continue;
            struct Px {
                double dist, ratio;
            };
            std::vector<Px> px;
            const detail::PixelBox& box = boxes[i];
            for (int y = box.y0; y < box.y1; ++y)
                for (int x = box.x0; x < box.x1; ++x) {
                    const std::size_t k =
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(full.w) +
                        static_cast<std::size_t>(x);
                    const std::uint32_t a = full.argb[k], u = without.argb[k];
                    if (a == u) continue;
                    const double dr = ch(a, 16) - ch(u, 16), dg = ch(a, 8) - ch(u, 8),
                                 db = ch(a, 0) - ch(u, 0);
                    const double dist = std::sqrt(dr * dr + dg * dg + db * db);
                    if (dist < 3) continue;
                    px.push_back({dist, ContrastRatio(Luminance(ch(a, 16), ch(a, 8), ch(a, 0)),
                                                      Luminance(ch(u, 16), ch(u, 8), ch(u, 0)))});
                }
            MarkContrast& mc = out[i];
            mc.pixels = static_cast<int>(px.size());
            if (px.size() < 4) continue;
            double most = 0;
            for (const Px& p : px) most = std::max(most, p.dist);
            std::vector<double> core;
            for (const Px& p : px)
                if (p.dist >= 0.75 * most) core.push_back(p.ratio);
            const auto mid = core.begin() + static_cast<std::ptrdiff_t>(core.size() / 2);
            std::nth_element(core.begin(), mid, core.end());
            mc.ratio = *mid;
        }
    }
    return out;
}

}  // namespace testutil
