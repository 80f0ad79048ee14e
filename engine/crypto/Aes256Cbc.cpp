/*
 * Checks the key sizes and input length, then runs one whole buffer through a fresh OpenSSL cipher
 * context. Both directions share Run and differ only in its flag and in the block check made
 * before deciphering. Failures come back as a CryptoResult with a message.
 */
#include "engine/crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace engine {
namespace {

// Lets the context be freed on every return path of Run.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const char* CheckKey(const AesKey& key) {
    if (key.key.size() != AesKey::kKeySize) return "aes: key must be 32 bytes";
    if (key.iv.size() != AesKey::kIvSize) return "aes: vector must be 16 bytes";
    return nullptr;
}

CryptoResult<Bytes> Run(const AesKey& key, const std::uint8_t* data, std::size_t size,
                        bool encrypt) {
    if (const char* bad = CheckKey(key)) return CryptoResult<Bytes>::Fail(bad);
    // EVP takes lengths as int; the margin leaves room for the padding block as well.
    if (size > static_cast<std::size_t>(INT_MAX) - 32)
        return CryptoResult<Bytes>::Fail("aes: input too large");
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return CryptoResult<Bytes>::Fail("aes: out of memory");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data(),
                          encrypt ? 1 : 0) != 1)
        return CryptoResult<Bytes>::Fail("aes: cipher setup failed");
    // PKCS7 is EVP's default padding; set it anyway so the format does not hang on a default.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    // Padding adds 1 to 16 bytes: 20 bytes become 32, and 16 also become 32.
    Bytes out(size + 16);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data, static_cast<int>(size)) != 1)
        return CryptoResult<Bytes>::Fail("aes: transform failed");
    int tail = 0;
    // When deciphering, the last block is held back until this call, which checks and strips its
    // padding.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        return CryptoResult<Bytes>::Fail(encrypt ? "aes: final block failed"
                                                 : "aes: bad padding or wrong key");
    out.resize(static_cast<std::size_t>(written + tail));
    return CryptoResult<Bytes>::Ok(std::move(out));
}

}  // namespace

CryptoResult<Bytes> AesCbcEncrypt(const AesKey& key, const std::uint8_t* data, std::size_t size) {
    return Run(key, data, size, true);
}

CryptoResult<Bytes> AesCbcDecrypt(const AesKey& key, const Bytes& cipher) {
    // Even empty plain text enciphers to one block, so an empty cipher text is an error.
    if (cipher.empty() || cipher.size() % 16 != 0)
        return CryptoResult<Bytes>::Fail("aes: cipher text is not a whole number of blocks");
    return Run(key, cipher.data(), cipher.size(), false);
}

}  // namespace engine
