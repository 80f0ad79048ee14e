#include "game/rewards/GunlukKosu.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/Log.h"
#include "game/core/PerApp.h"
#include "game/rewards/WorldTimeAPI.h"
#include "game/state/GameData.h"
#include "game/state/GameManager.h"
#include "game/state/StateServices.h"

namespace {

struct GunlukDurum {
    // The next (or current) anaSahne is the daily run.
    bool istendi = false;
    // The scene being played was built as a daily one.
    bool aktif = false;
    GunlukKosu::Bugun gun;
    // The try in progress is one of the day's counted ones.
    bool sayiliyor = false;
    // The game's generator before the first daily scene, given back after the last.
    std::optional<engine::Random> onceki;
};

GunlukDurum& D() {
    return Kivra::PerApp<GunlukDurum>();
}

GunlukKosuGunu& GunKaydi(GameData& g, const std::string& gun) {
    auto& days = g.gunlukKosular;
    for (GunlukKosuGunu& d : days)
        if (d.gun == gun) return d;
    days.push_back(GunlukKosuGunu{.gun = gun});
    // Oldest first: "YYYY-MM-DD" sorts as dates do.
    std::sort(days.begin(), days.end(),
              [](const GunlukKosuGunu& a, const GunlukKosuGunu& b) { return a.gun < b.gun; });
    while (days.size() > GameData::kGunlukKosuGunSayisi) days.erase(days.begin());
    for (GunlukKosuGunu& d : days)
        if (d.gun == gun) return d;
    // Today is older than every kept day (the clock went back a week): it is kept anyway.
    days.front() = GunlukKosuGunu{.gun = gun};
    return days.front();
}

}  // namespace

std::string GunlukTarih::Metin() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", yil, ay, gun);
    return buf;
}

// Civil-from-days and back on the proleptic Gregorian calendar (H. Hinnant's algorithms).
std::int64_t GunlukTarih::EpochGunu() const {
    const int y = yil - (ay <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = static_cast<unsigned>((153 * (ay + (ay > 2 ? -3 : 9)) + 2) / 5 + gun - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

GunlukTarih GunlukTarih::EpochGunundan(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

std::optional<GunlukTarih> GunlukTarih::Oku(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    auto num = [&](std::size_t from, std::size_t n, int& out) {
        out = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    GunlukTarih g;
    if (!num(0, 4, g.yil) || !num(5, 2, g.ay) || !num(8, 2, g.gun)) return std::nullopt;
    if (g.ay < 1 || g.ay > 12 || g.gun < 1 || g.yil < 1970) return std::nullopt;
    // A real date is one that comes back the same from its day number.
    if (!(EpochGunundan(g.EpochGunu()) == g)) return std::nullopt;
    return g;
}

std::uint64_t GunlukKosu::GunlukTohum(const GunlukTarih& gun) {
    std::uint64_t z = static_cast<std::uint64_t>(gun.EpochGunu()) ^ 0x59C3'5D41'79A2'0E6Bull;
    z += 0x9E37'79B9'7F4A'7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
    return z ^ (z >> 31);
}

GunlukKosu::Bugun GunlukKosu::BugunNe() {
    if (StateServices* s = StateServices::Current()) {
        const std::string ayar = s->buildSettings().String(BuildSettings::kDailyRunDay);
        if (!ayar.empty()) {
            if (const auto t = GunlukTarih::Oku(ayar)) return {*t, true};
            engine::Log("daily run: ", BuildSettings::kDailyRunDay,
                        " is not a date (YYYY-MM-DD); the clock's day");
        }
    }
    const Kivra::DateTime now = Kivra::WorldTimeAPI::GetCurrentDateTime();
    // Microseconds since 0001-01-01 UTC; day 719162 of that count is 1970-01-01.
    constexpr std::int64_t kUsPerDay = 86'400LL * Kivra::DateTime::kUsPerSecond;
    constexpr std::int64_t kEpochGunu = 719162;
    const std::int64_t gunler = now.us / kUsPerDay - kEpochGunu;
    return {GunlukTarih::EpochGunundan(gunler),
            Kivra::WorldTimeAPI::Durum() == Kivra::WorldTimeAPI::Saat::Ag};
}

const GunlukKosuGunu* GunlukKosu::Gun(const GameData& g, const std::string& gun) {
    for (const GunlukKosuGunu& d : g.gunlukKosular)
        if (d.gun == gun) return &d;
    return nullptr;
}

int GunlukKosu::KalanDeneme(const GameData& g, const std::string& gun) {
    const GunlukKosuGunu* d = Gun(g, gun);
    return std::max(0, kSayilanDeneme - (d ? d->deneme : 0));
}

void GunlukKosu::Baslat() {
    GameManager* gm = GameManager::instance();
    if (!gm || gm->menuState != MenuState::MainMenu) return;
    GunlukDurum& d = D();
    d.istendi = true;
    d.gun = BugunNe();
    gm->SahneyiYukle("anaSahne", MenuState::Game);
}

bool GunlukKosu::Aktif() {
    return D().aktif;
}

const GunlukKosu::Bugun& GunlukKosu::AktifGun() {
    return D().gun;
}

bool GunlukKosu::DenemeSayiliyor() {
    return D().aktif && D().sayiliyor;
}

void GunlukKosu::SahneKuruluyor(bool oyunda) {
    GunlukDurum& d = D();
    engine::Random& rng = engine::Random::Global();
    // A restart of a daily run is the daily run again; the menu ends it.
    if (!oyunda) d.istendi = false;
    if (d.istendi) {
        if (!d.onceki) d.onceki = rng;
        rng.Seed(GunlukTohum(d.gun.tarih));
        d.aktif = true;
        d.sayiliyor = false;
        return;
    }
    d.aktif = false;
    if (d.onceki) {
        rng = *d.onceki;
        d.onceki.reset();
    }
}

void GunlukKosu::KosuBasladi(GameData& g) {
    GunlukDurum& d = D();
    if (!d.aktif) return;
    GunlukKosuGunu& gun = GunKaydi(g, d.gun.tarih.Metin());
    d.sayiliyor = gun.deneme < kSayilanDeneme;
    if (gun.deneme < 1'000'000) ++gun.deneme;
    if (d.sayiliyor && !d.gun.resmi) gun.resmi = false;
    // A try is spent when it starts: quitting a bad one does not give it back.
    if (GameManager* gm = GameManager::instance()) gm->SaveGameArkaPlanda();
}

bool GunlukKosu::KosuBitti(GameData& g, int skor) {
    GunlukDurum& d = D();
    if (!d.aktif || !d.sayiliyor) return false;
    GunlukKosuGunu& gun = GunKaydi(g, d.gun.tarih.Metin());
    if (skor <= gun.enIyi) return false;
    gun.enIyi = skor;
    return true;
}

void GunlukKosu::Birak() {
    D().istendi = false;
}
