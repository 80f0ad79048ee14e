// A submitted run's input recording: Base64 of a zlib or gzip stream of the game's --record
// text. Decoding caps the inflated size, so a small body cannot unpack into gigabytes, and the
// text is checked with the game's own script reader, the one the re-run will use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

struct DecodedRecording {
    /// The script text, one JSON object a line.
    std::string text;
    std::size_t lines = 0;
    /// The frame of the last line (0 for an empty recording).
    std::uint64_t lastFrame = 0;
    /// Empty when good; otherwise a reason code ("recording_not_base64", "recording_not_zlib",
    /// "recording_too_large", "recording_malformed").
    std::string error;
    /// What was wrong, for the person reading the answer.
    std::string detail;
};

/// Inflates `compressed` (zlib or gzip) into at most `maxBytes`.
DecodedRecording InflateRecording(std::string_view compressed, std::size_t maxBytes);
/// Base64-decodes, inflates and parses.
DecodedRecording DecodeRecording(std::string_view base64, std::size_t maxBytes);

/// zlib-compresses `text` (what a client sends, before Base64; tests and tools).
std::string DeflateRecording(std::string_view text);

}  // namespace server
