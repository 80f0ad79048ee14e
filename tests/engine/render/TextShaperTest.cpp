// Text laid out for its language: runs of one direction in reading order (numbers inside an
// Arabic line keep their order), Arabic letters joined, the language's font for letters the
// default font lacks, and Japanese broken into lines without spaces.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/TextShaper.h"

namespace engine {
namespace {

// Both paths point into the folder named by a build-time macro. The fonts are given as fallbacks
// through SetTextLanguage; a missing Arabic font also shows up as a null font in Alone.
const std::string kArabicFont = std::string(YORUNGE_FONT_DIR) + "/NotoSansArabic-Bold-cut.ttf";
const std::string kJapaneseFont = std::string(YORUNGE_FONT_DIR) + "/NotoSansCJKjp-Bold-cut.otf";

// Turns a run back into text so that a failed comparison prints words and not code point numbers.
// A run is a half-open range of code points, begin to end, and not of bytes.
std::string Utf8(const std::vector<char32_t>& t, const text::Run& r) {
    return text::EncodeUtf8(t, r.begin, r.end);
}

TEST(BidiRuns, PutsTheRunsOfALineInDrawingOrder) {
    struct Case {
        const char* line;
        bool rtlParagraph;
        std::vector<std::pair<std::string, bool>> runs;  // left to right: text, drawn rtl
    };
    // A "#" touching a digit takes the number's direction, so "#3" stays one left-to-right run. In
    // a right-to-left paragraph the first run in reading order is drawn last, at the right: "#3 من
    // 40" gives "40", " من ", "#3". A line of Latin letters and digits stays one run even there,
    // and an empty line gives none.
    const Case cases[] = {
        {"Collect 120 coins", false, {{"Collect 120 coins", false}}},
        // The number reads 120, left of the words that come before it in reading order.
        // Each run's text in reading order; a right-to-left run is drawn from its end.
        {"اجمع 120 عملة", true, {{" عملة", true}, {"120", false}, {"اجمع ", true}}},
        {"لاعب Ada", true, {{"Ada", false}, {"لاعب ", true}}},
        {"الأفضل  120", true, {{"120", false}, {"الأفضل  ", true}}},
        {"Level 5", true, {{"Level 5", false}}},
        {"#3 من 40", true, {{"40", false}, {" من ", true}, {"#3", false}}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> line = text::DecodeUtf8(c.line);
        const std::vector<text::Run> runs = text::BidiRuns(line, c.rtlParagraph);
        std::vector<std::pair<std::string, bool>> got;
        for (const text::Run& r : runs) got.emplace_back(Utf8(line, r), r.rtl);
        // Neighbouring runs of one direction may come as one: compare joined.
        std::vector<std::pair<std::string, bool>> joined;
        for (const auto& g : got)
            if (!joined.empty() && joined.back().second == g.second)
                joined.back().first += g.first;
            else
                joined.push_back(g);
        // The expected runs go through the same joining as the actual ones, so the comparison is
        // about text, direction and order and not about where a run of one direction is split.
        std::vector<std::pair<std::string, bool>> want;
        for (const auto& g : c.runs)
            if (!want.empty() && want.back().second == g.second)
                want.back().first += g.first;
            else
                want.push_back(g);
        EXPECT_EQ(joined, want) << c.line;
    }
}

TEST(CanBreakBefore, BreaksAtSpacesAndBetweenChineseAndJapaneseCharacters) {
    struct Case {
        const char* text;
        std::size_t at;
        bool breaks;
    };
    // The index is that of the character that would start the new line. In "tap leap" 4 is the "l"
    // after the space and may start one, while 3 is the space itself and may not. A comma or
    // closing mark may not start a line, an opening bracket may not end one, and nothing can break
    // before index 0.
    const Case cases[] = {
        {"tap leap", 4, true},   {"tap leap", 3, false},  {"tap leap", 1, false},
        {"広告を見て", 1, true}, {"広告を見て", 2, true}, {"見て、続けよう", 2, false},
        {"プレイ！", 3, false},  {"「広告」", 1, false},  {"得25金币", 1, true},
        {"Ada", 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> t = text::DecodeUtf8(c.text);
        EXPECT_EQ(text::CanBreakBefore(t, c.at), c.breaks) << c.text << " at " << c.at;
    }
}

TEST(DecodeUtf8, ReadsEveryLengthAndReplacesBrokenBytes) {
    // The text holds sequences of one, two, three and four bytes, then a lead byte whose second
    // byte never comes; that last one must become U+FFFD.
    const std::vector<char32_t> t = text::DecodeUtf8("aı€😀\xC3");
    EXPECT_EQ(t, (std::vector<char32_t>{'a', 0x131, 0x20AC, 0x1F600, 0xFFFD}));
    // The end index 4 is exclusive, so the replacement character is left out and the four good
    // characters come back unchanged.
    EXPECT_EQ(text::EncodeUtf8(t, 0, 4), "aı€😀");
}

class Shaping : public ::testing::Test {
  protected:
    Shaping() : app(Options()) {
        // The app owns the render system; the fixture keeps a plain pointer to it that is valid as
        // long as app is.
        render = &app.AddSystem(
            std::make_unique<RenderSystem>(app, SdlRenderDevice::Software({400, 400})));
    }
    static AppOptions Options() {
        AppOptions o;
        o.headless = true;
        return o;
    }
    // Where the coverage of `piece` sits in `sheet` exactly, or -1.
    static int FindColumn(SDL_Surface* sheet, SDL_Surface* piece) {
        // Reads 32-bit pixels with alpha in the top byte, the layout SDL_ttf gives blended text.
        // The pitch is in bytes, hence the division by 4 to step whole rows.
        auto alpha = [](SDL_Surface* s, int x, int y) {
            return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 24;
        };
        // Tries each offset at which the piece fits entirely, top row first. A piece larger than
        // the sheet in either direction gives no offset and so -1.
        for (int dy = 0; dy + piece->h <= sheet->h; ++dy)
            for (int dx = 0; dx + piece->w <= sheet->w; ++dx) {
                bool same = true;
                // Sums the piece's alpha, because a fully transparent piece would otherwise match
                // at the first offset.
                long long ink = 0;
                for (int y = 0; y < piece->h && same; ++y)
                    for (int x = 0; x < piece->w && same; ++x) {
                        const Uint32 a = alpha(piece, x, y);
                        ink += a;
                        // Only pixels the piece inks are compared. Ink of a neighbouring letter
                        // may reach into its transparent parts without spoiling the match, but one
                        // differing alpha value rules the offset out.
                        if (a > 0 && alpha(sheet, dx + x, dy + y) != a) same = false;
                    }
                if (same && ink > 0) return dx;
            }
        return -1;
    }
    // Draws a text directly with SDL_ttf, past the shaper, as the reference for FindColumn. The
    // caller frees the surface; the font stays with the render system.
    SDL_Surface* Alone(const std::string& path, const char* utf8) {
        TTF_Font* f = render->Font({.path = path, .pixelSize = 48});
        EXPECT_NE(f, nullptr) << path << " is missing: the build cuts it";
        if (!f) return nullptr;
        // Direction and script are state kept on the font handle, so both are set before drawing
        // and nothing left from an earlier use can turn the digits round.
        TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(f, "Latn");
        return TTF_RenderUTF8_Blended(f, utf8, SDL_Color{255, 255, 255, 255});
    }
    App app;
    RenderSystem* render = nullptr;
};

TEST_F(Shaping, ANumberInAnArabicLineReadsInItsOwnOrder) {
    render->SetTextLanguage({.fallbackFonts = {kArabicFont}, .rightToLeft = true});
    SDL_Surface* line =
        RenderText(*render, {.pixelSize = 48}, "اجمع 120 عملة", 0, TextLineAlign::Center);
    ASSERT_NE(line, nullptr);
    SDL_Surface* right = Alone(kArabicFont, "120");
    // The same digits reversed, as they would look if the number were drawn like the Arabic words
    // around it.
    SDL_Surface* wrong = Alone(kArabicFont, "021");
    ASSERT_TRUE(right && wrong);
    const int at = FindColumn(line, right);
    EXPECT_GT(at, line->w / 5) << "the number sits between the words";
    EXPECT_LT(at, line->w * 4 / 5);
    EXPECT_EQ(FindColumn(line, wrong), -1) << "drawn backwards";
    SDL_FreeSurface(right);
    SDL_FreeSurface(wrong);
    SDL_FreeSurface(line);
}

// "+25" under an Arabic interface keeps its sign before the number: a text without Arabic
// letters reads left to right, as SDL_ttf draws it whole.
TEST_F(Shaping, ANumberAloneInARightToLeftLanguageKeepsItsSignFirst) {
    render->SetTextLanguage({.fallbackFonts = {kArabicFont}, .rightToLeft = true});
    SDL_Surface* ours = RenderText(*render, {.pixelSize = 48}, "+25", 0, TextLineAlign::Center);
    TTF_Font* f = render->Font({.pixelSize = 48});
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
    SDL_Surface* whole = TTF_RenderUTF8_Blended(f, "+25", SDL_Color{255, 255, 255, 255});
    ASSERT_TRUE(ours && whole);
    // Column 0 means the whole reference lies at the left edge, plus sign first. A sign moved
    // behind the digits would leave no match.
    EXPECT_EQ(FindColumn(ours, whole), 0);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(whole);
}

TEST_F(Shaping, ArabicLettersJoinIntoTheirConnectedForms) {
    render->SetTextLanguage({.fallbackFonts = {kArabicFont}, .rightToLeft = true});
    SDL_Surface* word = RenderText(*render, {.pixelSize = 48}, "عملة", 0, TextLineAlign::Center);
    ASSERT_NE(word, nullptr);
    // The same letters kept apart by zero-width non-joiners take their isolated forms, which
    // are wider than the connected ones.
    SDL_Surface* apart =
        RenderText(*render, {.pixelSize = 48}, "ع\u200cم\u200cل\u200cة", 0, TextLineAlign::Center);
    ASSERT_NE(apart, nullptr);
    // The tenth of slack makes the joining visible: if the separated letters take 100 pixels, the
    // word must take less than 90.
    EXPECT_LT(word->w, apart->w * 9 / 10);
    SDL_FreeSurface(apart);
    SDL_FreeSurface(word);
}

TEST_F(Shaping, JapaneseTakesItsFontAndBreaksIntoLinesWithoutSpaces) {
    const char* sentence = "短い広告を見て、このプレイを続けよう";
    // Drawn before the language is set, so only the default font is at hand. Moved below
    // SetTextLanguage, it would no longer differ from the next surface.
    SDL_Surface* before = RenderText(*render, {.pixelSize = 48}, sentence, 0, TextLineAlign::Left);
    render->SetTextLanguage({.fallbackFonts = {kJapaneseFont}});
    SDL_Surface* one = RenderText(*render, {.pixelSize = 48}, sentence, 0, TextLineAlign::Left);
    SDL_Surface* wrapped =
        RenderText(*render, {.pixelSize = 48}, sentence, 300, TextLineAlign::Left);
    ASSERT_TRUE(before && one && wrapped);
    EXPECT_GT(one->w, 600) << "17 letters of about 48 pixels";
    EXPECT_NE(before->w, one->w) << "the default font has none of these letters";
    // At about 48 pixels a letter six fit into 300, so a sentence of some 816 pixels needs several
    // lines; two are enough for the height check.
    EXPECT_LE(wrapped->w, 300);
    EXPECT_GE(wrapped->h, 2 * one->h);
    SDL_FreeSurface(before);
    SDL_FreeSurface(one);
    SDL_FreeSurface(wrapped);
}

TEST_F(Shaping, LatinTextOfOneRunDrawsAsSdlTtfDrawsItWhole) {
    for (const char* t : {"Tap, leap, stay in orbit", "Жми, прыгай", "Pijamalı hasta"}) {
        SDL_Surface* ours = RenderText(*render, {.pixelSize = 40}, t, 0, TextLineAlign::Center);
        TTF_Font* f = render->Font({.pixelSize = 40});
        // A wrap width of 0 makes SDL_ttf break only at newlines, so this is the plain one-line
        // size. Sizes alone are compared, not pixels.
        SDL_Surface* whole = TTF_RenderUTF8_Blended_Wrapped(f, t, SDL_Color{255, 255, 255, 255}, 0);
        ASSERT_TRUE(ours && whole);
        EXPECT_EQ(ours->w, whole->w) << t;
        EXPECT_EQ(ours->h, whole->h) << t;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(whole);
    }
}

}  // namespace
}  // namespace engine
