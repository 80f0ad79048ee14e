// The one way the game parses JSON it reads: from a file, the network or the command line.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// The deepest nesting of arrays and objects a JSON text the game reads may have. The game
/// writes at most four levels (the save record's shop lists, glyphs.json's fonts) and its
/// designer files three; 64 leaves every format room to grow while bounding what a hostile
/// file can make of a parsed document: copying, dumping or comparing one recurses once a
/// level, and 150,000 levels (300 KB of brackets) overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

/// Parses `text` as one JSON value without throwing. The result is discarded (is_discarded())
/// when the text does not parse, nests deeper than kMaxJsonDepth or holds a number no double
/// can hold (1e999); `error`, when given, then says why and where. A text too deep is parsed
/// only up to the bracket that goes too deep, so `callback` (nlohmann's parser callback) sees
/// what comes before it as it would a file cut off there.
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr,
                         const nlohmann::json::parser_callback_t& callback = nullptr);

/// The offset of the first '[' or '{' (outside strings) that opens a level deeper than
/// `maxDepth`, or std::string_view::npos when there is none.
std::size_t JsonTooDeepAt(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
