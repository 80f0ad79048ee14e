#include "engine/platform/JsonText.h"

#include <cstring>

namespace engine {

std::size_t JsonTooDeepAt(std::string_view text, int maxDepth) {
    // One pass over the brackets outside strings: for a text that parses, their depth is the
    // document's nesting; for one that does not, the parser stops at the damage anyway, and the
    // text before the damage is counted right.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

nlohmann::json ParseJson(std::string_view text, std::string* error,
                         const nlohmann::json::parser_callback_t& callback) {
    const std::size_t deep = JsonTooDeepAt(text);
    const std::string_view parsed = deep == std::string_view::npos ? text : text.substr(0, deep);
    std::string why;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(parsed.begin(), parsed.end(), callback, true);
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, ...": the tag says nothing
        // a reader of the line needs.
        const char* what = e.what();
        if (const char* end = std::strchr(what, ']'); what[0] == '[' && end) what = end + 1;
        while (*what == ' ') ++what;
        why = what;
        doc = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (deep != std::string_view::npos) {
        why = "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
              " levels (at byte " + std::to_string(deep) + ")";
        doc = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (error) *error = why;
    return doc;
}

}  // namespace engine
