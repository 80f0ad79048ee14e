// A daily run's track for its ghost: where the character stood and faced at every physics step
// of the run, from the scene's first step to its end, and the files these tracks are kept in
// (the data folder's "ghosts/", one file a day and owner, replaced atomically). A file that
// does not read is moved aside like every other data file and costs only its ghost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The steps of one run. A step whose x is NaN is one where the character was not shown
/// (dead, waiting for the continue).
struct HayaletIzi {
    enum class Kimin : std::uint8_t { Kendi = 0, Lider = 1 };
    struct Adim {
        float x = 0, y = 0, aci = 0;
    };
    /// "2027-01-04": the day whose field the run was played on.
    std::string gun;
    std::uint64_t tohum = 0;
    std::int32_t skor = 0;
    Kimin kimin = Kimin::Kendi;
    std::vector<Adim> adimlar;

    /// At most this many steps are kept (26 minutes at 50 steps a second): a file stays under
    /// the data folder's 1 MiB cap, and a ghost stops there.
    static constexpr std::size_t kEnFazlaAdim = 80'000;
    /// How many days of tracks the folder keeps.
    static constexpr std::size_t kGunSayisi = 7;
};

/// The file's bytes: a fixed header, the steps as little-endian floats, and a 64-bit FNV-1a
/// sum of everything before it.
std::string HayaletIziYaz(const HayaletIzi& iz);
/// Parses a file's bytes; nullopt (and `neden` set) for anything but a whole, unaltered file.
std::optional<HayaletIzi> HayaletIziOku(std::string_view bytes, std::string* neden = nullptr);

/// The ghosts' files in `dataFolder`.
class HayaletDosyalari {
  public:
    static constexpr const char* kKlasor = "ghosts";
    /// "<data>/ghosts/own-2027-01-04.ghost" (or "top-..." for the board's top run).
    static std::filesystem::path Yol(const std::filesystem::path& dataFolder,
                                     HayaletIzi::Kimin kimin, const std::string& gun);
    /// Reads the day's track; a missing file is nullopt, and so is a damaged one, which is
    /// moved aside (logged). A track of another day than its name says is damage too.
    static std::optional<HayaletIzi> Oku(const std::filesystem::path& dataFolder,
                                         HayaletIzi::Kimin kimin, const std::string& gun);
    /// Replaces the day's file atomically, then removes tracks of days older than the newest
    /// kGunSayisi. Any one thread at a time. False when it could not be written (logged).
    static bool Yaz(const std::filesystem::path& dataFolder, const HayaletIzi& iz);
};
