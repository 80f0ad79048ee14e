// A temp data folder with a real key-value store and the save file configured on it, and a
// record with every stored member set to something other than its default.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/KeyValueStore.h"
#include "game/state/AESsifreleme.h"
#include "game/state/BuildSettings.h"
#include "game/state/SaveLoad.h"
#include "tests/engine/platform/TempFolder.h"

namespace statetest {

inline GameData FullRecord() {
    GameData g;
    std::int32_t coins = 1234;
    g.CoinArtir(coins);
    std::int32_t spend = -34;
    g.CoinArtir(spend);
    g.highscore = 87;
    g.level = 6;
    g.totalScore = 2147480000;
    g.chestKeySayi = 2;
    g.karakterDataList.SetSecilenItemNoVeID(1, 1002);
    g.karakterDataList.alinanItemlerIDRef = {1001, 1002, -5};
    g.temaDataList.SetSecilenItemNoVeID(0, 2001);
    g.temaDataList.alinanItemlerIDRef = {2001};
    g.SetCoinAdedi(3);
    g.harikaAtisSayiIstatistik = 41;
    g.maxYapilanKomboSayiIstatistik = 9;
    g.doubleAtisSayiIstatistik = 12;
    g.normalAtisSayiIstatistik = 300;
    g.tegetAtisSayiIstatistik = 55;
    g.deliksizAtisSayiIstatistik = 7;
    g.currentMissionDataSOWrapper =
        CurrentMissionDataSOWrapper{.ID = 4,
                                    .missionYapilanMiktar = 17,
                                    .missionAktiflikDurumu = MissionAktiflikDurumu::MissionAktif};
    g.countDownSOWrapperList = {{-2137417746, "12/23/2025 11:41:07"},
                                {77, "Ünicode \"quoted\" \\ end"}};
    g.sonGuvenilenZaman = "2031-06-07T05:09:10Z";
    g.sonGuvenilenAcilis = "057c8d25-a050-4951-ac20-568fcc362fff@2754.977";
    g.inisSayisi = 23;
    g.kisaTurAciklamaSayisi = 2;
    return g;
}

class StateFolder : public ::testing::Test {
  protected:
    void SetUp() override { Restart(); }
    void TearDown() override {
        AESsifreleme::Unconfigure();
        SaveLoad::Configure({});
        SaveLoad::jsonOkunakliKaydet = false;
    }
    /// Forgets everything in memory and reopens the store from disk, as a new start would.
    void Restart() {
        SaveLoad::Configure({});
        store = std::make_unique<engine::KeyValueStore>(tmp / "prefs.json");
        AESsifreleme::Configure(BuildSettings::kDefaultSaveKeyText, *store,
                                tmp / AESsifreleme::kIvFileName);
        SaveLoad::Configure({.dataFolder = tmp.path(), .store = store.get()});
    }
    std::filesystem::path SavePath() const { return tmp / "gData.txt"; }

    testutil::TempFolder tmp;
    std::unique_ptr<engine::KeyValueStore> store;
};

}  // namespace statetest
