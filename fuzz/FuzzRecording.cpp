// A submitted run's recording as the board server reads it: any bytes, inflated under a cap
// (zlib or gzip) and parsed by the game's own script reader, give a script or a reason, never
// a crash, a hang or an inflation past the cap. The input is the compressed bytes, so the
// fuzzer reaches the inflater's edge cases as well as the reader's.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/crypto/Base64.h"
#include "server/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kCap = 1 << 20;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const server::DecodedRecording inflated = server::InflateRecording(bytes, kCap);
    if (inflated.text.size() > kCap) __builtin_trap();
    // The whole path a body takes, Base64 included.
    const server::DecodedRecording decoded =
        server::DecodeRecording(engine::Base64Encode(bytes), kCap);
    if (decoded.error.empty() != inflated.error.empty() && inflated.error.empty() &&
        decoded.error != "recording_malformed")
        __builtin_trap();
    // The raw bytes as a script, uncompressed: the reader alone.
    (void)server::DecodeRecording(engine::Base64Encode(server::DeflateRecording(bytes)), kCap);
    return 0;
}
