/*
 * Turns a run's track into a checksummed block of bytes and back, and keeps those blocks as one
 * file per day and owner. HayaletIziYaz and HayaletIziOku must agree on every offset, since the
 * format has no field names. Oku reads a file through the parser and moves it aside if it is
 * damaged; Yaz replaces a file first and only then deletes the days that fell out of the kept
 * range. Day strings have a fixed width, so their text order is also their date order, and the
 * pruning relies on that.
 */
#include "game/gameplay/HayaletIzi.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <set>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"

static_assert(std::endian::native == std::endian::little,
              "ghost files are written in the machine's order, which must be little-endian");

namespace {

// The header is 35 bytes: signature at 0, step count at 8, score at 12, seed at 16, owner at 24,
// day at 25. Steps start at 35. HayaletIziOku has these offsets written out as numbers, so a
// change here must be made there as well.
constexpr char kImza[8] = {'Y', 'G', 'H', 'O', 'S', 'T', '\x01', '\n'};
// Signature, step count, score, seed, owner, day text.
constexpr std::size_t kBaslik = 8 + 4 + 4 + 8 + 1 + 10;
constexpr std::size_t kToplam = 8;

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : bytes) {
        // Without the cast a char above 0x7F could be negative and would flip the upper bits of
        // the hash too, giving another sum on platforms where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

template <class T>
void Ekle(std::string& out, T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

// Does no bounds check: the caller must have made sure that `at` plus the size of T lies within
// `in`. Copying with memcpy also allows offsets that are not aligned for T, such as the steps' 35.
template <class T>
T Al(std::string_view in, std::size_t at) {
    T v;
    std::memcpy(&v, in.data() + at, sizeof(T));
    return v;
}

// Checks the shape only, ten characters of digits with dashes at 4 and 7, not whether the month or
// day exists: "2027-99-99" passes.
bool GunMu(std::string_view g) {
    if (g.size() != 10 || g[4] != '-' || g[7] != '-') return false;
    for (std::size_t i = 0; i < g.size(); ++i)
        if (i != 4 && i != 7 && (g[i] < '0' || g[i] > '9')) return false;
    return true;
}

const char* Onek(HayaletIzi::Kimin k) {
    return k == HayaletIzi::Kimin::Kendi ? "own-" : "top-";
}

}  // namespace

std::string HayaletIziYaz(const HayaletIzi& iz) {
    // A longer track loses its end, not its start. At the limit of 80,000 steps the file is 35 +
    // 960,000 + 8 = 960,043 bytes.
    const std::size_t n = std::min(iz.adimlar.size(), HayaletIzi::kEnFazlaAdim);
    std::string out;
    out.reserve(kBaslik + n * 12 + kToplam);
    out.append(kImza, sizeof kImza);
    Ekle(out, static_cast<std::uint32_t>(n));
    Ekle(out, iz.skor);
    Ekle(out, iz.tohum);
    Ekle(out, static_cast<std::uint8_t>(iz.kimin));
    std::string gun = iz.gun;
    // Keeps the header's length fixed whatever the day holds; a shorter or longer text would shift
    // all the steps behind it.
    gun.resize(10, '0');
    out += gun;
    for (std::size_t i = 0; i < n; ++i) {
        Ekle(out, iz.adimlar[i].x);
        Ekle(out, iz.adimlar[i].y);
        Ekle(out, iz.adimlar[i].aci);
    }
    // The sum is computed before Ekle appends it, so it covers everything but itself.
    Ekle(out, Fnv1a(out));
    return out;
}

std::optional<HayaletIzi> HayaletIziOku(std::string_view in, std::string* neden) {
    auto bozuk = [neden](const char* why) -> std::optional<HayaletIzi> {
        if (neden) *neden = why;
        return std::nullopt;
    };
    // Comes before any Al call: 43 bytes is the size of a file with no steps, so the header can be
    // read after this.
    if (in.size() < kBaslik + kToplam || std::memcmp(in.data(), kImza, sizeof kImza) != 0)
        return bozuk("not a ghost file");
    const auto n = Al<std::uint32_t>(in, 8);
    // Limits the count before it is used for the expected size and for the resize below.
    if (n > HayaletIzi::kEnFazlaAdim) return bozuk("too many steps");
    // The size must match exactly: 2 steps need 35 + 24 + 8 = 67 bytes, and 66 or 68 are refused.
    // This also keeps the step loop's reads within the input.
    if (in.size() != kBaslik + std::size_t{n} * 12 + kToplam) return bozuk("cut short or too long");
    if (Al<std::uint64_t>(in, in.size() - kToplam) != Fnv1a(in.substr(0, in.size() - kToplam)))
        return bozuk("its sum does not match");
    HayaletIzi iz;
    iz.skor = Al<std::int32_t>(in, 12);
    iz.tohum = Al<std::uint64_t>(in, 16);
    const auto kimin = Al<std::uint8_t>(in, 24);
    // A matching sum only shows that the bytes are those that were summed, so the values are still
    // checked, the owner before its cast to the enum.
    if (kimin > 1 || iz.skor < 0) return bozuk("a bad owner or score");
    iz.kimin = static_cast<HayaletIzi::Kimin>(kimin);
    iz.gun = std::string(in.substr(25, 10));
    if (!GunMu(iz.gun)) return bozuk("a bad day");
    iz.adimlar.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = kBaslik + i * 12;
        HayaletIzi::Adim& a = iz.adimlar[i];
        a.x = Al<float>(in, at);
        a.y = Al<float>(in, at + 4);
        a.aci = Al<float>(in, at + 8);
        // A shown step is finite; a hidden one is NaN in x alone. Anything else was not
        // written by the game, and would put the ghost at infinity.
        if (std::isnan(a.x) ? !std::isfinite(a.y) || !std::isfinite(a.aci)
                            : !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.aci))
            return bozuk("a step out of range");
    }
    return iz;
}

