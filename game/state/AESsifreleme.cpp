#include "game/state/AESsifreleme.h"

#include "engine/app/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/RandomBytes.h"
#include "engine/platform/KeyValueStore.h"

using engine::Bytes;
using engine::CryptoResult;

void AESsifreleme::Configure(std::string keyText, engine::KeyValueStore& kvStore) {
    key = std::move(keyText);
    store = &kvStore;
    iv.clear();
    ivBase64Kontrol.clear();
}

void AESsifreleme::Unconfigure() {
    key.clear();
    store = nullptr;
    iv.clear();
    ivBase64Kontrol.clear();
}

CryptoResult<Bytes> AESsifreleme::GetAesIV() {
    if (!ivBase64Kontrol.empty()) return CryptoResult<Bytes>::Ok(iv);
    if (!store) return CryptoResult<Bytes>::Fail("save cipher: not configured");
    if (store->HasKey(kIvKey)) {
        const std::string text = store->GetString(kIvKey);
        CryptoResult<Bytes> decoded = engine::Base64Decode(text);
        if (decoded.ok() && decoded.value().size() == engine::AesKey::kIvSize) {
            iv = std::move(decoded).value();
            ivBase64Kontrol = text;
            return CryptoResult<Bytes>::Ok(iv);
        }
        // A damaged entry cannot decipher anything; a new vector at least lets new saves work.
        engine::Log("save cipher: the stored vector is unusable; making a new one");
    }
    CryptoResult<Bytes> fresh = engine::RandomBytes(engine::AesKey::kIvSize);
    if (!fresh.ok()) return fresh;
    const std::string text = engine::Base64Encode(fresh.value());
    store->SetString(kIvKey, text);
    // The vector must be on disk before any file depends on it, or that file is lost with it.
    if (!store->Save()) return CryptoResult<Bytes>::Fail("save cipher: could not store the vector");
    iv = std::move(fresh).value();
    ivBase64Kontrol = text;
    return CryptoResult<Bytes>::Ok(iv);
}

CryptoResult<engine::AesKey> AESsifreleme::AEScryptoProviderCreator() {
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
    CryptoResult<Bytes> out = engine::AesCbcEncrypt(cipher.value(), inputData);
    if (!out.ok()) return CryptoResult<std::string>::Fail(out.error());
    return CryptoResult<std::string>::Ok(engine::Base64Encode(out.value()));
}

CryptoResult<std::string> AESsifreleme::AESDecryption(std::string_view inputData) {
    CryptoResult<engine::AesKey> cipher = AEScryptoProviderCreator();
    if (!cipher.ok()) return CryptoResult<std::string>::Fail(cipher.error());
    CryptoResult<Bytes> raw = engine::Base64Decode(inputData);
    if (!raw.ok()) return CryptoResult<std::string>::Fail(raw.error());
    CryptoResult<Bytes> plain = engine::AesCbcDecrypt(cipher.value(), raw.value());
    if (!plain.ok()) return CryptoResult<std::string>::Fail(plain.error());
    return CryptoResult<std::string>::Ok(std::string(plain.value().begin(), plain.value().end()));
}
