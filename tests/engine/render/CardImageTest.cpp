// Cards composed off screen: the size asked for, the layers where they were put in the colours
// given, and a clear refusal naming what was missing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/render/CardImage.h"
#include "engine/render/RenderSystem.h"

namespace {

// Owns the decoded surface. It stays null when decoding fails, which SDL_FreeSurface accepts, but
// At reads through it unchecked, so assert on s first.
struct Decoded {
    SDL_Surface* s = nullptr;
    ~Decoded() { SDL_FreeSurface(s); }
    SDL_Color At(int x, int y) const {
        SDL_Color c{};
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

Decoded Decode(const std::string& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 makes SDL_image close the stream itself, whether or not decoding succeeds.
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    Decoded d;
    if (raw) {
        // The conversion makes a new surface with four bytes a pixel, the layout At relies on, so
        // the raw one is freed separately.
        d.s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
    }
    return d;
}

TEST(CardImage, LayersLandWhereTheyWerePutInTheirColours) {
    engine::CardImageDef def;
    def.size = {540, 675};
    def.top = engine::Color::Hex(0x000000);
    def.bottom = engine::Color::Hex(0x0000FF);
    engine::CardLayer panel;
    panel.kind = engine::CardLayer::Kind::Panel;
    // Covers x 100 to 400 and y 100 to 300, so (250, 200) is its centre. With radius 40 the
    // corner's arc is centred on (140, 140); (101, 101) lies about 55 pixels from there, outside
    // the curve.
    panel.at = {100, 100, 300, 200};
    panel.color = engine::Color::Hex(0xFF0000);
    panel.radius = 40;
    def.layers.push_back(panel);
    engine::CardLayer line;
    line.kind = engine::CardLayer::Kind::Text;
    line.at = {100, 400, 340, 60};
    line.color = engine::Color::White();
    line.text = "Yörünge 1234 — a line far too long for its place, set smaller";
    line.font = engine::FontDef{}.path;
    def.layers.push_back(line);
    std::string error;
    const std::string png = engine::CardImagePng(def, &error);
    ASSERT_FALSE(png.empty()) << error;
    const Decoded d = Decode(png);
    ASSERT_TRUE(d.s);
    EXPECT_EQ(d.s->w, 540);
    EXPECT_EQ(d.s->h, 675);
    EXPECT_EQ(d.At(250, 200).r, 255) << "the panel";
    EXPECT_EQ(d.At(101, 101).r, 0) << "outside the rounded corner";
    // Column 5 is left of both layers, so only the gradient shows there.
    EXPECT_EQ(d.At(5, 0).b, 0) << "the gradient's top";
    EXPECT_GT(d.At(5, 674).b, 250) << "the gradient's bottom";
    int inked = 0, outside = 0;
    for (int y = 400; y < 470; ++y)
        for (int x = 0; x < 540; ++x) {
            // The gradient runs from black to blue and the panel ends at y 300, so strong red in
            // these rows can only come from the white text. Its box spans x 100 to 440.
            const bool white = d.At(x, y).r > 200;
            if (white && (x < 100 || x >= 440)) ++outside;
            inked += white;
        }
    EXPECT_GT(inked, 300) << "the text was drawn";
    EXPECT_EQ(outside, 0) << "a long line is set smaller to stay in its width";
}

TEST(CardImage, AMissingPictureOrFontIsRefusedNamingIt) {
    engine::CardImageDef def;
    engine::CardLayer sky;
    sky.kind = engine::CardLayer::Kind::Picture;
    sky.at = {0, 0, 100, 100};
    sky.svg = "/nonexistent/sky.svg";
    def.layers.push_back(sky);
    std::string error;
    EXPECT_TRUE(engine::CardImagePng(def, &error).empty());
    EXPECT_NE(error.find("sky.svg"), std::string::npos) << error;
    engine::CardLayer text;
    text.kind = engine::CardLayer::Kind::Text;
    text.at = {0, 0, 100, 40};
    text.text = "x";
    text.font = "/nonexistent/font.ttf";
    // Replaces the picture layer instead of adding to it, so the font is the only thing left to
    // refuse. The error string is reused, and the second check passes only if the new message
    // names the font.
    def.layers = {text};
    EXPECT_TRUE(engine::CardImagePng(def, &error).empty());
    EXPECT_NE(error.find("font.ttf"), std::string::npos) << error;
}

}  // namespace
