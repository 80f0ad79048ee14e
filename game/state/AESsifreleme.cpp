/*
 * Turns save text into Base64 cipher text and back with one configured key and one vector that
 * stays the same between runs. Both directions build their cipher in AEScryptoProviderCreator,
 * which checks the key length and then asks GetAesIV for the vector. GetAesIV looks in the cache,
 * then the store, then the side file, and makes a random vector last. Configure must come first,
 * since it supplies the key, the store and the side file path shared by the static methods.
 */
#include "game/state/AESsifreleme.h"

#include <optional>

#include "engine/app/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/RandomBytes.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/KeyValueStore.h"
#include "game/state/SaveLoad.h"

using engine::Bytes;
using engine::CryptoResult;

namespace {

// The vector's bytes when text is the Base64 of exactly 16 bytes.
std::optional<Bytes> DecodeVector(const std::string& text) {
    CryptoResult<Bytes> decoded = engine::Base64Decode(text);
    // The size check matters as much as the decoding: valid Base64 of, say, 12 bytes is refused,
    // and the caller goes on to its next source.
    if (!decoded.ok() || decoded.value().size() != engine::AesKey::kIvSize) return std::nullopt;
    return std::move(decoded).value();
}

std::string Trimmed(std::string text) {
    // Only the end is trimmed, so a line break added when the side file was edited by hand does
    // not spoil the Base64 text.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

void AESsifreleme::Configure(std::string keyText, engine::KeyValueStore& kvStore,
                             std::filesystem::path vectorFile) {
    key = std::move(keyText);
    store = &kvStore;
    iv.clear();
    // An empty ivBase64Kontrol makes the next GetAesIV read the store and the side file again
    // instead of returning a vector cached for an earlier configuration.
    ivBase64Kontrol.clear();
    ivFile = std::move(vectorFile);
}

void AESsifreleme::Unconfigure() {
    key.clear();
    store = nullptr;
    iv.clear();
    ivBase64Kontrol.clear();
    ivFile.clear();
}

CryptoResult<Bytes> AESsifreleme::GetAesIV() {
    // A non-empty ivBase64Kontrol marks iv as ready. It is assigned last, after iv, so a failed
    // attempt leaves it empty and the next call searches again.
    if (!ivBase64Kontrol.empty()) return CryptoResult<Bytes>::Ok(iv);
    if (!store) return CryptoResult<Bytes>::Fail("save cipher: not configured");
    std::string text;
    std::optional<Bytes> vector;
    std::string sideText;
    if (!ivFile.empty()) {
        if (engine::FileRead side = engine::ReadFile(ivFile, engine::kDataFileLimits); side.ok())
            sideText = Trimmed(std::move(side.data));
    }
    if (store->HasKey(kIvKey)) {
        text = store->GetString(kIvKey);
        vector = DecodeVector(text);
        if (!vector) engine::Log("save cipher: the vector in the store is unusable");
    }
    if (!vector && !sideText.empty()) {
        if ((vector = DecodeVector(sideText))) {
            text = sideText;
            engine::Log("save cipher: the vector was taken from ", kIvFileName);
            // Puts the side file's vector back under kIvKey, replacing an unusable entry. With
            // saving switched off the entry is set but the store is not told to save.
            store->SetString(kIvKey, text);
            if (!SaveLoad::KaydetmeKapali()) store->Save();
        }
    }
    bool onDisk = vector.has_value();
    if (!vector) {
        // A fresh installation (or both copies lost: a new vector at least lets new saves work).
        CryptoResult<Bytes> fresh = engine::RandomBytes(engine::AesKey::kIvSize);
        if (!fresh.ok()) return fresh;
        vector = std::move(fresh).value();
        text = engine::Base64Encode(*vector);
        store->SetString(kIvKey, text);
        onDisk = !SaveLoad::KaydetmeKapali() && store->Save();
    }
    // The side copy is written before any file depends on the vector, or that file is lost
    // with a damaged store.
    if (!ivFile.empty() && sideText != text && !SaveLoad::KaydetmeKapali()) {
        // sideText is empty when the side file is missing or unreadable, so it differs from text
        // and the file gets written. When the two copies disagree, the store's vector wins and
        // replaces the side file's.
        if (engine::DefaultFileWriter().WriteAtomically(ivFile, text))
            onDisk = true;
        else
            engine::Log("save cipher: ", kIvFileName, " could not be written");
    }
    if (!onDisk) return CryptoResult<Bytes>::Fail("save cipher: could not store the vector");
    iv = std::move(*vector);
    ivBase64Kontrol = text;
    return CryptoResult<Bytes>::Ok(iv);
}

CryptoResult<engine::AesKey> AESsifreleme::AEScryptoProviderCreator() {
    // Counts bytes, not characters, so a non-ASCII letter takes up more than one of the 32. After
    // Unconfigure the key is empty and the call ends here, before the store is needed.
    if (key.size() != engine::AesKey::kKeySize)
        return CryptoResult<engine::AesKey>::Fail("save cipher: the key text must be 32 bytes");
    CryptoResult<Bytes> vector = GetAesIV();
    if (!vector.ok()) return CryptoResult<engine::AesKey>::Fail(vector.error());
    return CryptoResult<engine::AesKey>::Ok(
        engine::AesKey{Bytes(key.begin(), key.end()), std::move(vector).value()});
}

CryptoResult<std::string> AESsifreleme::AESEncryption(std::string_view inputData) {
    CryptoResult<engine::AesKey> cipher = AEScryptoProviderCreator();
    if (!cipher.ok()) return CryptoResult<std::string>::Fail(cipher.error());
    // PKCS7 adds 1 to 16 bytes, so 5 bytes of text become 16 cipher bytes and 16 bytes become 32.
    CryptoResult<Bytes> out = engine::AesCbcEncrypt(cipher.value(), inputData);
    if (!out.ok()) return CryptoResult<std::string>::Fail(out.error());
    return CryptoResult<std::string>::Ok(engine::Base64Encode(out.value()));
}

CryptoResult<std::string> AESsifreleme::AESDecryption(std::string_view inputData) {
    CryptoResult<engine::AesKey> cipher = AEScryptoProviderCreator();
    if (!cipher.ok()) return CryptoResult<std::string>::Fail(cipher.error());
    // Undoes AESEncryption in reverse order: Base64 first, then the cipher. Text written under
    // another key or vector cannot be read back.
    CryptoResult<Bytes> raw = engine::Base64Decode(inputData);
    if (!raw.ok()) return CryptoResult<std::string>::Fail(raw.error());
    CryptoResult<Bytes> plain = engine::AesCbcDecrypt(cipher.value(), raw.value());
    if (!plain.ok()) return CryptoResult<std::string>::Fail(plain.error());
    return CryptoResult<std::string>::Ok(std::string(plain.value().begin(), plain.value().end()));
}
