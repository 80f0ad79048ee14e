// The save file's cipher step: UTF-8 text <-> Base64 of AES-256-CBC (PKCS7). The key is the 32
// bytes of the key text; the vector is kept in the key-value store under "gIVKey".
#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/CryptoResult.h"

namespace engine {
class KeyValueStore;
}

/// Process-wide, main thread only. Configure before the first use; nothing here is logged.
class AESsifreleme {
  public:
    static constexpr const char* kIvKey = "gIVKey";

    /// keyText must be exactly 32 bytes of UTF-8 (otherwise every call fails). store must
    /// outlive the configuration. Forgets the cached vector.
    static void Configure(std::string keyText, engine::KeyValueStore& store);
    /// Forgets the key, the store and the cached vector.
    static void Unconfigure();

    /// Plain text -> Base64 cipher text. On the first use of a fresh installation a random
    /// vector is made and saved in the store before anything is enciphered with it.
    static engine::CryptoResult<std::string> AESEncryption(std::string_view inputData);
    /// Base64 cipher text -> plain text; bad Base64, a wrong key or vector and a damaged last
    /// block are errors.
    static engine::CryptoResult<std::string> AESDecryption(std::string_view inputData);

  private:
    static engine::CryptoResult<engine::AesKey> AEScryptoProviderCreator();
    static engine::CryptoResult<engine::Bytes> GetAesIV();

    static inline std::string key;
    static inline engine::KeyValueStore* store = nullptr;
    static inline engine::Bytes iv;
    static inline std::string ivBase64Kontrol;
};
