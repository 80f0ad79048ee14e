// The designer files (assets/data): the first byte picks the file the rest becomes. Whatever the
// bytes, a load either takes the values or refuses them with one line that begins with the
// file's name, never a crash, an exception past the loader or a sanitizer report; the values a
// load takes are then used as the game uses them.
#include <cstdlib>
#include <string>

#include "engine/app/Random.h"
#include "engine/scene/DataAsset.h"
#include "fuzz/FuzzFiles.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/CountDownSO.h"
#include "game/rewards/DailyMissionManagerSO.h"
#include "game/screens/PowerShop.h"
#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"

namespace {

bool Load(engine::DataAsset& asset, std::string_view bytes) {
    const std::filesystem::path file = fuzz::Scratch() / (asset.assetName() + ".json");
    fuzz::Write(file, bytes);
    std::string error;
    const bool ok = engine::DataAssetRegistry::Load(asset, fuzz::Scratch(), &error);
    if (ok != error.empty()) std::abort();
    if (!ok && (error.rfind(file.string() + ": ", 0) != 0 ||
                error.find_first_of("\n\r") != std::string::npos))
        std::abort();
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0: {
            TemaData themes;
            if (Load(themes, rest) && themes.GetTdataLength() < 1) std::abort();
            (void)themes.CurrentTemaItem();
            break;
        }
        case 1: {
            KarakterData characters;
            (void)Load(characters, rest);
            break;
        }
        case 2: {
            PowerDataListesi powers;
            (void)Load(powers, rest);
            break;
        }
        case 3: {
            Kivra::Countdown::CountDownManagerSO countdowns;
            (void)Load(countdowns, rest);
            break;
        }
        case 4: {
            DailyMissionManagerSO chain;
            if (Load(chain, rest))
                for (int kind = 0; kind < 7; ++kind)
                    if (MissionDataSO* m = chain.MissionByTur(static_cast<MissionTuru>(kind)))
                        if (m->missionHedefMiktar < 1) std::abort();
            break;
        }
        default: {
            ChestData chest;
            if (Load(chest, rest)) {
                engine::Random rng(size);
                for (int i = 0; i < 8; ++i) {
                    const int pick = chest.CurveWeightedRandom(rng);
                    if (pick < 0 || pick >= static_cast<int>(chest.chestDataItem.size()))
                        std::abort();
                }
            }
            break;
        }
    }
    return 0;
}
