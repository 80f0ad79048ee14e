#include "game/state/SaveLoad.h"

#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/LatestJobWorker.h"
#include "game/state/AESsifreleme.h"

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Everything SaveLoad remembers between calls, replaced whole by Configure.
struct Durum {
    std::filesystem::path folder;
    engine::KeyValueStore* store = nullptr;
    engine::FileWriter* writer = nullptr;
    bool kapali = false;
    SaveLoad::Notice bildirim = SaveLoad::Notice::None;
    // Guards the writes and lastGood, which the worker thread shares with the main thread.
    std::mutex yazma;
    // The text of the good save now in gData.txt: it becomes the backup at the next save.
    std::optional<std::string> lastGood;
    // Last, so that it is destroyed (and finishes its job) while the rest is still alive.
    std::unique_ptr<engine::LatestJobWorker> worker;
};

Durum& D() {
    static Durum* d = new Durum();
    return *d;
}

std::filesystem::path BackupPath() {
    std::filesystem::path p = SaveLoad::gDataPath;
    p += SaveLoad::kBackupSuffix;
    return p;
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

OrderedJson ShopListJson(const ShopManagerSOList& list) {
    OrderedJson j = OrderedJson::object();
    j["_secilenItemID"] = list._secilenItemID;
    j["alinanItemlerIDRef"] = list.alinanItemlerIDRef;
    return j;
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

// A record without a mission writes the form of no mission (ID 0, progress 0, MissionLock), so
// the member is always the object of three members; files that hold null still load.
OrderedJson MissionJson(const std::optional<CurrentMissionDataSOWrapper>& mission) {
    const CurrentMissionDataSOWrapper w = mission.value_or(CurrentMissionDataSOWrapper{});
    OrderedJson m = OrderedJson::object();
    m["ID"] = w.ID;
    m["missionYapilanMiktar"] = w.missionYapilanMiktar;
    m["missionAktiflikDurumu"] = static_cast<std::int32_t>(w.missionAktiflikDurumu);
    return m;
}

OrderedJson GunlukJson(const std::vector<GunlukKosuGunu>& days) {
    OrderedJson a = OrderedJson::array();
    for (const GunlukKosuGunu& d : days)
        a.push_back(OrderedJson{
            {"gun", d.gun}, {"deneme", d.deneme}, {"enIyi", d.enIyi}, {"resmi", d.resmi}});
    return a;
}

// Read leniently like the mission: a broken day is logged and dropped (its tries start over),
// never the whole record. Only the newest days are kept, so a hand-made list stays small.
bool ReadGunluk(const Json& j, std::vector<GunlukKosuGunu>& out) {
    out.clear();
    if (!j.is_array()) {
        engine::Log("save file: the daily runs are not a list; none restored");
        return true;
    }
    for (const Json& e : j) {
        GunlukKosuGunu d;
        const auto gun = e.is_object() ? e.find("gun") : e.end();
        const auto resmi = e.is_object() ? e.find("resmi") : e.end();
        const bool ok = e.is_object() && gun != e.end() && gun->is_string() &&
                        gun->get_ref<const std::string&>().size() == 10 &&
                        ReadIntMember(e, "deneme", d.deneme) && d.deneme >= 0 &&
                        ReadIntMember(e, "enIyi", d.enIyi) && d.enIyi >= 0 &&
                        (resmi == e.end() || resmi->is_boolean());
        if (!ok) {
            engine::Log("save file: a daily run's day is not readable; it is dropped");
            continue;
        }
        d.gun = gun->get<std::string>();
        if (resmi != e.end()) d.resmi = resmi->get<bool>();
        out.push_back(std::move(d));
    }
    if (out.size() > GameData::kGunlukKosuGunSayisi)
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(
                                                 out.size() - GameData::kGunlukKosuGunSayisi));
    return true;
}

// The current mission and the countdowns are read leniently: a broken one is logged and
// dropped (the chain starts over, the wait counts as finished) instead of costing the player
// the whole record.
bool ReadMission(const Json& j, std::optional<CurrentMissionDataSOWrapper>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    CurrentMissionDataSOWrapper m;
    std::int32_t state = static_cast<std::int32_t>(m.missionAktiflikDurumu);
    const bool ok = j.is_object() && ReadIntMember(j, "ID", m.ID) &&
                    ReadIntMember(j, "missionYapilanMiktar", m.missionYapilanMiktar) &&
                    ReadIntMember(j, "missionAktiflikDurumu", state) && state >= 0 && state <= 3;
    if (!ok) {
        engine::Log("save file: the current mission is not readable; the chain starts over");
        out.reset();
        return true;
    }
    m.missionAktiflikDurumu = static_cast<MissionAktiflikDurumu>(state);
    out = m;
    return true;
}

OrderedJson CountDownsJson(const std::vector<CountDownSOWrapper>& list) {
    OrderedJson out = OrderedJson::array();
    for (const CountDownSOWrapper& w : list) {
        OrderedJson e = OrderedJson::object();
        e["Id"] = w.Id;
        e["endTimeString"] = w.endTimeString;
        out.push_back(std::move(e));
    }
    return out;
}

bool ReadCountDowns(const Json& j, std::vector<CountDownSOWrapper>& out) {
    std::vector<CountDownSOWrapper> list;
    if (!j.is_array()) {
        engine::Log("save file: the countdown list is not a list; no countdown restored");
        out = std::move(list);
        return true;
    }
    list.reserve(j.size());
    for (const Json& e : j) {
        CountDownSOWrapper w;
        const auto text = e.is_object() ? e.find("endTimeString") : e.end();
        if (!e.is_object() || !e.contains("Id") || !ReadIntMember(e, "Id", w.Id) ||
            (text != e.end() && !text->is_string())) {
            engine::Log("save file: a countdown entry is not readable; skipped");
            continue;
        }
        if (text != e.end()) w.endTimeString = text->get<std::string>();
        list.push_back(std::move(w));
    }
    out = std::move(list);
    return true;
}

template <std::int32_t GameData::*Field>
SaveLoad::Uye IntUye(const char* ad) {
    return {ad, [](const GameData& g) { return OrderedJson(g.*Field); },
            [](const Json& j, GameData& g) { return ReadInt(j, g.*Field); }};
}

/// A count of the first runs' teaching: unreadable, it reads as 0, said in the log.
template <std::int32_t GameData::*Field>
SaveLoad::Uye SayacUye(const char* ad) {
    return {ad, [](const GameData& g) { return OrderedJson(g.*Field); },
            [](const Json& j, GameData& g) {
                if (!ReadInt(j, g.*Field) || g.*Field < 0) {
                    engine::Log(
                        "save file: a count of the first runs is not a number; it starts "
                        "from 0");
                    g.*Field = 0;
                }
                return true;
            }};
}

template <ShopManagerSOList GameData::*Field>
SaveLoad::Uye ShopUye(const char* ad) {
    return {ad, [](const GameData& g) { return ShopListJson(g.*Field); },
            [](const Json& j, GameData& g) { return ReadShopList(j, g.*Field); }};
}

// What came of reading one candidate file.
struct Deneme {
    enum { Missing, CannotRead, Invalid, Loaded } sonuc = Missing;
    std::string text;
    std::string reason;
};

Deneme TryLoad(const std::filesystem::path& path, GameData& gData) {
    engine::FileRead read = engine::ReadFile(path, engine::kDataFileLimits);
    if (read.status == engine::ReadStatus::Missing) return {};
    if (read.status == engine::ReadStatus::CannotRead)
        return {.sonuc = Deneme::CannotRead, .text = {}, .reason = std::move(read.reason)};
    // A save is a few KiB: one over the cap is as damaged as one that does not decipher, and
    // will be as large at every start, so it is kept aside like one.
    if (read.status == engine::ReadStatus::TooLarge) {
        engine::Log("save file: ", path.filename().string(), " is ", read.reason);
        return {.sonuc = Deneme::Invalid, .text = {}, .reason = std::move(read.reason)};
    }
    bool ok;
    if (SaveLoad::jsonOkunakliKaydet) {
        ok = SaveLoad::JsonKayitaUygula(read.data, gData);
    } else {
        // Tools and editors add a final newline; it is not part of the Base64 text.
        std::string_view body = read.data;
        while (!body.empty() && (body.back() == '\n' || body.back() == '\r' || body.back() == ' '))
            body.remove_suffix(1);
        const engine::CryptoResult<std::string> plain = AESsifreleme::AESDecryption(body);
        ok = plain.ok() && SaveLoad::JsonKayitaUygula(plain.value(), gData);
    }
    if (!ok) return {.sonuc = Deneme::Invalid, .text = {}, .reason = {}};
    return {.sonuc = Deneme::Loaded, .text = std::move(read.data), .reason = {}};
}

// Moves a file that was read but does not open to a kept copy. False (and saving off) when it
// could not be moved: the next save would then replace the only copy.
bool KeepAside(const std::filesystem::path& path) {
    // With saving off the files may be another instance's, or fine at the next start.
    if (SaveLoad::KaydetmeKapali()) return false;
    std::string error;
    if (const auto aside = engine::KeepAside(path, engine::kKeptCopies, &error)) {
        engine::Log("save file: ", path.filename().string(), " cannot be opened; kept as ",
                    aside->filename().string());
        return true;
    }
    engine::Log("save file: ", path.filename().string(),
                " cannot be opened and could not be kept aside (", error, ")");
    SaveLoad::KaydetmeyiKapat("a file that does not open could not be kept aside");
    return false;
}

// Writes one save text and then rotates the previous good save into the backup. Any thread.
// The log line names the figures a player would miss, so a log shows what is on disk.
bool WriteSave(const std::string& text, std::int32_t best, std::int32_t total) {
    Durum& d = D();
    std::lock_guard lock(d.yazma);
    engine::FileWriter& writer = d.writer ? *d.writer : engine::DefaultFileWriter();
    if (!writer.WriteAtomically(SaveLoad::gDataPath, text)) return false;
    // Only now that the new file is on disk may the backup be replaced by its predecessor.
    if (d.lastGood && *d.lastGood != text && !writer.WriteAtomically(BackupPath(), *d.lastGood))
        engine::Log("save file: the backup was not updated");
    d.lastGood = text;
    engine::Log("save file: saved (best ", best, ", total ", total, ")");
    return true;
}

// The text to write for gData, or nullopt (logged) when none can be made now.
std::optional<std::string> SaveText(const GameData& gData) {
    Durum& d = D();
    if (d.folder.empty()) {
        engine::Log("save file: no data folder; not saved");
        return std::nullopt;
    }
    if (d.kapali) return std::nullopt;
    const std::string json = SaveLoad::KayitJson(gData, SaveLoad::jsonOkunakliKaydet);
    if (SaveLoad::jsonOkunakliKaydet) return json;
    engine::CryptoResult<std::string> cipher = AESsifreleme::AESEncryption(json);
    if (!cipher.ok()) {
        engine::Log("save file: not written: ", cipher.error());
        return std::nullopt;
    }
    return std::move(cipher).value();
}

// The figures a player would notice missing, so that a log shows what each start got back.
void LogLoaded(const GameData& g) {
    engine::Log("save file: loaded (best ", g.highscore, ", total ", g.totalScore, ")");
}

}  // namespace

