// The game's clock for every countdown: the device's local time until a world-time service
// has answered once, then that answer; either advanced by real (monotonic) time since it was
// taken, so moving the device clock while the game runs changes nothing.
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

    /// Forgets any answer and any request in flight, and takes the device clock again.
    static void Configure(WorldTimeDef def);

    /// A network answer has been taken in this run.
    static bool IsTimeLoaded();
    /// A request is in flight.
    static bool ZamanYukleniyorBekle();
    /// Counts the answers taken; countdowns measured before one re-measure when it changes.
    static std::uint32_t LoadGeneration();
    /// The reference time plus the real seconds since the reference was taken.
    static DateTime GetCurrentDateTime();

    /// One attempt: ends at once when a request is in flight or an answer was taken, else
    /// sends the GET and ends when it has finished (answered, failed or timed out).
    static engine::Routine GetRealDateTimeFromAPI();

    /// The service's "datetime" text -> the wall time it names: the first "yyyy-MM-dd" at the
    /// very start and the first "HH:mm:ss" anywhere (midnight when there is none); the
    /// fraction and the UTC offset are dropped. nullopt when there is no valid date.
    static std::optional<DateTime> ParseDateTime(std::string_view datetime);

    /// Replaces the device clock and the monotonic clock (seconds); nullptr: the real ones.
    /// Takes the reference again. For tests and benchmarks.
    using DeviceClock = DateTime (*)();
    using MonotonicClock = double (*)();
    static void SetClocks(DeviceClock device, MonotonicClock monotonic);

  private:
    static void Poll();
    static void TakeReference(DateTime t);

    static inline WorldTimeDef def_;
    static inline std::unique_ptr<engine::HttpGet> inflight_;
    static inline std::uint64_t inflightId_ = 0;
    static inline bool loaded_ = false;
    static inline bool referenceTaken_ = false;
    static inline DateTime reference_;
    static inline double referenceMono_ = 0;
    static inline std::uint32_t generation_ = 0;
    static inline DeviceClock device_ = nullptr;
    static inline MonotonicClock monotonic_ = nullptr;
};

}  // namespace Kivra