std::filesystem::path HayaletDosyalari::Yol(const std::filesystem::path& dataFolder,
                                            HayaletIzi::Kimin kimin, const std::string& gun) {
    return dataFolder / kKlasor / (std::string(Onek(kimin)) + gun + ".ghost");
}

std::optional<HayaletIzi> HayaletDosyalari::Oku(const std::filesystem::path& dataFolder,
                                                HayaletIzi::Kimin kimin, const std::string& gun) {
    if (dataFolder.empty()) return std::nullopt;
    const std::filesystem::path path = Yol(dataFolder, kimin, gun);
    engine::FileRead read = engine::ReadFile(path, engine::kDataFileLimits);
    if (read.status == engine::ReadStatus::Missing) return std::nullopt;
    // The file may be whole and readable later, so it is left in place instead of being moved
    // aside as damaged.
    if (read.status == engine::ReadStatus::CannotRead) {
        engine::Log("ghost: ", path.filename().string(), " cannot be read now (", read.reason,
                    "); no ghost");
        return std::nullopt;
    }
    // Stands as the reason when the read itself was not ok; a failed parse or a mismatch below
    // overwrites it.
    std::string why = "over 1 MiB";
    if (read.ok()) {
        if (std::optional<HayaletIzi> iz = HayaletIziOku(read.data, &why)) {
            // A file copied or renamed to another day or owner parses well, so its content is also
            // compared with what was asked for.
            if (iz->gun == gun && iz->kimin == kimin) return iz;
            why = "it holds another day's run";
        }
    }
    std::string error;
    if (const auto aside = engine::KeepAside(path, engine::kKeptCopies, &error))
        engine::Log("ghost: ", path.filename().string(), " is damaged (", why, "); kept as ",
                    aside->filename().string());
    else
        engine::Log("ghost: ", path.filename().string(), " is damaged (", why,
                    ") and could not be kept aside (", error, ")");
    return std::nullopt;
}

bool HayaletDosyalari::Yaz(const std::filesystem::path& dataFolder, const HayaletIzi& iz) {
    // The day becomes part of the file name, so its shape is checked before the disk is touched.
    if (dataFolder.empty() || !GunMu(iz.gun)) return false;
    const std::filesystem::path folder = dataFolder / kKlasor;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::Log("ghost: the folder ", kKlasor, " could not be made (", ec.message(), ")");
        return false;
    }
    // Pruning comes after this, so a failed write leaves the older tracks alone.
    if (!engine::DefaultFileWriter().WriteAtomically(Yol(dataFolder, iz.kimin, iz.gun),
                                                     HayaletIziYaz(iz)))
        return false;
    // The newest days stay; a file of any older day (own or top) goes.
    std::set<std::string> days;
    std::vector<std::pair<std::string, std::filesystem::path>> files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // 20 is a 4-character prefix, 10 for the day and 6 for ".ghost". Files with other names
        // are neither counted nor removed.
        if (name.size() != 20 || name.substr(14) != ".ghost") continue;
        if (name.compare(0, 4, "own-") != 0 && name.compare(0, 4, "top-") != 0) continue;
        const std::string gun = name.substr(4, 10);
        if (!GunMu(gun)) continue;
        // The set sorts the days and holds each once, so own and top files of one day count as a
        // single day. With 8 days present, the first and thus oldest is erased, and both its files
        // go.
        days.insert(gun);
        files.emplace_back(gun, e.path());
    }
    while (days.size() > HayaletIzi::kGunSayisi) days.erase(days.begin());
    for (const auto& [gun, path] : files)
        if (!days.count(gun)) std::filesystem::remove(path, ec);
    // A removal that failed does not change the result; that file is considered again after the
    // next successful write.
    return true;
}
