#include "game/state/SaveLoad.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/KeyValueStore.h"
#include "game/state/AESsifreleme.h"

namespace {

engine::KeyValueStore* gStore = nullptr;
engine::FileWriter* gWriter = nullptr;
std::filesystem::path gFolder;

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

OrderedJson ShopListJson(const ShopManagerSOList& list) {
    OrderedJson j = OrderedJson::object();
    j["_secilenItemID"] = list._secilenItemID;
    j["alinanItemlerIDRef"] = list.alinanItemlerIDRef;
    return j;
}

// A member must be an integer in the 32-bit range; floats, booleans and strings are refused.
bool ReadInt(const Json& j, std::int32_t& out) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool ReadIntMember(const Json& obj, const char* name, std::int32_t& out) {
    const auto it = obj.find(name);
    return it == obj.end() || ReadInt(*it, out);
}

bool ReadShopList(const Json& j, ShopManagerSOList& list) {
    if (!j.is_object()) return false;
    if (!ReadIntMember(j, "_secilenItemID", list._secilenItemID)) return false;
    if (const auto it = j.find("alinanItemlerIDRef"); it != j.end()) {
        if (!it->is_array()) return false;
        std::vector<std::int32_t> ids;
        ids.reserve(it->size());
        for (const Json& e : *it) {
            std::int32_t v = 0;
            if (!ReadInt(e, v)) return false;
            ids.push_back(v);
        }
        list.alinanItemlerIDRef = std::move(ids);
    }
    return true;
}

bool ReadMission(const Json& j, std::optional<CurrentMissionDataSOWrapper>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object()) return false;
    CurrentMissionDataSOWrapper m = out.value_or(CurrentMissionDataSOWrapper{});
    std::int32_t state = static_cast<std::int32_t>(m.missionAktiflikDurumu);
    if (!ReadIntMember(j, "ID", m.ID) ||
        !ReadIntMember(j, "missionYapilanMiktar", m.missionYapilanMiktar) ||
        !ReadIntMember(j, "missionAktiflikDurumu", state))
        return false;
    if (state < 0 || state > 3) return false;
    m.missionAktiflikDurumu = static_cast<MissionAktiflikDurumu>(state);
    out = m;
    return true;
}

bool ReadCountDowns(const Json& j, std::vector<CountDownSOWrapper>& out) {
    if (!j.is_array()) return false;
    std::vector<CountDownSOWrapper> list;
    list.reserve(j.size());
    for (const Json& e : j) {
        if (!e.is_object()) return false;
        CountDownSOWrapper w;
        if (!ReadIntMember(e, "Id", w.Id)) return false;
        if (const auto it = e.find("endTimeString"); it != e.end()) {
            if (!it->is_string()) return false;
            w.endTimeString = it->get<std::string>();
        }
        list.push_back(std::move(w));
    }
    out = std::move(list);
    return true;
}

}  // namespace

void SaveLoad::Configure(const SaveLoadDef& def) {
    gFolder = def.dataFolder;
    gStore = def.store;
    gWriter = def.writer;
    gDataPath = gFolder.empty() ? std::filesystem::path() : gFolder / kFileName;
}

