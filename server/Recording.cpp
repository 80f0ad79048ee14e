/*
 * Turns a submitted recording into checked script text, and compresses such text for the opposite
 * direction. DecodeRecording runs Base64, then InflateRecording, then the game's reader, and stops
 * at the first step that fails. Callers test error: when it is set, text is empty and lines and
 * lastFrame are still 0.
 */
#include "server/Recording.h"

#include <zlib.h>

#include "engine/crypto/Base64.h"
#include "tools/game/GirdiBetigi.h"

namespace server {

DecodedRecording InflateRecording(std::string_view compressed, std::size_t maxBytes) {
    DecodedRecording out;
    // Zeroed, so that zlib uses its default allocators.
    z_stream z{};
    // 15 + 32: a zlib or a gzip header, told apart by its first bytes.
    if (inflateInit2(&z, 15 + 32) != Z_OK) {
        out.error = "recording_not_zlib";
        out.detail = "cannot start inflating";
        return out;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    char buffer[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        // Corrupt data ends here, and so does an empty or cut-off stream once inflate can get no
        // further (Z_BUF_ERROR); rc then marks it as not whole.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        const std::size_t produced = sizeof buffer - z.avail_out;
        // Checked before appending, so text never passes maxBytes. With a cap of 20000, a first
        // block of 16384 leaves room for 3616 more; one byte over refuses the whole recording.
        if (out.text.size() + produced > maxBytes) {
            inflateEnd(&z);
            out.text.clear();
            out.error = "recording_too_large";
            out.detail = "the recording inflates past " + std::to_string(maxBytes) + " bytes";
            return out;
        }
        out.text.append(buffer, produced);
        // No progress with input left means a stream that ends early.
        if (rc == Z_OK && produced == 0 && z.avail_in == 0) break;
    }
    // Input left after the stream's end is refused too, so a second gzip member joined to the
    // first does not pass.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) {
        out.text.clear();
        out.error = "recording_not_zlib";
        out.detail = rc == Z_STREAM_END ? "bytes after the compressed stream"
                                        : "the recording is not a whole zlib or gzip stream";
    }
    return out;
}

DecodedRecording DecodeRecording(std::string_view base64, std::size_t maxBytes) {
    const auto bytes = engine::Base64Decode(base64);
    if (!bytes) {
        DecodedRecording out;
        out.error = "recording_not_base64";
        out.detail = "the recording is not standard Base64";
        return out;
    }
    const engine::Bytes& b = bytes.value();
    DecodedRecording out = InflateRecording(
        std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), maxBytes);
    if (!out.error.empty()) return out;
    const yorunge::GirdiBetigi script = yorunge::GirdiBetigiOku(out.text);
    if (!script.error.empty()) {
        out.text.clear();
        out.error = "recording_malformed";
        out.detail = script.error;
        return out;
    }
    out.lines = script.lines.size();
    // Takes the highest frame, whatever the order of the lines.
    for (const yorunge::GirdiSatiri& l : script.lines)
        if (l.frame > out.lastFrame) out.lastFrame = l.frame;
    return out;
}

std::string DeflateRecording(std::string_view text) {
    // compressBound gives the worst-case size; compress2 then sets size to the bytes it wrote, and
    // resize cuts off the rest.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
    out.resize(size);
    return out;
}

}  // namespace server