const std::vector<SaveLoad::Uye>& SaveLoad::Uyeler() {
    static const std::vector<Uye> uyeler = {
        IntUye<&GameData::vers_>("vers"),
        IntUye<&GameData::_altin>("_altin"),
        IntUye<&GameData::_alKont1>("_alKont1"),
        IntUye<&GameData::_alKont2>("_alKont2"),
        IntUye<&GameData::highscore>("highscore"),
        IntUye<&GameData::level>("level"),
        IntUye<&GameData::totalScore>("totalScore"),
        {"chestKeySayi", [](const GameData& g) { return OrderedJson(g.chestKeySayi); },
         [](const Json& j, GameData& g) {
             if (!ReadInt(j, g.chestKeySayi)) {
                 engine::Log("save file: the chest key count is not a number; no keys restored");
                 g.chestKeySayi = 0;
             }
             return true;
         }},
        ShopUye<&GameData::karakterDataList>("karakterDataList"),
        ShopUye<&GameData::temaDataList>("temaDataList"),
        IntUye<&GameData::_coinAdedi>("_coinAdedi"),
        IntUye<&GameData::artiTopAltinIstatistik>("artiTopAltinIstatistik"),
        IntUye<&GameData::eksiTopAltinIstatistik>("eksiTopAltinIstatistik"),
        IntUye<&GameData::harikaAtisSayiIstatistik>("harikaAtisSayiIstatistik"),
        IntUye<&GameData::maxYapilanKomboSayiIstatistik>("maxYapilanKomboSayiIstatistik"),
        IntUye<&GameData::doubleAtisSayiIstatistik>("doubleAtisSayiIstatistik"),
        IntUye<&GameData::normalAtisSayiIstatistik>("normalAtisSayiIstatistik"),
        IntUye<&GameData::tegetAtisSayiIstatistik>("tegetAtisSayiIstatistik"),
        IntUye<&GameData::deliksizAtisSayiIstatistik>("deliksizAtisSayiIstatistik"),
        {"currentMissionDataSOWrapper",
         [](const GameData& g) { return MissionJson(g.currentMissionDataSOWrapper); },
         [](const Json& j, GameData& g) { return ReadMission(j, g.currentMissionDataSOWrapper); }},
        {"countDownSOWrapperList",
         [](const GameData& g) { return CountDownsJson(g.countDownSOWrapperList); },
         [](const Json& j, GameData& g) { return ReadCountDowns(j, g.countDownSOWrapperList); }},
        // Written since the clock remembers what it trusted; older files lack it.
        {"sonGuvenilenZaman", [](const GameData& g) { return OrderedJson(g.sonGuvenilenZaman); },
         [](const Json& j, GameData& g) {
             if (j.is_string()) {
                 g.sonGuvenilenZaman = j.get<std::string>();
             } else {
                 engine::Log("save file: the last trusted time is not a text; none restored");
                 g.sonGuvenilenZaman.clear();
             }
             return true;
         }},
        {"sonGuvenilenAcilis", [](const GameData& g) { return OrderedJson(g.sonGuvenilenAcilis); },
         [](const Json& j, GameData& g) {
             if (j.is_string()) {
                 g.sonGuvenilenAcilis = j.get<std::string>();
             } else {
                 engine::Log(
                     "save file: the boot of the last trusted time is not a text; none "
                     "restored");
                 g.sonGuvenilenAcilis.clear();
             }
             return true;
         }},
        // Written since the daily run; older files lack it.
        {"gunlukKosular", [](const GameData& g) { return GunlukJson(g.gunlukKosular); },
         [](const Json& j, GameData& g) { return ReadGunluk(j, g.gunlukKosular); }},
        // Written since the first runs teach the tap; a count that is not a number starts the
        // teaching over rather than losing the rest of the file.
        SayacUye<&GameData::inisSayisi>("inisSayisi"),
        SayacUye<&GameData::kisaTurAciklamaSayisi>("kisaTurAciklamaSayisi"),
    };
    return uyeler;
}