std::string SaveLoad::KayitJson(const GameData& g, bool okunakli) {
    OrderedJson j = OrderedJson::object();
    j["vers"] = g.vers_;
    j["_altin"] = g._altin;
    j["_alKont1"] = g._alKont1;
    j["_alKont2"] = g._alKont2;
    j["highscore"] = g.highscore;
    j["level"] = g.level;
    j["totalScore"] = g.totalScore;
    j["chestKeySayi"] = g.chestKeySayi;
    j["karakterDataList"] = ShopListJson(g.karakterDataList);
    j["temaDataList"] = ShopListJson(g.temaDataList);
    j["_coinAdedi"] = g._coinAdedi;
    j["artiTopAltinIstatistik"] = g.artiTopAltinIstatistik;
    j["eksiTopAltinIstatistik"] = g.eksiTopAltinIstatistik;
    j["harikaAtisSayiIstatistik"] = g.harikaAtisSayiIstatistik;
    j["maxYapilanKomboSayiIstatistik"] = g.maxYapilanKomboSayiIstatistik;
    j["doubleAtisSayiIstatistik"] = g.doubleAtisSayiIstatistik;
    j["normalAtisSayiIstatistik"] = g.normalAtisSayiIstatistik;
    j["tegetAtisSayiIstatistik"] = g.tegetAtisSayiIstatistik;
    j["deliksizAtisSayiIstatistik"] = g.deliksizAtisSayiIstatistik;
    if (g.currentMissionDataSOWrapper) {
        OrderedJson m = OrderedJson::object();
        m["ID"] = g.currentMissionDataSOWrapper->ID;
        m["missionYapilanMiktar"] = g.currentMissionDataSOWrapper->missionYapilanMiktar;
        m["missionAktiflikDurumu"] =
            static_cast<std::int32_t>(g.currentMissionDataSOWrapper->missionAktiflikDurumu);
        j["currentMissionDataSOWrapper"] = std::move(m);
    } else {
        j["currentMissionDataSOWrapper"] = nullptr;
    }
    OrderedJson list = OrderedJson::array();
    for (const CountDownSOWrapper& w : g.countDownSOWrapperList) {
        OrderedJson e = OrderedJson::object();
        e["Id"] = w.Id;
        e["endTimeString"] = w.endTimeString;
        list.push_back(std::move(e));
    }
    j["countDownSOWrapperList"] = std::move(list);
    // Invalid UTF-8 in a countdown text is replaced rather than aborting the save.
    return okunakli ? j.dump(4, ' ', false, OrderedJson::error_handler_t::replace)
                    : j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool SaveLoad::JsonKayitaUygula(std::string_view text, GameData& gData) {
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    GameData g = gData;
    const struct {
        const char* name;
        std::int32_t* field;
    } ints[] = {{"vers", &g.vers_},
                {"_altin", &g._altin},
                {"_alKont1", &g._alKont1},
                {"_alKont2", &g._alKont2},
                {"highscore", &g.highscore},
                {"level", &g.level},
                {"totalScore", &g.totalScore},
                {"chestKeySayi", &g.chestKeySayi},
                {"_coinAdedi", &g._coinAdedi},
                {"artiTopAltinIstatistik", &g.artiTopAltinIstatistik},
                {"eksiTopAltinIstatistik", &g.eksiTopAltinIstatistik},
                {"harikaAtisSayiIstatistik", &g.harikaAtisSayiIstatistik},
                {"maxYapilanKomboSayiIstatistik", &g.maxYapilanKomboSayiIstatistik},
                {"doubleAtisSayiIstatistik", &g.doubleAtisSayiIstatistik},
                {"normalAtisSayiIstatistik", &g.normalAtisSayiIstatistik},
                {"tegetAtisSayiIstatistik", &g.tegetAtisSayiIstatistik},
                {"deliksizAtisSayiIstatistik", &g.deliksizAtisSayiIstatistik}};
    for (const auto& m : ints)
        if (!ReadIntMember(j, m.name, *m.field)) return false;
    if (const auto it = j.find("karakterDataList");
        it != j.end() && !ReadShopList(*it, g.karakterDataList))
        return false;
    if (const auto it = j.find("temaDataList"); it != j.end() && !ReadShopList(*it, g.temaDataList))
        return false;
    if (const auto it = j.find("currentMissionDataSOWrapper");
        it != j.end() && !ReadMission(*it, g.currentMissionDataSOWrapper))
        return false;
    if (const auto it = j.find("countDownSOWrapperList");
        it != j.end() && !ReadCountDowns(*it, g.countDownSOWrapperList))
        return false;
    g.SetCoinAdedi(g._coinAdedi);
    // Assignment keeps the address of every member, so the catalogues that point at the shop
    // lists keep pointing at the record.
    gData = std::move(g);
    return true;
}

void SaveLoad::KeepAside() {
    std::filesystem::path aside = gDataPath;
    aside += ".unreadable";
    std::error_code ec;
    // Never overwrite an earlier kept copy: it may be the only one that still opens.
    for (int n = 2; std::filesystem::exists(aside, ec) && n < 100; ++n) {
        aside = gDataPath;
        aside += ".unreadable." + std::to_string(n);
    }
    std::filesystem::rename(gDataPath, aside, ec);
    engine::Log("save file: ", kFileName, " cannot be read; kept as ", aside.filename().string(),
                ", starting from defaults");
}

SaveLoad::LoadResult SaveLoad::LoadGame(GameData& gData) {
    if (gFolder.empty()) return LoadResult::NoFile;
    gDataPath = gFolder / kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(gDataPath, ec)) return LoadResult::NoFile;
    const std::optional<std::string> text = engine::ReadWholeFile(gDataPath);
    bool ok = text.has_value();
    if (ok) {
        if (jsonOkunakliKaydet) {
            ok = JsonKayitaUygula(*text, gData);
        } else {
            // Tools and editors add a final newline; it is not part of the Base64 text.
            std::string_view body = *text;
            while (!body.empty() &&
                   (body.back() == '\n' || body.back() == '\r' || body.back() == ' '))
                body.remove_suffix(1);
            const engine::CryptoResult<std::string> plain = AESsifreleme::AESDecryption(body);
            ok = plain.ok() && JsonKayitaUygula(plain.value(), gData);
        }
    }
    if (ok) return LoadResult::Loaded;
    KeepAside();
    gData.DefaultGameData();
    return LoadResult::Unreadable;
}

bool SaveLoad::SaveGame(const GameData& gData) {
    if (gFolder.empty()) {
        engine::Log("save file: no data folder; not saved");
        return false;
    }
    if (gDataPath.empty()) gDataPath = gFolder / kFileName;
    const std::string json = KayitJson(gData, jsonOkunakliKaydet);
    std::string text;
    if (jsonOkunakliKaydet) {
        text = json;
    } else {
        engine::CryptoResult<std::string> cipher = AESsifreleme::AESEncryption(json);
        if (!cipher.ok()) {
            engine::Log("save file: not written: ", cipher.error());
            return false;
        }
        text = std::move(cipher).value();
    }
    engine::FileWriter& writer = gWriter ? *gWriter : engine::DefaultFileWriter();
    return writer.WriteAtomically(gDataPath, text);
}

void SaveLoad::ResetGame() {
    std::error_code ec;
    if (!gFolder.empty()) std::filesystem::remove(gFolder / kFileName, ec);
    if (!gStore) return;
    const bool hadIv = gStore->HasKey(AESsifreleme::kIvKey);
    const std::string iv = gStore->GetString(AESsifreleme::kIvKey);
    gStore->DeleteAll();
    if (hadIv) gStore->SetString(AESsifreleme::kIvKey, iv);
    gStore->Save();
}
