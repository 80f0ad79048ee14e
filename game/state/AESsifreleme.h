// The save file's cipher step: UTF-8 text <-> Base64 of AES-256-CBC (PKCS7). The key is the 32
// bytes of the key text; the vector is kept in the key-value store under "gIVKey", and in a
// small side file beside the save so that losing the store never loses the progress.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/CryptoResult.h"

namespace engine {
class KeyValueStore;
}

/// Static interface, main thread only; configured at every App's start, which forgets what an
/// earlier one cached. Neither the key nor the vector is ever logged.
class AESsifreleme {
  public:
    static constexpr const char* kIvKey = "gIVKey";
    /// The side file's name in the data folder: the vector's Base64 text.
    static constexpr const char* kIvFileName = "gIVKey.txt";

    /// keyText must be exactly 32 bytes of UTF-8 (otherwise every call fails). store must
    /// outlive the configuration. vectorFile: the side copy of the vector (empty: none).
    /// Forgets the cached vector.
    static void Configure(std::string keyText, engine::KeyValueStore& store,
                          std::filesystem::path vectorFile = {});
    /// Forgets the key, the store and the cached vector.
    static void Unconfigure();

    /// Plain text -> Base64 cipher text. The vector comes from the store, else from the side
    /// file (and is put back into the store); on a fresh installation a random one is made.
    /// Before anything is enciphered with it, the vector is on disk in the side file or the
    /// store.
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
    static inline std::filesystem::path ivFile;
};
