/*
 * Turns the state of the running game into JSON for tools and drivers outside the process.
 * SummaryJson gives the totals and drawing figures of a session, while StateDump gives a snapshot
 * of the present moment, which WriteStateDump saves to a file. The code reads the game's
 * singletons and registered systems, many of which can be absent; then their keys are mostly left
 * out, so a reader has to test for a key before using it. StateDump writes its own part first and
 * then passes the same object to the helpers, whose top-level keys must stay distinct or one would
 * overwrite another.
 */
#include "tools/game/GameReport.h"

#include <cmath>
#include <fstream>

#include "engine/app/BuildId.h"
#include "engine/app/Memory.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Atlas.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/GameServices.h"
#include "engine/services/SimulatedAds.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/ReklamSayaci.h"
#include "game/ads/ReklamSlotlari.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/HayaletKod.h"
#include "game/gameplay/Manager.h"
#include "game/hud/GlobalUIManager.h"
#include "game/hud/LevelBar.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/layout/Kontroller.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/CountDownSO.h"
#include "game/rewards/DailyMissionManagerSO.h"
#include "game/rewards/GunlukKosu.h"
#include "game/rewards/WorldTimeAPI.h"
#include "game/screens/CanvasBackStackBase.h"
#include "game/shop/DarkLightModeManager.h"
#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"
#include "game/state/FaderScreenKod.h"
#include "game/state/GameManager.h"
#include "game/state/RunStats.h"
#include "game/state/SaveLoad.h"
#include "tools/game/AutoPlayBot.h"

