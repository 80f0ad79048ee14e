/*
 * Reads the device's language tags, from the browser or from the environment, and matches such
 * tags against a list of codes. MatchLanguage brings each tag to lower case with hyphens, then
 * tries an exact match, the Chinese rule and the bare language before it turns to the next tag.
 * Tag order therefore outweighs precision: "es-MX" before "en" picks "es" even where "en" would
 * match exactly.
 */
#include "engine/i18n/SystemLanguage.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

// Handles ASCII letters alone, so the result does not depend on the C locale as std::tolower's
// would.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

// "pt_BR.UTF-8@euro" -> "pt-br": the encoding and modifier say nothing about the language.
std::string Normalise(std::string_view tag) {
    // Without a dot or at sign cut is npos, and substr keeps the whole tag.
    const std::size_t cut = tag.find_first_of(".@");
    std::string out = LowerAscii(tag.substr(0, cut));
    for (char& c : out)
        if (c == '_') c = '-';
    return out;
}

// The result is a view into tag, whose characters must outlive it.
std::string_view Primary(std::string_view tag) {
    return tag.substr(0, tag.find('-'));
}

// The subtags after the language: "zh-hans-cn" -> {"hans", "cn"}.
std::vector<std::string_view> Rest(std::string_view tag) {
    std::vector<std::string_view> parts;
    std::size_t at = tag.find('-');
    while (at != std::string_view::npos) {
        const std::size_t next = tag.find('-', at + 1);
        // The last subtag has no hyphen after it; npos as the length then takes everything up to
        // the end.
        parts.push_back(tag.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
        at = next;
    }
    return parts;
}

// Chinese tags that mean simplified characters; a tag naming a traditional script or a
// region that writes traditional characters does not.
bool IsSimplifiedChinese(std::string_view tag) {
    if (Primary(tag) != "zh") return false;
    const std::vector<std::string_view> rest = Rest(tag);
    // The script is searched through all subtags before any region, so "zh-hans-hk" counts as
    // simplified.
    for (std::string_view p : rest)
        if (p == "hans") return true;
    for (std::string_view p : rest)
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return false;
    return true;
}

}  // namespace

std::string MatchLanguage(const std::vector<std::string>& tags,
                          const std::vector<std::string>& codes) {
    // want must already be in lower case. The code comes back in its own spelling, which callers
    // can compare directly; an empty string means no match.
    auto has = [&codes](std::string_view want) -> std::string {
        for (const std::string& code : codes)
            if (LowerAscii(code) == want) return code;
        return {};
    };
    for (const std::string& raw : tags) {
        const std::string tag = Normalise(raw);
        if (tag.empty()) continue;
        // "C.UTF-8" has become "c" by now. Without English in codes the next tag gets its turn.
        if (tag == "c" || tag == "posix") {
            if (std::string en = has("en"); !en.empty()) return en;
            continue;
        }
        if (std::string exact = has(tag); !exact.empty()) return exact;
        const std::string_view primary = Primary(tag);
        if (primary == "zh") {
            // A traditional tag gets this far only without an exact match, and then yields to the
            // next tag.
            if (!IsSimplifiedChinese(tag)) continue;
            if (std::string zh = has("zh-hans"); !zh.empty()) return zh;
        }
        // The language alone, or the one regional variant the game has of it.
        for (const std::string& code : codes) {
            const std::string c = LowerAscii(code);
            // The first code in list order wins. Chinese is kept out so that a simplified tag
            // cannot land on some other "zh" code.
            if (Primary(c) == primary && primary != "zh") return code;
        }
    }
    return {};
}

#ifdef __EMSCRIPTEN__

// Joins the tags with commas into buffer; stringToUTF8 writes at most size bytes, the closing zero
// included.
EM_JS(void, BrowserLanguages, (char* buffer, int size), {
    const list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                     : [navigator.language || ""];
    stringToUTF8(list.join(","), buffer, size);
});

std::vector<std::string> SystemLanguageTags() {
    std::vector<std::string> tags;
    char joined[512] = {};
    BrowserLanguages(joined, static_cast<int>(sizeof joined));
    std::string_view all(joined);
    while (!all.empty()) {
        const std::size_t comma = all.find(',');
        // An empty piece between commas is skipped; with no comma left, npos takes the whole
        // remainder and the loop ends below.
        if (comma != 0) tags.emplace_back(all.substr(0, comma));
        if (comma == std::string_view::npos) break;
        all.remove_prefix(comma + 1);
    }
    return tags;
}

#else

// Gives one tag at most; a variable that is set but empty counts as unset.
std::vector<std::string> SystemLanguageTags() {
    // The C library's order for messages: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return {value};
    return {};
}

#endif

}  // namespace engine
