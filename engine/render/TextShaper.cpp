/*
 * Turns a UTF-8 string into one surface of white glyphs on transparent. RenderText decodes the
 * text and builds a Layout, which assigns a font to each character; if the whole string suits
 * SDL_ttf's own line layout it is rendered in a single call. Otherwise Layout breaks the lines,
 * puts their runs in visual order and places pieces of one font and direction, which are
 * rasterised one by one and merged into a sheet. The TTF_Font objects are shared and keep their
 * settings, so direction and script are set again before measuring or rendering, and an outline is
 * put back to 0 after use.
 */
#include "engine/render/TextShaper.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>

#include "engine/app/Log.h"

namespace engine {
namespace text {

// Malformed input does not stop the decoding: a byte that starts no complete sequence becomes
// U+FFFD and reading resumes at the very next byte.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte tell how many continuation bytes follow: 0xC3 >> 5 is 6,
        // so one. A stray continuation byte (0x80 to 0xBF) fits no pattern and gives -1.
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        // For a multi-byte sequence the last byte, i + extra, must lie inside the string; a lone
        // 0xC3 at the end gives 0 + 1 >= 1 and is replaced. The added 1 for extra == 0 keeps a
        // final ASCII byte from failing the test.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0)) {
            // A broken byte reads as the replacement character, so nothing after it is lost.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask leaves 5, 4 or 3 payload bits for one, two or three continuation bytes. For
        // 0xC3 0xA9: 0xC3 & 0x1F is 3, then (3 << 6) | 0x29 gives U+00E9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        // Skips the lead byte alone, so a valid character that interrupted the sequence is still
        // read: 0xC3 followed by 'A' gives U+FFFD and then 'A'.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Encodes the half-open range [begin, end); the indices are not checked, so end must not exceed
// text.size().
std::string EncodeUtf8(const std::vector<char32_t>& text, std::size_t begin, std::size_t end) {
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = text[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // The reverse of the decoding: U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes 0xC3
            // 0xA9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Goes by code ranges rather than by the bidi class of the character, so the Arabic-Indic digits
// from U+0660 count too.
bool IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

namespace {

// The ideographic space counts here, whereas Layout::IsSpaceAt accepts the ASCII space alone: a
// line may break after U+3000, but line trimming leaves it in place.
bool IsSpace(char32_t c) {
    return c == ' ' || c == 0x3000;
}

// Characters that allow a break beside them without a space. Hangul syllables (from U+AC00) lie
// outside these ranges, so Korean words are broken at spaces.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that must not begin a line in Chinese and Japanese.
bool ClosesCjk(char32_t c) {
    // ASCII marks are listed as well because CanBreakBefore also asks about a Latin mark that
    // directly follows a CJK character.
    static constexpr char32_t kClosing[] = {
        0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0x300D, 0x300F,
        0xFF09, 0x3011, 0x30FC, 0x3005, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063,
        0x3083, 0x3085, 0x3087, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3,
        0x30E5, 0x30E7, 0x30FB, '!',    '?',    '.',    ',',    ':',    ';',    ')'};
    return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// Marks that must not end a line, since what they open would start on the next one.
bool OpensCjk(char32_t c) {
    return c == 0x300C || c == 0x300E || c == 0xFF08 || c == 0x3010 || c == '(';
}

}  // namespace

// Tells whether a line may end after t[i - 1] and the next begin with t[i]. A break is refused
// before a space, so a row of spaces stays with the line it ends: in "a  b" the one break is
// before 'b'. Without a space, one of the two neighbours must be CJK and neither may be a mark
// that forbids the break.
bool CanBreakBefore(const std::vector<char32_t>& t, std::size_t i) {
    if (i == 0 || i >= t.size()) return false;
    const char32_t prev = t[i - 1], cur = t[i];
    if (IsSpace(cur)) return false;
    if (IsSpace(prev)) return true;
    if (!IsCjk(prev) && !IsCjk(cur)) return false;
    return !ClosesCjk(cur) && !OpensCjk(prev);
}

// Returns the runs in visual order, left to right, with indices into the given line. The
// characters inside a run stay in logical order; the run's flag tells the shaper which way to lay
// them out. An empty line has no runs.
std::vector<Run> BidiRuns(const std::vector<char32_t>& line, bool rtlParagraph) {
    const std::size_t n = line.size();
    if (n == 0) return {};
    const bool anyRtl = std::any_of(line.begin(), line.end(), IsRightToLeft);
    // Plain left-to-right lines need no bidi pass. In a right-to-left paragraph even a line
    // without such letters goes through it, because its words and numbers must be ordered from the
    // right.
    if (!anyRtl && !rtlParagraph) return {Run{0, n, false}};
    std::vector<FriBidiChar> chars(line.begin(), line.end());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    const auto len = static_cast<FriBidiStrIndex>(n);
    // The order of the calls matters: bracket types are derived from the character types, and the
    // embedding levels from both.
    fribidi_get_bidi_types(chars.data(), len, types.data());
    fribidi_get_bracket_types(chars.data(), len, types.data(), brackets.data());
    FriBidiParType base = rtlParagraph ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    const FriBidiLevel top = fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len,
                                                                 &base, levels.data());
    // FriBidi returns the highest level plus one, so 0 means failure; the line then stays whole,
    // in the paragraph's direction.
    if (top == 0) return {Run{0, n, rtlParagraph}};
    // Spaces at the end of the line go back to the paragraph's level (rule L1).
    const FriBidiLevel paragraph = rtlParagraph ? 1 : 0;
    for (std::size_t i = n; i > 0 && IsSpace(line[i - 1]); --i) levels[i - 1] = paragraph;

    struct Span {
        Run run;
        FriBidiLevel level;
    };
    std::vector<Span> spans;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && levels[j] == levels[i]) ++j;
        // Odd embedding levels read right to left, even ones left to right.
        spans.push_back({Run{i, j, (levels[i] & 1) != 0}, levels[i]});
        i = j;
    }
    // Rule L2: from the highest level down to the lowest odd one, reverse every sequence of
    // runs at that level or above.
    int lowestOdd = 255, highest = 0;
    // If no level is odd, lowestOdd stays at 255, above the levels that occur, and the reversal
    // below does not run.
    for (const Span& s : spans) {
        highest = std::max(highest, static_cast<int>(s.level));
        if (s.level & 1) lowestOdd = std::min(lowestOdd, static_cast<int>(s.level));
    }
    // With levels 1, 2, 1 (Hebrew, a number, Hebrew) the pass for level 2 reverses the number's
    // span alone and the pass for level 1 reverses all three, so the last Hebrew span comes out
    // leftmost and the number stays in the middle.
    for (int level = highest; level >= lowestOdd && level > 0; --level)
        for (std::size_t i = 0; i < spans.size();) {
            if (spans[i].level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < spans.size() && spans[j].level >= level) ++j;
            std::reverse(spans.begin() + static_cast<std::ptrdiff_t>(i),
                         spans.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    std::vector<Run> runs;
    for (const Span& s : spans) runs.push_back(s.run);
    return runs;
}

}  // namespace text

namespace {

using text::Run;

// The script SDL_ttf hands the shaper for a run: the first character that belongs to one.
const char* ScriptOf(const std::vector<char32_t>& t, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = t[i];
        if (c >= 0x0590 && c <= 0x05FF) return "Hebr";
        // This test covers the Hebrew block as well, so that block has to be checked first.
        if (text::IsRightToLeft(c)) return "Arab";
        if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
        if (c >= 0x3040 && c <= 0x309F) return "Hira";
        if (c >= 0x30A0 && c <= 0x30FF) return "Kana";
        // Both kana blocks lie inside this range, so they have to be checked before it.
        if (c >= 0x2E80 && c <= 0x9FFF) return "Hani";
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F))
            return "Latn";
    }
    // Digits, spaces and punctuation on their own name no script and are shaped as Latin.
    return "Latn";
}

// A stretch of text that one SDL_ttf call can measure or render: one font, one direction, one
// script. x and y are its top-left corner in the sheet, counted without an outline. The font is
// borrowed.
struct Piece {
    TTF_Font* font;
    std::string utf8;
    bool rtl;
    const char* script;
    int x;
    int y;
};

// The settings stay on the shared font until the next call, so this must run before each
// measurement and each render; using the same values for both keeps the raster in step with the
// width that was reserved for it.
void Prepare(TTF_Font* font, bool rtl, const char* script) {
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, script);
}

