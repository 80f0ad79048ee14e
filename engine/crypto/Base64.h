// Base64 with the standard alphabet and "=" padding, no line breaks (RFC 4648 section 4).
#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace engine {

/// Encodes bytes as one line of standard Base64 with padding.
std::string Base64Encode(const std::uint8_t* data, std::size_t size);
inline std::string Base64Encode(const Bytes& data) {
    return Base64Encode(data.data(), data.size());
}
inline std::string Base64Encode(std::string_view data) {
    return Base64Encode(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

/// Decodes strict standard Base64: length a multiple of 4, padding only at the end, no
/// whitespace, and unused low bits of the last group zero. Anything else is an error.
CryptoResult<Bytes> Base64Decode(std::string_view text);

}  // namespace engine
