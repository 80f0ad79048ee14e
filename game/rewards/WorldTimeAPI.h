// The game's clock for every countdown, on the UTC time line: a world-time service's answer,
// or the device clock when there is none; either advanced by real (monotonic) time since it was
// taken, so moving the device clock while the game runs changes nothing.
//
// A run judges its countdowns (ends them, starts new periods) on one clock only, the one it
// settles on when its first request has ended: judging them first on the device clock and again
// when the answer comes would end, pay or restart a wait twice whenever the two disagree. Until
// then the clock is provisional: waits that look over are held, none begins.
//
// The save keeps the latest instant the game trusted. An answer earlier than it, outside 2020 to
// 2100 or without a UTC offset is refused; one more than a day from both it and the device clock
// is suspect, logged and not used: it pays and restarts nothing, and a later start whose answer
// agrees is trusted. Either way the device clock stays, never taken below the trusted instant;
// one outside 2020 to 2100 with nothing trusted is no clock at all and holds the run (nothing
// ends, nothing starts). On the boot on which the instant was trusted the real time since then
// is known (the boot clock), so there the instant run on is the clock whatever the device says,
// and an answer more than a few minutes from it is refused.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpGet.h"
#include "engine/routine/Routine.h"
#include "game/rewards/DateTime.h"

namespace Kivra {

struct WorldTimeDef {
    /// "name[:port]"; empty: never ask, the device clock is the clock.
    std::string host;
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 4000;
};

/// Static only; main thread only. A request runs on a worker thread and is picked up by the
/// getters below (they poll it), so an answer is taken even when the routine that asked has
/// been stopped with its screen: it then changes the clock and nothing else.
class WorldTimeAPI {
  public:
    static constexpr const char* kPath = "/api/ip";
    /// Build-setting names (environment: YORUNGE_WORLD_TIME_HOST, ...).
    static constexpr const char* kHostSetting = "worldTimeHost";
    static constexpr const char* kConnectTimeoutSetting = "worldTimeConnectTimeoutMs";
    static constexpr const char* kTimeoutSetting = "worldTimeTimeoutMs";

    /// Answers and device clocks outside [kEarliest, kLatest) are not the present.
    static constexpr int kEarliestYear = 2020;
    static constexpr int kLatestYear = 2100;
    /// Further than this from both the trusted instant and the device clock: suspect.
    static constexpr double kSuspectSeconds = 86400;
    /// An answer this much earlier than the trusted instant is still taken: the instant is
    /// saved in whole seconds and a long session's monotonic clock drifts a little.
    static constexpr double kEarlierSlackSeconds = 60;
    /// A later answer in a run that settled without one confirms the clock within this.
    static constexpr double kAgreeSeconds = 300;

    /// What the run's countdowns are judged on.
    enum class Saat {
        Bekliyor,   // the first request has not ended: provisional, nothing is judged
        Ag,         // a trusted network answer
        Cihaz,      // the device clock (no host, no answer, or a refused one)
        Tutuluyor,  // held: no trusted answer, and a device clock outside the sane years
    };

    /// Forgets any answer, any request in flight and the trusted instant, and takes the device
    /// clock again. With an empty host the clock is settled on the device at once.
    static void Configure(WorldTimeDef def);

    /// Which boot of the device, and its boot clock (real seconds since the boot, counting
    /// sleep): on the same boot, the real time since a mark is known whatever the device clock
    /// says.
    struct BootMark {
        std::string boot;
        double seconds = 0;
    };
    /// The device's boot now; nullopt where the platform does not tell.
    static std::optional<BootMark> BootNow();
    /// "boot@seconds", and back (nullopt for a text that is not one).
    static std::string BootMarkText(const BootMark& mark);
    static std::optional<BootMark> ParseBootMark(std::string_view text);