// White glyphs on transparent: the union of two pieces is the larger coverage of each pixel,
// so a piece's empty margin never erases its neighbour's ink.
void Combine(SDL_Surface* piece, SDL_Surface* sheet, int x, int y) {
    // The loops read and write whole 32-bit pixels, so a piece in another format is converted
    // first, and the sheet must be ARGB8888 already. If the conversion fails the sheet is left as
    // it was.
    SDL_Surface* argb = piece->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? piece
                            : SDL_ConvertSurfaceFormat(piece, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    for (int row = 0; row < argb->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= sheet->h) continue;
        // The pitch counts bytes and may exceed the visible row, so the row offset is added to a
        // byte pointer before the cast.
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                           row * argb->pitch);
        auto* to =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(sheet->pixels) + ty * sheet->pitch);
        for (int col = 0; col < argb->w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= sheet->w) continue;
            const Uint32 a = from[col] >> 24;
            if (a > (to[tx] >> 24)) to[tx] = (a << 24) | 0x00FFFFFFu;
        }
    }
    // Frees the converted copy; the piece itself remains the caller's to free.
    if (argb != piece) SDL_FreeSurface(argb);
}

// Holds the decoded text with a font choice per character. Once constructed, it can be asked
// whether the text is Simple; if not, Place computes the pieces, and width() and height() are 0
// until it has run.
class Layout {
  public:
    Layout(RenderSystem& render, const FontDef& def, std::vector<char32_t> text)
        : text_(std::move(text)) {
        // Index 0 is the primary font, which RenderText has checked before building a Layout.
        // Fallbacks keep the same definition with another path, and those that cannot be had are
        // left out, so the order of the rest is their priority.
        fonts_.push_back(render.Font(def));
        for (const std::string& path : render.textLanguage().fallbackFonts) {
            FontDef other = def;
            other.path = path;
            if (TTF_Font* f = render.Font(other)) fonts_.push_back(f);
        }
        // A line runs right to left where the language does and the text has a letter of a
        // right-to-left script: a number ("+25"), a name in Latin letters read as written.
        rtl_ = render.textLanguage().rightToLeft &&
               std::any_of(text_.begin(), text_.end(), text::IsRightToLeft);
        ChooseFonts();
    }

