// AES-256 in CBC mode with PKCS7 padding, on OpenSSL's EVP interface.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace engine {

/// A 32-byte key and a 16-byte vector; both are copied, nothing is kept between calls.
struct AesKey {
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kIvSize = 16;
    Bytes key;  // kKeySize bytes
    Bytes iv;   // kIvSize bytes
};

/// Enciphers plain text; the result is a whole number of 16-byte blocks.
CryptoResult<Bytes> AesCbcEncrypt(const AesKey& key, const std::uint8_t* data, std::size_t size);
inline CryptoResult<Bytes> AesCbcEncrypt(const AesKey& key, std::string_view plain) {
    return AesCbcEncrypt(key, reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
}

/// Deciphers; a wrong length, wrong key or vector that breaks the padding, or a damaged last
/// block is an error, never garbage.
CryptoResult<Bytes> AesCbcDecrypt(const AesKey& key, const Bytes& cipher);

}  // namespace engine