    /// The latest instant trusted by an earlier run and the boot mark taken with it (from the
    /// save; nullopt: none). Given at load, before the countdowns; an answer already taken is
    /// judged again against it. On the same boot, the instant advanced by the boot clock is the
    /// present, and the device clock plays no part.
    static void SetTrustedInstant(std::optional<DateTime> t,
                                  std::optional<BootMark> mark = std::nullopt);
    /// What the save should keep: the clock now while it is a trusted answer (or the trusted
    /// instant run on by the boot clock), else the instant given, never less than it; and the
    /// boot mark that goes with it.
    static std::optional<DateTime> TrustedInstant();
    static std::optional<BootMark> TrustedMark();

    /// A network answer has been trusted in this run.
    static bool IsTimeLoaded();
    /// A request is in flight.
    static bool ZamanYukleniyorBekle();
    static Saat Durum();
    /// The run's clock is known (its first request has ended, or there is no host).
    static bool IsSettled() { return Durum() != Saat::Bekliyor; }
    /// Countdowns may end and new periods begin: settled and not held.
    static bool CanJudge() {
        const Saat d = Durum();
        return d == Saat::Ag || d == Saat::Cihaz;
    }
    /// Counts the settlements; a registry that measured before one judges again when it moves.
    static std::uint32_t LoadGeneration();
    /// The reference time plus the real seconds since the reference was taken.
    static DateTime GetCurrentDateTime();

    /// Blocks until the request in flight (if any) has ended, within its own timeouts.
    static void AwaitAnswer();

    /// One attempt: ends at once when a request is in flight or an answer was taken, else
    /// sends the GET and ends when it has finished (answered, failed or timed out).
    static engine::Routine GetRealDateTimeFromAPI();

    /// The service's "datetime" text -> the instant it names: "yyyy-MM-ddTHH:mm:ss", an optional
    /// fraction, and a UTC offset ("+03:00", "Z"). nullopt without a valid date and time or
    /// without an offset: a wall time of an unknown zone is no instant.
    static std::optional<DateTime> ParseDateTime(std::string_view datetime);

    /// Replaces the device clock and the monotonic clock (seconds); nullptr: the real ones.
    /// Takes the reference again. For tests and benchmarks.
    using DeviceClock = DateTime (*)();
    using MonotonicClock = double (*)();
    static void SetClocks(DeviceClock device, MonotonicClock monotonic);
    /// Replaces the boot clock; nullptr: the real one. For tests.
    using BootClock = std::optional<BootMark> (*)();
    static void SetBootClock(BootClock boot) { boot_ = boot; }

  private:
    static void Poll();
    static void TakeReference(DateTime t);
    static double MonoSeconds();
    static DateTime DeviceNow();
    /// The device clock as the run may use it: on the trusted instant's boot, that instant run
    /// on by the boot clock; else never below the trusted instant, and the trusted instant in
    /// place of a device clock outside the sane years (itself when there is none).
    static DateTime DeviceReference();
    /// The trusted instant run on by the boot clock on its own boot (`sameBoot` set), else as
    /// given.
    static std::optional<DateTime> TrustedNow(bool* sameBoot = nullptr);
    static bool SaneYear(DateTime t);
    /// Decides on the first answer of the run, against the trusted instant and the device.
    static void Judge();
    static void Settle(Saat durum);

    static inline WorldTimeDef def_;
    static inline std::unique_ptr<engine::HttpGet> inflight_;
    static inline std::uint64_t inflightId_ = 0;
    static inline bool loaded_ = false;
    static inline Saat durum_ = Saat::Cihaz;
    static inline std::optional<DateTime> trusted_;
    static inline std::optional<BootMark> trustedMark_;
    // The device reference was the trusted instant run on by the boot clock.
    static inline bool bootBound_ = false;
    static inline BootClock boot_ = nullptr;
    // The first answer of the run and when it arrived, kept so that a trusted instant given
    // after it can judge it again.
    static inline std::optional<DateTime> firstAnswer_;
    static inline double firstAnswerMono_ = 0;
    // The device clock when the request in flight was sent.
    static inline std::optional<DateTime> askedDevice_;
    static inline bool referenceTaken_ = false;
    static inline DateTime reference_;
    static inline double referenceMono_ = 0;
    static inline std::uint32_t generation_ = 0;
    static inline DeviceClock device_ = nullptr;
    static inline MonotonicClock monotonic_ = nullptr;
};

}  // namespace Kivra