    // True when SDL_ttf can lay out the string by itself: the primary font serves it all, nothing
    // reads right to left and, when wrapping, the possible breaks follow a space. Two adjacent CJK
    // characters already require Place. Reading i - 1 is in range because CanBreakBefore refuses i
    // == 0.
    bool Simple(int wrapPixels) const {
        if (rtl_) return false;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            if (fontOf_[i] != 0 || text::IsRightToLeft(text_[i])) return false;
            if (wrapPixels > 0 && text::CanBreakBefore(text_, i) && !IsSpaceAt(i - 1)) return false;
        }
        return true;
    }

    TTF_Font* primary() const { return fonts_[0]; }

    /// Pieces of every line, placed; sets width and height.
    std::vector<Piece> Place(int wrapPixels, TextLineAlign align) {
        std::vector<std::pair<std::size_t, std::size_t>> lines;
        std::size_t start = 0;
        // Runs one step past the end so that the last line is closed too: "a\n" gives the ranges
        // [0, 1) and [2, 2), the second being an empty line.
        for (std::size_t i = 0; i <= text_.size(); ++i)
            if (i == text_.size() || text_[i] == '\n') {
                Wrap(start, i, wrapPixels, lines);
                start = i + 1;
            }
        // Baselines line up; a line is as tall as the deepest font's raster reaches.
        int ascent = 0;
        // Takes in all loaded fonts, used or not, so the line height does not depend on the
        // characters. With ascents 20 and 24 and heights 25 and 32 the baseline is at 24, the
        // height is max(4 + 25, 32) = 32, and pieces in the first font sit 4 pixels lower.
        for (TTF_Font* f : fonts_) ascent = std::max(ascent, TTF_FontAscent(f));
        int lineHeight = 0;
        for (TTF_Font* f : fonts_)
            lineHeight = std::max(lineHeight, ascent - TTF_FontAscent(f) + TTF_FontHeight(f));
        std::vector<Piece> pieces;
        std::vector<std::pair<std::size_t, int>> lineEnds;  // first piece of the next line, width
        width_ = 0;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            int pen = 0;
            const auto [b, e] = lines[l];
            // Runs are indexed from the start of this copy while fontOf_ is indexed by the whole
            // text, hence the b added in the lookups below.
            std::vector<char32_t> line(text_.begin() + static_cast<std::ptrdiff_t>(b),
                                       text_.begin() + static_cast<std::ptrdiff_t>(e));
            for (const Run& run : text::BidiRuns(line, rtl_)) {
                std::vector<Piece> sub;
                for (std::size_t i = run.begin; i < run.end;) {
                    std::size_t j = i + 1;
                    while (j < run.end && fontOf_[b + j] == fontOf_[b + i]) ++j;
                    TTF_Font* f = fonts_[fontOf_[b + i]];
                    sub.push_back({f, text::EncodeUtf8(line, i, j), run.rtl, ScriptOf(line, i, j),
                                   0,
                                   static_cast<int>(l) * lineHeight + ascent - TTF_FontAscent(f)});
                    i = j;
                }
                // A right-to-left run reads from its end: its font pieces go right to left.
                if (run.rtl) std::reverse(sub.begin(), sub.end());
                for (Piece& p : sub) {
                    p.x = pen;
                    pen += Width(p);
                    pieces.push_back(std::move(p));
                }
            }
            // Records where the line's pieces end and how wide it is; the shift for alignment has
            // to wait until the widest line is known.
            lineEnds.emplace_back(pieces.size(), pen);
            width_ = std::max(width_, pen);
        }
        // Align each line in the widest.
        std::size_t first = 0;
        for (const auto& [end, w] : lineEnds) {
            // The reference is the widest line, not wrapPixels: with lines of 100 and 60 pixels
            // the shorter moves 40 for right and 20 for centre.
            const int shift = align == TextLineAlign::Left    ? 0
                              : align == TextLineAlign::Right ? width_ - w
                                                              : (width_ - w) / 2;
            for (std::size_t i = first; i < end; ++i) pieces[i].x += shift;
            first = end;
        }
        height_ = static_cast<int>(std::max<std::size_t>(lines.size(), 1)) * lineHeight;
        return pieces;
    }

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    bool IsSpaceAt(std::size_t i) const { return text_[i] == ' '; }

    // Spaces and line breaks count as present in any font, so they do not cause a font change.
    static bool Provides(TTF_Font* f, char32_t c) {
        return c == ' ' || c == '\n' || TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
    }

    // Each character keeps the font of the one before it when that font has it (so spaces and
    // digits inside an Arabic line stay in the Arabic font), else the first font that has it.
    void ChooseFonts() {
        fontOf_.assign(text_.size(), 0);
        int current = -1;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char32_t c = text_[i];
            // A fallback stays current until it lacks a character, so Latin letters after an
            // Arabic word remain in the Arabic font if it has them.
            if (current >= 0 && Provides(fonts_[static_cast<std::size_t>(current)], c)) {
                fontOf_[i] = static_cast<std::uint8_t>(current);
                continue;
            }
            int pick = -1;
            for (std::size_t f = 0; f < fonts_.size() && pick < 0; ++f)
                if (Provides(fonts_[f], c)) pick = static_cast<int>(f);
            // No font has the character: it stays with the current font, or the primary one at the
            // start, rather than splitting the piece.
            if (pick < 0) pick = current >= 0 ? current : 0;
            if (c != ' ' && c != '\n') current = pick;
            fontOf_[i] = static_cast<std::uint8_t>(pick);
        }
    }

    // A failed measurement counts as 0, so the pieces after it start at the same pen position.
    static int Width(const Piece& p) {
        Prepare(p.font, p.rtl, p.script);
        int w = 0, h = 0;
        return TTF_SizeUTF8(p.font, p.utf8.c_str(), &w, &h) == 0 ? w : 0;
    }

    // Measures in logical order, before any bidi runs exist: the range is split at font changes,
    // and a stretch containing any right-to-left character is measured as such. Place measures
    // again per run, so its total can differ from this one.
    int MeasureRange(std::size_t b, std::size_t e) const {
        int total = 0;
        for (std::size_t i = b; i < e;) {
            std::size_t j = i + 1;
            while (j < e && fontOf_[j] == fontOf_[i]) ++j;
            Piece p{
                fonts_[fontOf_[i]],
                text::EncodeUtf8(text_, i, j),
                std::any_of(text_.begin() + static_cast<std::ptrdiff_t>(i),
                            text_.begin() + static_cast<std::ptrdiff_t>(j), text::IsRightToLeft),
                ScriptOf(text_, i, j),
                0,
                0};
            total += Width(p);
            i = j;
        }
        return total;
    }

    // Greedy breaking of [b, e) into lines no wider than wrapPixels (a word wider than that
    // gets a line of its own); the spaces at a break belong to no line.
    void Wrap(std::size_t b, std::size_t e, int wrapPixels,
              std::vector<std::pair<std::size_t, std::size_t>>& lines) const {
        auto trimEnd = [this](std::size_t from, std::size_t to) {
            while (to > from && IsSpaceAt(to - 1)) --to;
            return to;
        };
        // Without a wrap width the line is kept whole, trailing spaces included.
        if (wrapPixels <= 0) {
            lines.emplace_back(b, e);
            return;
        }
        std::size_t start = b;
        if (b == e) lines.emplace_back(b, e);  // an empty line keeps its height
        while (start < e) {
            // 0 stands for no break found yet; it cannot be a real one, as candidates begin at
            // start + 1.
            std::size_t fit = 0;
            for (std::size_t j = start + 1; j <= e; ++j) {
                if (j < e && !text::CanBreakBefore(text_, j)) continue;
                const int w = MeasureRange(start, trimEnd(start, j));
                // Say "aa", "aa bb" and "aa bb cc" measure 40, 90 and 140 against a width of 100:
                // fit becomes 3, then 6, and the third candidate ends the search. The line is [0,
                // 5) and the next starts at 6. Accepting the first candidate at any width gives an
                // overlong word its line and guarantees that start advances.
                if (w <= wrapPixels || fit == 0) fit = j;
                if (w > wrapPixels) break;
            }
            lines.emplace_back(start, trimEnd(start, fit));
            start = fit;
            while (start < e && IsSpaceAt(start)) ++start;
        }
    }

    std::vector<char32_t> text_;
    std::vector<TTF_Font*> fonts_;
    // Parallel to text_: the index in fonts_ of the font for each character, kept in one byte.
    std::vector<std::uint8_t> fontOf_;
    bool rtl_ = false;
    // Size in pixels without any outline; RenderText adds the ring itself.
    int width_ = 0;
    int height_ = 0;
};

}  // namespace

