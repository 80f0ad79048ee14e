/*
 * Converts bytes to padded Base64 text and back through 24-bit groups: three bytes and four 6-bit
 * digits share one integer, highest bits first. Encoding indexes the alphabet, while decoding uses
 * a reverse table built from the same string at compile time, so the two directions cannot
 * disagree. Decoding stops at the first broken rule and returns an error without partial output.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // -1 marks a byte outside the alphabet. '=' keeps it too, so the decoder must handle padding
    // before the lookup.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(const std::uint8_t* data, std::size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, the exact final
    // length.
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v =
            (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const std::size_t rest = size - i;
    if (rest == 1) {
        // The 8 bits spread over two digits with zeros below: 0x4D gives 19 and 16, so "TQ==".
        const std::uint32_t v = std::uint32_t{data[i]} << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.append("==");
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

CryptoResult<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return CryptoResult<Bytes>::Fail("base64: length is not a multiple of 4");
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if (c == '=') {
                // Padding may only fill the last one or two places of the final group.
                if (!last || k < 2) return CryptoResult<Bytes>::Fail("base64: misplaced padding");
                ++pad;
                // Padding still shifts, so the real digits land on the same bits as in a full
                // group.
                v <<= 6;
                continue;
            }
            if (pad > 0) return CryptoResult<Bytes>::Fail("base64: data after padding");
            const std::int8_t d = kDecode[c];
            if (d < 0) return CryptoResult<Bytes>::Fail("base64: character outside the alphabet");
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // Bits below the last whole byte must be zero: "TR==" fails because R (17) sets bit 12.
        if ((pad == 1 && (v & 0xFF) != 0) || (pad == 2 && (v & 0xFFFF) != 0))
            return CryptoResult<Bytes>::Fail("base64: non-zero bits in the padded group");
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return CryptoResult<Bytes>::Ok(std::move(out));
}

}  // namespace engine
