/*
 * Keeps the run's clock as a reference instant plus the monotonic seconds since it was taken. The
 * reference comes from a network answer, the device clock, or the saved instant carried on by the
 * boot clock. GetRealDateTimeFromAPI sends the request, Poll collects it from within the getters,
 * and Judge accepts or refuses the first answer and ends in Settle. Later answers can confirm the
 * clock but not move it. Configure has to run before SetTrustedInstant, because it clears the
 * saved instant.
 */
#include "game/rewards/WorldTimeAPI.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/app/Log.h"
#include "engine/net/HttpGet.h"
#include "engine/platform/JsonText.h"

namespace Kivra {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool Digits(std::string_view s, std::size_t at, std::size_t n) {
    if (at + n > s.size()) return false;
    for (std::size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Checks nothing itself: Digits must have accepted the same range first. The fields read here have
// at most four digits, so the sum cannot overflow.
int Int(std::string_view s, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

}  // namespace

void WorldTimeAPI::Configure(WorldTimeDef def) {
    inflight_.reset();
    def_ = std::move(def);
    loaded_ = false;
    referenceTaken_ = false;
    trusted_.reset();
    trustedMark_.reset();
    bootBound_ = false;
    firstAnswer_.reset();
    askedDevice_.reset();
    durum_ = Saat::Bekliyor;
    // Without a host no request will ever end the waiting state, so the clock is settled at once.
    if (def_.host.empty()) Settle(Saat::Cihaz);
}

void WorldTimeAPI::SetClocks(DeviceClock device, MonotonicClock monotonic) {
    device_ = device;
    monotonic_ = monotonic;
    // A reference measured on the old monotonic clock means nothing on the new one; the next
    // GetCurrentDateTime takes a fresh one.
    loaded_ = false;
    referenceTaken_ = false;
    firstAnswer_.reset();
    if (durum_ == Saat::Ag) durum_ = Saat::Cihaz;
}

double WorldTimeAPI::MonoSeconds() {
    return monotonic_ ? monotonic_() : SteadySeconds();
}

DateTime WorldTimeAPI::DeviceNow() {
    return device_ ? device_() : DateTime::DeviceNow();
}

bool WorldTimeAPI::SaneYear(DateTime t) {
    const int y = t.Year();
    return y >= kEarliestYear && y < kLatestYear;
}

std::optional<WorldTimeAPI::BootMark> WorldTimeAPI::BootNow() {
    if (boot_) return boot_();
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Android and desktop Linux name each boot; the browser and others do not.
    static const std::string boot = [] {
        // Read once per process, since the id changes only with a reboot. If the file cannot be
        // read the id stays empty and BootNow gives no mark.
        std::string id;
        if (std::FILE* f = std::fopen("/proc/sys/kernel/random/boot_id", "r")) {
            char buf[64] = {};
            if (std::fgets(buf, sizeof buf, f)) id = buf;
            std::fclose(f);
        }
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        return id;
    }();
    // CLOCK_BOOTTIME keeps counting while the device is suspended, which CLOCK_MONOTONIC on Linux
    // does not.
    timespec ts{};
    if (boot.empty() || clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return std::nullopt;
    return BootMark{boot, static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9};
#else
    return std::nullopt;
#endif
}

std::string WorldTimeAPI::BootMarkText(const BootMark& mark) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", mark.seconds);
    return mark.boot + "@" + seconds;
}

std::optional<WorldTimeAPI::BootMark> WorldTimeAPI::ParseBootMark(std::string_view text) {
    // Splits at the last '@', so a boot name that contains one survives the round trip. "@5" and
    // "ab@" are refused.
    const std::size_t at = text.rfind('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == text.size()) return std::nullopt;
    const std::string number(text.substr(at + 1));
    char* end = nullptr;
    const double seconds = std::strtod(number.c_str(), &end);
    // The end check refuses trailing text such as "12x". Writing !(seconds >= 0) instead of
    // seconds < 0 also refuses NaN, for which every ordered comparison is false.
    if (end != number.c_str() + number.size() || !(seconds >= 0) || seconds > 1e12)
        return std::nullopt;
    return BootMark{std::string(text.substr(0, at)), seconds};
}

std::optional<DateTime> WorldTimeAPI::TrustedNow(bool* sameBoot) {
    if (sameBoot) *sameBoot = false;
    if (!trusted_ || !trustedMark_) return trusted_;
    const std::optional<BootMark> now = BootNow();
    // A boot clock below the mark cannot be a later moment of the same boot, so it is treated like
    // another boot.
    if (!now || now->boot != trustedMark_->boot || now->seconds < trustedMark_->seconds)
        return trusted_;
    if (sameBoot) *sameBoot = true;
    // A mark at 100 s and a boot clock at 400 s put the present 300 s after the saved instant.
    return trusted_->PlusSeconds(now->seconds - trustedMark_->seconds);
}

DateTime WorldTimeAPI::DeviceReference() {
    bool sameBoot = false;
    const std::optional<DateTime> bound = TrustedNow(&sameBoot);
    // Remembered so that TrustedInstant and TrustedMark may hand out the running clock even
    // without a network answer.
    bootBound_ = sameBoot;
    if (sameBoot) return *bound;
    const DateTime device = DeviceNow();
    if (!SaneYear(device)) return trusted_ ? *trusted_ : device;
    // Set back below what an earlier run trusted: time has not gone backwards, the clock has.
    if (trusted_ && device < *trusted_) return *trusted_;
    return device;
}

void WorldTimeAPI::TakeReference(DateTime t) {
    // The instant and its monotonic reading belong together; GetCurrentDateTime adds the
    // difference between now and that reading.
    reference_ = t;
    referenceMono_ = MonoSeconds();
    referenceTaken_ = true;
}

void WorldTimeAPI::SetTrustedInstant(std::optional<DateTime> t, std::optional<BootMark> mark) {
    // Collects a finished request before the instant changes, so that its answer is already in
    // firstAnswer_ and gets judged against the new instant below.
    Poll();
    trusted_ = t;
    // A mark without its instant has nothing to count from, so it is dropped.
    trustedMark_ = t ? mark : std::nullopt;
    // An answer already held is judged again; a run settled without one takes its device reference
    // anew; a run still waiting only replaces its provisional reference, with no new settlement.
    if (firstAnswer_) {
        Judge();
    } else if (durum_ != Saat::Bekliyor) {
        Settle(Saat::Cihaz);
    } else {
        TakeReference(DeviceReference());
    }
}

std::optional<DateTime> WorldTimeAPI::TrustedInstant() {
    Poll();
    // Neither the network nor the boot clock backs the running clock, so the given instant is
    // kept. Saving a device clock set far ahead would make it the floor for later runs.
    if (!loaded_ && !bootBound_) return trusted_;
    const DateTime now = GetCurrentDateTime();
    return trusted_ && *trusted_ > now ? *trusted_ : now;
}

std::optional<WorldTimeAPI::BootMark> WorldTimeAPI::TrustedMark() {
    Poll();
    if (!loaded_ && !bootBound_) return trustedMark_;
    const DateTime now = GetCurrentDateTime();
    // Must make the same choice as TrustedInstant: an instant saved with the mark of another
    // moment would give a wrong elapsed time on the next start.
    return trusted_ && *trusted_ > now ? trustedMark_ : BootNow();
}

bool WorldTimeAPI::IsTimeLoaded() {
    Poll();
    return loaded_;
}

bool WorldTimeAPI::ZamanYukleniyorBekle() {
    Poll();
    return inflight_ != nullptr;
}

WorldTimeAPI::Saat WorldTimeAPI::Durum() {
    Poll();
    // A device clock outside the sane years with no trusted instant to stand in: no clock.
    if (durum_ == Saat::Cihaz && !SaneYear(GetCurrentDateTime())) return Saat::Tutuluyor;
    return durum_;
}

std::uint32_t WorldTimeAPI::LoadGeneration() {
    Poll();
    return generation_;
}

DateTime WorldTimeAPI::GetCurrentDateTime() {
    Poll();
    if (!referenceTaken_) TakeReference(DeviceReference());
    const double now = MonoSeconds();
    // From the moment the reference was taken, not from the start of the application: an
    // answer that arrived a minute after start must not put the clock a minute ahead.
    return reference_.PlusSeconds(now - referenceMono_);
}

void WorldTimeAPI::Settle(Saat durum) {
    durum_ = durum;
    // For Ag, Judge has already stored the answer as the reference, and taking the device
    // reference here would overwrite it.
    if (durum != Saat::Ag) {
        loaded_ = false;
        TakeReference(DeviceReference());
        if (durum == Saat::Cihaz && !SaneYear(reference_))
            engine::Log("network time: the device clock is outside ", kEarliestYear, " to ",
                        kLatestYear, " and nothing was trusted before; no wait ends or begins");
    }
    // Moves even when the state stays the same, because the reference behind it may have changed.
    ++generation_;
}

void WorldTimeAPI::Judge() {
    // Judge can run again long after the arrival, so the answer is carried forward first: 12:00:00
    // judged five seconds later counts as 12:00:05.
    const DateTime answer = firstAnswer_->PlusSeconds(MonoSeconds() - firstAnswerMono_);
    // On the trusted instant's boot, the real time since it is known: compared with it run on.
    bool sameBoot = false;
    const std::optional<DateTime> trusted = TrustedNow(&sameBoot);
    if (!SaneYear(answer)) {
        engine::Log("network time: the answer is outside ", kEarliestYear, " to ", kLatestYear,
                    "; refused, the device clock stays");
        Settle(Saat::Cihaz);
        return;
    }
    // An answer 40 s before the known time passes, one 90 s before it is refused.
    if (trusted && answer.SecondsSince(*trusted) < -kEarlierSlackSeconds) {
        engine::Log("network time: the answer is ",
                    static_cast<long long>(trusted->SecondsSince(answer)),
                    " s earlier than the last trusted time; refused, the device clock stays");
        Settle(Saat::Cihaz);
        return;
    }
    // Against the device clock as it was when the question was asked: the answer names a
    // moment after that.
    if (sameBoot && std::abs(answer.SecondsSince(*trusted)) > kAgreeSeconds) {
        engine::Log("network time: the answer is ",
                    static_cast<long long>(answer.SecondsSince(*trusted)),
                    " s from the time known on this boot; refused");
        Settle(Saat::Cihaz);
        return;
    }
    const double fromDevice =
        std::abs(firstAnswer_->SecondsSince(askedDevice_.value_or(DeviceNow())));
    // One backing clock is enough: an answer three days from the device clock still passes if it
    // lies two hours after the saved instant. With no saved instant, only the device clock can
    // back it.
    const bool farFromTrusted =
        !trusted || std::abs(answer.SecondsSince(*trusted)) > kSuspectSeconds;
    if (farFromTrusted && fromDevice > kSuspectSeconds) {
        // One answer against two clocks that do not back it: it is not the run's clock, so it
        // pays and restarts nothing; a later start whose answer agrees is trusted.
        engine::Log("network time: suspect answer, ", static_cast<long long>(fromDevice),
                    " s from the device clock and more than a day from the last trusted time; "
                    "not used, the device clock stays");
        Settle(Saat::Cihaz);
        return;
    }
    // Stores the answer as it arrived together with its arrival time, not the advanced value, so
    // judging twice does not add the waiting time twice.
    reference_ = *firstAnswer_;
    referenceMono_ = firstAnswerMono_;
    referenceTaken_ = true;
    loaded_ = true;
    Settle(Saat::Ag);
    engine::Log("network time: loaded");
}

void WorldTimeAPI::Poll() {
    if (!inflight_ || !inflight_->done()) return;
    // Moved out before anything else, which leaves inflight_ empty: the getters called further
    // down poll again and must not find this request a second time.
    const std::unique_ptr<engine::HttpGet> request = std::move(inflight_);
    // Read before Settle changes the state. Only the first request to end settles the run; a later
    // failure leaves the clock as it is.
    const bool first = durum_ == Saat::Bekliyor;
    const engine::HttpResponse& r = request->response();
    if (!r.ok) {
        engine::Log("network time: no answer (", r.error, "); the device clock stays");
        if (first) Settle(Saat::Cihaz);
        return;
    }
    const nlohmann::json j = engine::ParseJson(r.body);
    std::optional<DateTime> t;
    if (j.is_object())
        if (const auto it = j.find("datetime"); it != j.end() && it->is_string())
            t = ParseDateTime(it->get_ref<const std::string&>());
    if (!t) {
        engine::Log(
            "network time: the answer has no datetime with a UTC offset; the device "
            "clock stays");
        if (first) Settle(Saat::Cihaz);
        return;
    }
    if (first) {
        firstAnswer_ = t;
        firstAnswerMono_ = MonoSeconds();
        Judge();
        return;
    }
    // The run already judged its countdowns on the clock it settled on: a later answer may
    // confirm that clock, never move it.
    const std::optional<DateTime> trusted = TrustedInstant();
    // Four minutes off still confirms the clock, six minutes does not.
    const bool agrees = SaneYear(*t) &&
                        std::abs(t->SecondsSince(GetCurrentDateTime())) <= kAgreeSeconds &&
                        (!trusted || t->SecondsSince(*trusted) >= -kEarlierSlackSeconds);
    if (durum_ == Saat::Cihaz && agrees) {
        // Only the state changes: reference_ and generation_ stay, so time does not jump.
        loaded_ = true;
        durum_ = Saat::Ag;
        engine::Log("network time: a later answer confirms the clock");
    } else {
        engine::Log(
            "network time: a later answer that is not this run's clock; not used until "
            "the next start");
    }
}

void WorldTimeAPI::AwaitAnswer() {
    while (inflight_ && !inflight_->done())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Poll();
}

engine::Routine WorldTimeAPI::GetRealDateTimeFromAPI() {
    Poll();
    if (inflight_ || loaded_ || def_.host.empty()) co_return;
    // The device clock is taken before the first request, so that the time before an answer
    // does not depend on how long the request took.
    if (!referenceTaken_) GetCurrentDateTime();
    askedDevice_ = DeviceNow();
    inflight_ = std::make_unique<engine::HttpGet>(engine::HttpGetDef{
        .host = def_.host,
        .path = kPath,
        .connectTimeoutMs = def_.connectTimeoutMs,
        .totalTimeoutMs = def_.totalTimeoutMs,
    });
    // Tells this request from one sent after Configure dropped it; otherwise the routine would go
    // on waiting for its successor.
    const std::uint64_t mine = ++inflightId_;
    // Ends when this request is no longer the one in flight: taken, or dropped by Configure.
    engine::Until finished([mine] {
        Poll();
        return !inflight_ || inflightId_ != mine;
    });
    co_await finished;
}

std::optional<DateTime> WorldTimeAPI::ParseDateTime(std::string_view s) {
    // The length test comes first because the fixed positions after it are indexed directly.
    // "2024-05-01T12:30:45" fills exactly these 19 characters.
    if (s.size() < 19 || !Digits(s, 0, 4) || s[4] != '-' || !Digits(s, 5, 2) || s[7] != '-' ||
        !Digits(s, 8, 2) || (s[10] != 'T' && s[10] != 't' && s[10] != ' ') || !Digits(s, 11, 2) ||
        s[13] != ':' || !Digits(s, 14, 2) || s[16] != ':' || !Digits(s, 17, 2))
        return std::nullopt;
    std::size_t i = 19;
    double fraction = 0;
    if (i < s.size() && s[i] == '.') {
        double scale = 0.1;
        std::size_t n = 0;
        // Each digit weighs a tenth of the one before: ".25" gives 2 * 0.1 + 5 * 0.01 = 0.25. A
        // dot with no digit after it is refused.
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++n) {
            fraction += (s[i] - '0') * scale;
            scale /= 10;
        }
        if (n == 0) return std::nullopt;
    }
    const std::optional<UtcOffset> offset = ParseUtcOffset(s.substr(i));
    // The offset has to reach the end of the text, so anything after it refuses the whole answer.
    if (!offset || i + offset->length != s.size()) return std::nullopt;
    const std::optional<DateTime> wall = DateTime::FromCivil(
        Int(s, 0, 4), Int(s, 5, 2), Int(s, 8, 2), Int(s, 11, 2), Int(s, 14, 2), Int(s, 17, 2));
    if (!wall) return std::nullopt;
    // Local time minus its offset is UTC: 12:30:45.25 at +03:00 becomes 09:30:45.25.
    const DateTime t = wall->PlusSeconds(fraction - offset->seconds);
    if (!EndTimeText(t)) return std::nullopt;
    return t;
}

}  // namespace Kivra