namespace yorunge {

nlohmann::json SummaryJson(engine::App& app) {
    const RunStats& stats = RunStats::Get();
    // This JSON type sorts object keys by name, so the order of the assignments does not show in
    // the output.
    nlohmann::json j;
    j["build_id"] = engine::BuildId();
    j["frames"] = app.time().frameCount;
    j["simulated_seconds"] = app.time().time;
    j["wall_seconds"] = app.wallSeconds();
    j["runs"] = stats.runs;
    j["jumps"] = stats.jumps;
    j["landings"] = stats.landings;
    j["deaths"] = stats.deaths;
    j["continues"] = stats.continues;
    j["ads_shown"] = ReklamSayaci::Get().gosterilen;
    j["ads_rewarded"] = ReklamSayaci::Get().odullenen;
    j["best_score"] = stats.bestScore;
    // Left out, and not zero, when there is no GameManager.
    if (GameManager* gm = GameManager::instance()) j["coins"] = gm->gData.Altin();
    j["peak_rss_kib"] = engine::PeakRssKib();
    j["atlas_builds"] = engine::AtlasImage::buildCount();
    if (const auto* render = app.GetSystem<engine::RenderSystem>()) {
        j["texture_kib"] = render->device().peakTextureBytes() / 1024;
        j["renderer"] = render->device().rendererName();
        j["renderer_why"] = render->device().rendererWhy();
        // Only frames that were drawn say anything (headless runs draw none); they are counted
        // from the first menu frame.
        const engine::RenderStats& s = render->stats();
        if (s.frames > 0) {
            // Rounds to steps of 1 / k: with k = 100, 1.23456 becomes 1.23; with k = 1000 a time
            // in milliseconds keeps three decimals.
            auto r = [](double v, double k) { return std::round(v * k) / k; };
            // Shared by the whole session and the part after the first jump, so both carry the
            // same keys with the same rounding.
            auto figures = [&r](nlohmann::json& to, const engine::RenderStats& f) {
                to["frames_drawn"] = f.frames;
                to["overdraw"] = r(f.overdraw(), 100);
                to["draw_calls"] = r(f.drawCallsPerFrame(), 10);
                to["frame_ms"] = r(f.frameMs(), 1000);
                to["cpu_ms_per_frame"] = r(f.cpuMsPerFrame(), 1000);
            };
            figures(j, s);
            // The longest frame is held in seconds: 0.0333 becomes 33.3 ms.
            j["frame_max_ms"] = r(s.longestFrameSeconds * 1e3, 10);
            if (s.loads > 0) j["load_frame_max_ms"] = r(s.longestLoadFrameSeconds * 1e3, 10);
            // Without the menu the figures above are the loading screen's: a measurement
            // that wants the menu's must see this and draw more frames.
            j["menu_reached"] = stats.framesBeforeMenu >= 0;
            // A negative count stands for a menu that was not reached, so it is turned into the
            // flag above and not written as a number.
            if (stats.framesBeforeMenu >= 0) j["frames_before_menu"] = stats.framesBeforeMenu;
            // The same figures from the first jump on: a bot's run starts after some time on
            // the menu and on its first circle, whose frames would otherwise be taken for the
            // run's.
            if (stats.renderAtJump && s.frames > stats.renderAtJump->frames) {
                // The counters are running totals, so the run's share is the total less the copy
                // taken at the jump. With 900 frames now and 300 then, the averages are taken over
                // the 600 between. The test above asks for more frames than at the jump, so that
                // number is at least 1.
                const engine::RenderStats& a = *stats.renderAtJump;
                engine::RenderStats run;
                run.frames = s.frames - a.frames;
                run.screensCovered = s.screensCovered - a.screensCovered;
                run.drawCalls = s.drawCalls - a.drawCalls;
                run.wallSeconds = s.wallSeconds - a.wallSeconds;
                run.cpuSeconds = s.cpuSeconds - a.cpuSeconds;
                nlohmann::json fromRun;
                fromRun["frames_before"] = stats.framesBeforeJump;
                // Only the summed counters can be split this way. A maximum cannot be subtracted,
                // so the run has no longest frame of its own.
                figures(fromRun, run);
                j["run"] = fromRun;
            }
        }
    }
    return j;
}

namespace {

// Adds countdowns, the current mission and the chest keys. The network time flag is written before
// the registry check, so it is there even without data assets.
void RewardsDump(engine::App& app, nlohmann::json& j) {
    j["network_time_loaded"] = Kivra::WorldTimeAPI::IsTimeLoaded();
    auto* assets = app.GetSystem<engine::DataAssetRegistry>();
    if (!assets) return;
    if (auto* registry = assets->Get<Kivra::Countdown::CountDownManagerSO>()) {
        // Made as an array from the start, so a registry with no countdowns gives [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& e : registry->soTypesDictionary.list)
            list.push_back({{"id", e.Value->ID()},
                            {"running", e.Value->isSureDevamEdiyor()},
                            {"remaining_seconds", e.Value->KalanZamanTotalSeconds()}});
        j["countdowns"] = list;
    }
    if (auto* chain = assets->Get<DailyMissionManagerSO>()) {
        const int index = chain->CurrentMisIndexNo();
        // A negative index means there is no current mission. The object is still written, with
        // id, progress and target 0 and state 3, so its shape stays the same for the reader. Any
        // other index is used directly and must lie inside the list.
        const MissionDataSO* m = index >= 0 ? chain->missionDataSOList[index] : nullptr;
        j["mission"] = {{"index", index},
                        {"id", m ? m->ID() : 0},
                        {"progress", m ? m->missionYapilanMiktar : 0},
                        {"target", m ? m->missionHedefMiktar : 0},
                        {"state", m ? static_cast<int>(m->missionAktiflikDurumu) : 3}};
    }
    if (auto* chest = assets->Get<ChestData>()) j["chest_keys"] = chest->GETChestKeySayi();
}

void ShopDump(engine::App& app, nlohmann::json& j) {
    auto* assets = app.GetSystem<engine::DataAssetRegistry>();
    if (!assets) return;
    // Both catalogues share a base class, so one lambda reads the selected item and the bought
    // ones from either. A catalogue that is not registered adds neither key.
    auto dump = [&j](const ShopManagerSOBase* catalogue, const char* selected, const char* bought) {
        if (!catalogue) return;
        j[selected] = catalogue->record()._secilenItemID;
        j[bought] = catalogue->record().alinanItemlerIDRef;
    };
    dump(assets->Get<KarakterData>(), "selected_character", "bought_characters");
    dump(assets->Get<TemaData>(), "selected_theme", "bought_themes");
}

// Gives the enumerator's own name as text, so the dump does not depend on the numeric values; a
// value outside the four cases gives "NULL". The results are string literals, so nobody has to
// free them.
const char* DurumAdi(ReklamDurumu d) {
    switch (d) {
        case ReklamDurumu::reklamYok:
            return "reklamYok";
        case ReklamDurumu::reklamYukleniyor:
            return "reklamYukleniyor";
        case ReklamDurumu::reklamYuklendi:
            return "reklamYuklendi";
        case ReklamDurumu::reklamFailed:
            return "reklamFailed";
        default:
            return "NULL";
    }
}

void AdsDump(nlohmann::json& j) {
    // Starts as an object, so the key holds {} and not null when none of the slots is found. A
    // slot that is not found is left out.
    nlohmann::json slots = nlohmann::json::object();
    for (const char* name : ReklamSlotlari::kHepsi)
        if (const RewardedAdSO* slot = ReklamSlotlari::Bul(name))
            slots[name] = DurumAdi(slot->reklamDurumu());
    j["ad_slots"] = slots;
    if (AdMobManager* ads = AdMobManager::instance())
        j["continue_ad"] = {{"state", ads->devamEtDurumu()},
                            {"loads", ads->devamEtYuklemeSayisi()}};
    // The cast gives null both when there is no ad service and when the current one is another
    // kind, so this key appears only with simulated ads.
    if (auto* sim = dynamic_cast<engine::SimulatedAds*>(engine::RewardedAds::Current()))
        j["ad_screen"] = {{"showing", sim->showing()}, {"seconds_left", sim->secondsLeft()}};
}

// The daily run of the day being played, or else of today as the clock has it.
void DailyDump(nlohmann::json& j) {
    // While a daily run is active its own day is used, not the clock's, so a run that goes on past
    // midnight is still reported under the day it belongs to.
    const GunlukKosu::Bugun gun =
        GunlukKosu::Aktif() ? GunlukKosu::AktifGun() : GunlukKosu::BugunNe();
    const std::string day = gun.tarih.Metin();
    // Both stay 0 when there is no GameManager or the save has no entry for that day.
    int tries = 0, best = 0;
    if (GameManager* gm = GameManager::instance())
        if (const GunlukKosuGunu* d = GunlukKosu::Gun(gm->gData, day)) {
            tries = d->deneme;
            best = d->enIyi;
        }
    j["daily"] = {{"day", day},
                  {"seed", GunlukKosu::GunlukTohum(gun.tarih)},
                  {"official", gun.resmi},
                  {"tries_used", tries},
                  {"best", best},
                  {"playing", GunlukKosu::Aktif()},
                  {"try_counts", GunlukKosu::DenemeSayiliyor()}};
    // Whose run the ghost replays in this run, or null.
    const HayaletKod* ghost = HayaletKod::instance;
    // Null both when no ghost object exists and when it has no run to replay.
    const HayaletIzi* iz = ghost ? ghost->yaris() : nullptr;
    if (!iz) {
        // Written as an explicit null, unlike most absent parts of the dump, so the key is there
        // either way.
        j["ghost"] = nullptr;
        return;
    }
    // "steps" is the length of the recorded run and "step" is where the ghost has got to in it.
    j["ghost"] = {{"whose", iz->kimin == HayaletIzi::Kimin::Kendi ? "own" : "top"},
                  {"day", iz->gun},
                  {"score", iz->skor},
                  {"steps", iz->adimlar.size()},
                  {"step", ghost->adim()},
                  {"shown", ghost->gorunuyor()}};
}

// Lists the open screens and the controls on show. Each control has its path, rectangle and
// whether it can be used, which is what a driver needs to choose where to tap.
void ScreensDump(engine::App& app, nlohmann::json& j) {
    nlohmann::json screens = nlohmann::json::array();
    // The pause screen lies under whatever it opened (settings over a paused run).
    if (inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim; hud && hud->paused())
        screens.push_back("PauseCanvas");
    // Added after the pause screen, so that one comes first in the list when the run is paused.
    for (CanvasBackStackBase* s : Global::AcikEkranlar()) screens.push_back(s->ekranAdi());
    j["screens"] = screens;
    if (FaderScreenKod* fader = FaderScreenKod::instance()) j["fader_busy"] = fader->mesgul();
    nlohmann::json controls = nlohmann::json::array();
    for (const Kontrol& k : GosterilenKontroller(app))
        controls.push_back({{"path", k.path},
                            {"x", k.rect.x},
                            {"y", k.rect.y},
                            {"width", k.rect.width},
                            {"height", k.rect.height},
                            {"interactable", k.interactable}});
    j["controls"] = controls;
}

}  // namespace

// Collects the snapshot from whatever exists at the moment of the call. It works in the menu as
// well as in a run: without a Manager the score, planets and player are missing, while camera,
// pause and time scale are written regardless.
nlohmann::json StateDump(engine::App& app) {
    nlohmann::json j;
    GameManager* gm = GameManager::instance();
    if (gm) j["menu_state"] = static_cast<int>(gm->menuState);
    if (const engine::Localization* texts = engine::Localization::Current())
        if (const engine::Language* language = texts->selected()) j["language"] = language->code;
    j["camera_size"] = Manager::CameraSize.get();
    j["camera_aspect"] = Manager::CameraAspect.get();
    if (Manager* m = Manager::instance) {
        j["run_score"] = m->oyuniciScore;
        if (m->atisController) j["combo"] = m->atisController->GetKomboSayi();
        if (DaireController* field = m->daireController) {
            nlohmann::json planets = nlohmann::json::array();
            for (int i = 0; i < field->daireList.Length(); ++i) {
                const DaireList& e = field->daireList[i];
                // Slots with no position are skipped, so the array can be shorter than the list
                // and a place in it is not a slot number; use daire_index to tell planets apart.
                if (!e.dairePos) continue;
                const engine::Vec3 p = e.dairePos->localPosition();
                // A slot without a GezegenKod is written with dno -1 and its list index as
                // daire_index.
                planets.push_back({{"x", p.x},
                                   {"y", p.y},
                                   {"dno", e.gezegenKod ? e.gezegenKod->DNo : -1},
                                   {"daire_index", e.gezegenKod ? e.gezegenKod->daireIndex : i}});
            }
            j["planets"] = planets;
        }
        if (Hareket* h = m->player) {
            const engine::Vec3 p = h->node().localPosition();
            j["player"] = {{"state", static_cast<int>(h->playerState)}, {"x", p.x}, {"y", p.y}};
            // Whether a tap now would land on the next planet (what the bot waits for), so a
            // driver outside the process can play through real input.
            bool clear = false;
            // Only asked while the player is in the Donuyor state and a field exists; otherwise
            // the flag stays false. It uses the bot's own test, so an outside driver and the bot
            // agree on when to tap.
            if (DaireController* field = m->daireController;
                field && h->playerState == Hareket::PlayerState::Donuyor) {
                const GezegenKod* from =
                    field->daireList[field->daireList.CurrentItemIndex()].gezegenKod;
                const GezegenKod* target = field->daireList.NextCurrentItem().gezegenKod;
                // Both planets must be there, as the test takes them by reference.
                clear = from && target && AutoPlayBot::YolAcik(*h, *from, *target);
            }
            // Has to come after the player object is assigned above, since that assignment
            // replaces the whole value and would drop this key.
            j["player"]["clear_shot"] = clear;
        }
    }
    // Reads false when there is no in-game canvas, so this key is in every dump, whereas
    // continue_used below is left out in that case.
    j["paused"] = inGameCanvasManagerKod::erisim && inGameCanvasManagerKod::erisim->paused();
    j["time_scale"] = app.time().timeScale;
    if (inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim)
        j["continue_used"] = hud->ReklamIzleDevamKULLANILDI;
    j["dark_mode"] = DarkLightModeManager::GetIsDarkMode();
    if (gm) j["level"] = gm->gData.level;
    if (LevelBar* bar = LevelBar::erisim) j["level_fill"] = bar->levelBarFilled->fillAmount();
    if (engine::GameServices* gs = engine::GameServices::Current())
        j["signed_in"] = gs->IsAuthenticated();
    RewardsDump(app, j);
    DailyDump(j);
    ScreensDump(app, j);
    ShopDump(app, j);
    // What the top bar shows, which lags the balance by at most one half-second count.
    if (GlobalUIManager* counter = GlobalUIManager::instance())
        j["coins_shown"] = counter->coinTextSimdikiMiktar();
    AdsDump(j);
    // The save text is parsed back into JSON so that it nests as an object and not as one long
    // escaped string. The parser throws on malformed text, and nothing here catches it.
    if (gm) j["record"] = nlohmann::json::parse(SaveLoad::KayitJson(gm->gData));
    return j;
}

// Opens the file first, which empties an existing one, and builds the dump only if that worked.
// Returns false when the file cannot be opened, for instance in a folder that does not exist.
bool WriteStateDump(engine::App& app, const std::string& path) {
    std::ofstream out(path);
    if (!out) return false;
    // Indented by two spaces, with a newline at the end.
    out << StateDump(app).dump(2) << '\n';
    // The stream keeps its error state, so a write that failed in the line above also gives false.
    return static_cast<bool>(out);
}

}  // namespace yorunge