void SaveLoad::Configure(const SaveLoadDef& def) {
    Durum& d = D();
    // A save still on its way belongs to the previous configuration's folder.
    if (d.worker) d.worker->Flush();
    std::lock_guard lock(d.yazma);
    d.folder = def.dataFolder;
    d.store = def.store;
    d.writer = def.writer;
    d.kapali = false;
    d.bildirim = Notice::None;
    d.lastGood.reset();
    gDataPath = d.folder.empty() ? std::filesystem::path() : d.folder / kFileName;
}

std::string SaveLoad::KayitJson(const GameData& g, bool okunakli) {
    OrderedJson j = OrderedJson::object();
    for (const Uye& m : Uyeler()) j[m.ad] = m.yaz(g);
    // Invalid UTF-8 in a countdown text is replaced rather than aborting the save.
    return okunakli ? j.dump(4, ' ', false, OrderedJson::error_handler_t::replace)
                    : j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool SaveLoad::JsonKayitaUygula(std::string_view text, GameData& gData) {
    const Json j = engine::ParseJson(text);
    if (!j.is_object()) return false;
    GameData g = gData;
    for (const Uye& m : Uyeler())
        if (const auto it = j.find(m.ad); it != j.end() && !m.oku(*it, g)) return false;
    g.SetCoinAdedi(g._coinAdedi);
    // Assignment keeps the address of every member, so the catalogues that point at the shop
    // lists keep pointing at the record.
    gData = std::move(g);
    return true;
}

void SaveLoad::KaydetmeyiKapat(const std::string& why) {
    Durum& d = D();
    if (!d.kapali) engine::Log("save file: saving is off until the next start: ", why);
    d.kapali = true;
    if (d.bildirim == Notice::None) d.bildirim = Notice::SavingOff;
}

bool SaveLoad::KaydetmeKapali() {
    return D().kapali;
}

SaveLoad::Notice SaveLoad::Bildirim() {
    return D().bildirim;
}

SaveLoad::LoadResult SaveLoad::LoadGame(GameData& gData) {
    Durum& d = D();
    if (d.folder.empty()) return LoadResult::NoFile;
    gDataPath = d.folder / kFileName;
    if (d.store && !d.store->writable())
        KaydetmeyiKapat(d.store->path().filename().string() + " could not be read");

    const auto cannotRead = [&](const std::filesystem::path& path, const Deneme& t) {
        engine::Log("save file: ", path.filename().string(), " cannot be read now (", t.reason,
                    "); it is left as it is");
        KaydetmeyiKapat(path.filename().string() + " could not be read");
        return LoadResult::CannotRead;
    };

    const Deneme main = TryLoad(gDataPath, gData);
    if (main.sonuc == Deneme::Loaded) {
        d.lastGood = main.text;
        LogLoaded(gData);
        return LoadResult::Loaded;
    }
    if (main.sonuc == Deneme::CannotRead) return cannotRead(gDataPath, main);
    if (main.sonuc == Deneme::Invalid) KeepAside(gDataPath);

    const std::filesystem::path backup = BackupPath();
    const Deneme yedek = TryLoad(backup, gData);
    if (yedek.sonuc == Deneme::Loaded) {
        engine::Log("save file: progress restored from ", backup.filename().string());
        d.lastGood = yedek.text;
        d.bildirim = Notice::Restored;
        LogLoaded(gData);
        return LoadResult::Restored;
    }
    if (yedek.sonuc == Deneme::CannotRead) return cannotRead(backup, yedek);
    if (yedek.sonuc == Deneme::Invalid) KeepAside(backup);

    // Newest first: the main file's copies, then the backup's. With neither file there they
    // are still tried: a start that kept the files aside may have ended before it saved.
    std::vector<std::filesystem::path> kept = engine::KeptCopies(backup);
    for (std::filesystem::path& p : engine::KeptCopies(gDataPath)) kept.push_back(std::move(p));
    const bool nothingThere = main.sonuc == Deneme::Missing && yedek.sonuc == Deneme::Missing;
    // A first start (or one after a reset, which removes the kept copies too).
    if (nothingThere && kept.empty()) {
        engine::Log("save file: no save yet; a new game");
        return LoadResult::NoFile;
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        if (TryLoad(*it, gData).sonuc != Deneme::Loaded) continue;
        engine::Log("save file: progress restored from ", it->filename().string());
        // The copy stays where it is; the next save writes a fresh gData.txt from it.
        d.bildirim = Notice::Restored;
        LogLoaded(gData);
        return LoadResult::Restored;
    }
    if (nothingThere) {
        // Those copies were reported as lost at the start that kept them aside.
        engine::Log("save file: no kept copy opens; starting a new game");
        return LoadResult::NoFile;
    }
    engine::Log("save file: no copy of the progress opens; starting from defaults");
    gData.DefaultGameData();
    if (!d.kapali) d.bildirim = Notice::Reset;
    return LoadResult::Unreadable;
}

bool SaveLoad::SaveGame(const GameData& gData) {
    const std::optional<std::string> text = SaveText(gData);
    if (!text) return false;
    KayitlariBitir();
    return WriteSave(*text, gData.highscore, gData.totalScore);
}

bool SaveLoad::SaveGameArkaPlanda(const GameData& gData) {
    std::optional<std::string> text = SaveText(gData);
    if (!text) return false;
    Durum& d = D();
    if (!d.worker) d.worker = std::make_unique<engine::LatestJobWorker>();
    d.worker->Post([t = std::move(*text), best = gData.highscore, total = gData.totalScore] {
        WriteSave(t, best, total);
    });
    return true;
}

void SaveLoad::KayitlariBitir() {
    if (Durum& d = D(); d.worker) d.worker->Flush();
}

void SaveLoad::ResetGame() {
    Durum& d = D();
    if (d.kapali) {
        // The files may be another instance's, or unreadable only for now: leave them be.
        engine::Log("save file: saving is off; the files on disk are not reset");
        return;
    }
    // A background save finishing after the delete would bring the progress back.
    KayitlariBitir();
    {
        std::lock_guard lock(d.yazma);
        std::error_code ec;
        if (!d.folder.empty()) {
            std::filesystem::remove(gDataPath, ec);
            std::filesystem::remove(BackupPath(), ec);
            // A kept copy is restored when gData.txt does not open; after a reset it must
            // not bring the deleted progress back.
            for (const auto& p : engine::KeptCopies(gDataPath)) std::filesystem::remove(p, ec);
            for (const auto& p : engine::KeptCopies(BackupPath())) std::filesystem::remove(p, ec);
        }
        d.lastGood.reset();
    }
    if (!d.store) return;
    const bool hadIv = d.store->HasKey(AESsifreleme::kIvKey);
    const std::string iv = d.store->GetString(AESsifreleme::kIvKey);
    d.store->DeleteAll();
    if (hadIv) d.store->SetString(AESsifreleme::kIvKey, iv);
    d.store->Save();
}
