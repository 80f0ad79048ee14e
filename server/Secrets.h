// The server's secrets: player tokens (random, kept only as a SHA-256 digest) and the key that
// signs run tickets (HMAC-SHA256), with the constant-time comparison both need.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace server {

using Digest = std::array<std::uint8_t, 32>;

Digest Sha256(std::string_view data);
Digest HmacSha256(const engine::Bytes& key, std::string_view data);
/// Equal length and bytes, in time that does not depend on where they differ.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

std::string Hex(const std::uint8_t* data, std::size_t size);
inline std::string Hex(const Digest& d) {
    return Hex(d.data(), d.size());
}
/// Lower- or upper-case hex of an even length; nullopt otherwise.
std::optional<engine::Bytes> FromHex(std::string_view hex);

/// `count` random bytes as hex; throws std::runtime_error when OpenSSL's generator fails (the
/// server does not hand out guessable tokens).
std::string RandomHex(std::size_t count);

/// The ticket key: `settingHex` when given (64 hex digits, from the environment), else the
/// key in `file`, made with 32 random bytes and written owner-only on first start. An error
/// text names what is wrong, never the key.
engine::CryptoResult<engine::Bytes> LoadTicketKey(const std::filesystem::path& file,
                                                  std::string_view settingHex);

}  // namespace server
