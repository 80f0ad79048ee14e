// Lays text out as a reader of its language expects: each run of one direction and one font
// shaped on its own (Arabic joins, digits inside a right-to-left line stay in their order),
// characters a font lacks taken from the language's font, lines broken between words (and
// between the characters of Chinese and Japanese, which put no spaces between words).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderSystem.h"

struct SDL_Surface;

namespace engine {

enum class TextLineAlign : std::uint8_t { Left, Center, Right };

/// Renders utf8 in white with def's font as one surface (ARGB8888, the caller frees it), its
/// lines broken at wrapPixels (0: only at '\n') and aligned in the width of the widest. With
/// outlinePx > 0 the glyphs are drawn as their outline ring that many pixels wide. Text of one
/// left-to-right run in one font goes to SDL_ttf whole, as it always did; anything else is laid
/// out run by run. Its lines run right to left when the render system's language does and the
/// text holds a right-to-left letter; a text without one ("+25", a Latin name) reads left to
/// right. nullptr (and a log line) when the font does not open or nothing renders.
SDL_Surface* RenderText(RenderSystem& render, const FontDef& def, std::string_view utf8,
                        int wrapPixels, TextLineAlign align, int outlinePx = 0);

namespace text {

/// One run of a line in the order it is drawn, left to right: [begin, end) code points of
/// the line, drawn right to left when rtl.
struct Run {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool rtl = false;
};

/// The runs of one line of code points in drawing order, by the Unicode bidirectional
/// algorithm (FriBidi) with the paragraph direction given; a left-to-right line of only
/// left-to-right characters is one run.
std::vector<Run> BidiRuns(const std::vector<char32_t>& line, bool rightToLeftParagraph);

/// True for a character of a right-to-left script (Hebrew, Arabic and their presentation forms).
bool IsRightToLeft(char32_t c);

/// True where a line may break before the character at i: after a space, or next to a
/// Chinese or Japanese character (never before closing punctuation such as "。" or "！").
bool CanBreakBefore(const std::vector<char32_t>& text, std::size_t i);

std::vector<char32_t> DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(const std::vector<char32_t>& text, std::size_t begin, std::size_t end);

}  // namespace text
}  // namespace engine
