// The save file's loader: Base64 and AES-256-CBC decipher with the build's key, then the JSON
// record applied over a GameData. Whatever the bytes, neither step may crash or leak, and a
// record that applies must write out as a text that applies to the same record again.
#include <cstdlib>

#include "engine/platform/KeyValueStore.h"
#include "fuzz/FuzzFiles.h"
#include "game/state/AESsifreleme.h"
#include "game/state/BuildSettings.h"
#include "game/state/GameData.h"
#include "game/state/SaveLoad.h"

namespace {

// The vector of the seeds in fuzz/seeds/save (bytes 0 to 15).
constexpr const char* kSeedVector = "AAECAwQFBgcICQoLDA0ODw==";

void ApplyAndRoundTrip(std::string_view json) {
    GameData g;
    if (!SaveLoad::JsonKayitaUygula(json, g)) return;
    const std::string once = SaveLoad::KayitJson(g);
    GameData again;
    if (!SaveLoad::JsonKayitaUygula(once, again)) std::abort();
    if (SaveLoad::KayitJson(again) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::KeyValueStore store{std::filesystem::path()};
    static const bool configured = [] {
        store.SetString(AESsifreleme::kIvKey, kSeedVector);
        AESsifreleme::Configure(BuildSettings::kDefaultSaveKeyText, store);
        return true;
    }();
    (void)configured;
    const std::string_view in = fuzz::Bytes(data, size);
    // As the game reads gData.txt: deciphered, then applied.
    const engine::CryptoResult<std::string> plain = AESsifreleme::AESDecryption(in);
    if (plain.ok()) ApplyAndRoundTrip(plain.value());
    // The same bytes as the record itself (the development switch that writes it in the clear),
    // so that the JSON step is reached without the cipher in the way.
    ApplyAndRoundTrip(in);
    return 0;
}
