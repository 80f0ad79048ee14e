/*
 * Hashes and signs with OpenSSL, turns bytes into hex text and back, and finds or makes the
 * 32-byte ticket key. LoadTicketKey tries the setting, then the file, then fresh random bytes
 * which it writes to that file, with Hex and FromHex carrying the key between text and bytes. A
 * key that cannot be had comes back as a failed result, while RandomHex throws.
 */
#include "server/Secrets.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/crypto/RandomBytes.h"

namespace server {

Digest Sha256(std::string_view data) {
    Digest d{};
    // OpenSSL reports the length here; it goes unused because a SHA-256 digest is 32 bytes, just
    // the size of Digest.
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), d.data(), &len, EVP_sha256(), nullptr);
    return d;
}

Digest HmacSha256(const engine::Bytes& key, std::string_view data) {
    Digest d{};
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), d.data(), &len);
    return d;
}

// The lengths are compared first because CRYPTO_memcmp reads a.size() bytes from both sides.
// Unlike memcmp it does not stop at the first difference.
bool ConstantTimeEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Hex(const std::uint8_t* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High nibble first: the byte 175 is 10 * 16 + 15 and becomes "af".
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 15]);
    }
    return out;
}

// Empty text gives an empty key, not nullopt, so a caller that needs a certain length must check
// it, as LoadTicketKey does.
std::optional<engine::Bytes> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    engine::Bytes out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

std::string RandomHex(std::size_t count) {
    auto bytes = engine::RandomBytes(count);
    if (!bytes) throw std::runtime_error("no random bytes: " + bytes.error());
    return Hex(bytes.value().data(), bytes.value().size());
}

engine::CryptoResult<engine::Bytes> LoadTicketKey(const std::filesystem::path& file,
                                                  std::string_view settingHex) {
    using Result = engine::CryptoResult<engine::Bytes>;
    // A setting that is given but malformed is an error; it does not fall through to the file.
    if (!settingHex.empty()) {
        auto key = FromHex(settingHex);
        if (!key || key->size() != 32)
            return Result::Fail("the ticket key setting is not 64 hex digits");
        return Result::Ok(std::move(*key));
    }
    if (std::ifstream in(file); in) {
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        // The file written below ends in a newline, which FromHex would refuse.
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
            s.pop_back();
        auto key = FromHex(s);
        if (!key || key->size() != 32)
            return Result::Fail(file.string() + " does not hold a key of 64 hex digits");
        return Result::Ok(std::move(*key));
    }
    auto key = engine::RandomBytes(32);
    if (!key) return Result::Fail("no random bytes for the ticket key: " + key.error());
    // Owner-only from its creation, and never over an existing file (O_EXCL): two servers
    // starting on one folder at once must not end with different keys.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return LoadTicketKey(file, settingHex);
        return Result::Fail("cannot create " + file.string());
    }
    const std::string text = Hex(key.value().data(), key.value().size()) + "\n";
    // The key counts as stored only once the whole text is written and synced to disk.
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
        ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        // A partly written file left behind would be refused as a bad key on the next start.
        std::filesystem::remove(file);
        return Result::Fail("cannot write " + file.string());
    }
    return key;
}

}  // namespace server