// Returns a new surface that belongs to the caller, or null for empty text, a missing font or a
// failed surface. wrapPixels of 0 breaks lines at newlines alone.
SDL_Surface* RenderText(RenderSystem& render, const FontDef& def, std::string_view utf8,
                        int wrapPixels, TextLineAlign align, int outlinePx) {
    TTF_Font* font = render.Font(def);
    if (!font || utf8.empty()) return nullptr;
    Layout layout(render, def, text::DecodeUtf8(utf8));
    if (layout.Simple(wrapPixels)) {
        const std::vector<char32_t> cps = text::DecodeUtf8(utf8);
        // An earlier text may have left the shared font set to right-to-left or to another script,
        // so both are set even on this plain path.
        Prepare(font, false, ScriptOf(cps, 0, cps.size()));
        TTF_SetFontWrappedAlign(font, align == TextLineAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextLineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
        // The font is shared: its outline is set for this one raster only.
        if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
        // A string_view need not end in a zero byte, which SDL_ttf relies on, hence the copy.
        const std::string whole(utf8);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
            font, whole.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPixels));
        if (outlinePx > 0) TTF_SetFontOutline(font, 0);
        if (!s) Log("render: text \"", whole, "\" did not render: ", TTF_GetError());
        return s;
    }
    // Placed without outlines; an outline piece is the same piece grown by the ring on each
    // side, so it lands on the same pen position in a sheet grown the same way.
    const std::vector<Piece> pieces = layout.Place(wrapPixels, align);
    const int ring = std::max(0, outlinePx);
    // At least one pixel each way, so a text of no width still yields a surface. A 100 by 32
    // layout with a ring of 2 needs 104 by 36.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, layout.width() + 2 * ring),
                                                        std::max(1, layout.height() + 2 * ring), 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) return nullptr;
    // Combine keeps the larger alpha, so the sheet has to start fully transparent.
    SDL_FillRect(sheet, nullptr, 0);
    for (const Piece& p : pieces) {
        // A piece of spaces has no ink; its width is already in the position of the pieces after
        // it.
        if (p.utf8.find_first_not_of(' ') == std::string::npos) continue;
        Prepare(p.font, p.rtl, p.script);
        if (ring > 0) TTF_SetFontOutline(p.font, ring);
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(p.font, p.utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (ring > 0) TTF_SetFontOutline(p.font, 0);
        // A piece that fails leaves a gap of its measured width, and the others are still drawn.
        if (!s) {
            Log("render: text \"", p.utf8, "\" did not render: ", TTF_GetError());
            continue;
        }
        // No offset for the ring is needed: with a ring of 2, a piece at x = 40 has its outline
        // start at 40 and its glyphs at 42, the same shift for all pieces.
        Combine(s, sheet, p.x, p.y);
        SDL_FreeSurface(s);
    }
    return sheet;
}

}  // namespace engine
