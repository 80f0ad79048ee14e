/*
 * Keeps one reference time with the monotonic reading at which it was taken, and derives the
 * present time from the two. A request started by GetRealDateTimeFromAPI is collected by Poll,
 * which the getters call first, so a readable answer replaces the reference on the next query
 * after it finishes. A failed or unreadable answer leaves the reference as it was and allows
 * another attempt.
 */
#include "game/rewards/WorldTimeAPI.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/net/HttpGet.h"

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

int Int(std::string_view s, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

}  // namespace

// generation_ keeps counting across a Configure, so an answer taken afterwards still gives a
// number that countdowns have not seen.
void WorldTimeAPI::Configure(WorldTimeDef def) {
    inflight_.reset();
    def_ = std::move(def);
    loaded_ = false;
    referenceTaken_ = false;
}

void WorldTimeAPI::SetClocks(DeviceClock device, MonotonicClock monotonic) {
    device_ = device;
    monotonic_ = monotonic;
    loaded_ = false;
    referenceTaken_ = false;
}

void WorldTimeAPI::TakeReference(DateTime t) {
    reference_ = t;
    referenceMono_ = monotonic_ ? monotonic_() : SteadySeconds();
    referenceTaken_ = true;
}

bool WorldTimeAPI::IsTimeLoaded() {
    Poll();
    return loaded_;
}

bool WorldTimeAPI::ZamanYukleniyorBekle() {
    Poll();
    return inflight_ != nullptr;
}

std::uint32_t WorldTimeAPI::LoadGeneration() {
    Poll();
    return generation_;
}

DateTime WorldTimeAPI::GetCurrentDateTime() {
    Poll();
    if (!referenceTaken_) TakeReference(device_ ? device_() : DateTime::DeviceLocalNow());
    // A reference of 12:00:00 taken at monotonic second 40 and read at second 100 gives 12:01:00.
    const double now = monotonic_ ? monotonic_() : SteadySeconds();
    // From the moment the reference was taken, not from the start of the application: an
    // answer that arrived a minute after start must not put the clock a minute ahead.
    return reference_.PlusSeconds(now - referenceMono_);
}

void WorldTimeAPI::Poll() {
    if (!inflight_ || !inflight_->done()) return;
    // Moved out first, so the slot is free on every return below and the service can be asked
    // again after a failure.
    const std::unique_ptr<engine::HttpGet> request = std::move(inflight_);
    const engine::HttpResponse& r = request->response();
    if (!r.ok) {
        engine::Log("network time: no answer (", r.error, "); the device clock stays");
        return;
    }
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object and so leaves t empty.
    const nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
    std::optional<DateTime> t;
    if (j.is_object())
        if (const auto it = j.find("datetime"); it != j.end() && it->is_string())
            t = ParseDateTime(it->get_ref<const std::string&>());
    if (!t) {
        engine::Log("network time: the answer has no readable datetime; the device clock stays");
        return;
    }
    TakeReference(*t);
    loaded_ = true;
    ++generation_;
    engine::Log("network time: loaded");
}

engine::Routine WorldTimeAPI::GetRealDateTimeFromAPI() {
    Poll();
    if (inflight_ || loaded_ || def_.host.empty()) co_return;
    // The device clock is taken before the first request, so that the time before an answer
    // does not depend on how long the request took.
    if (!referenceTaken_) GetCurrentDateTime();
    inflight_ = std::make_unique<engine::HttpGet>(engine::HttpGetDef{
        .host = def_.host,
        .path = kPath,
        .connectTimeoutMs = def_.connectTimeoutMs,
        .totalTimeoutMs = def_.totalTimeoutMs,
    });
    // If Configure drops request 4 and another caller starts 5 before this routine is checked
    // again, the slot is full but the number differs, so the wait for 4 still ends.
    const std::uint64_t mine = ++inflightId_;
    // Ends when this request is no longer the one in flight: taken, or dropped by Configure.
    engine::Until finished([mine] {
        Poll();
        return !inflight_ || inflightId_ != mine;
    });
    co_await finished;
}

std::optional<DateTime> WorldTimeAPI::ParseDateTime(std::string_view s) {
    // The length test stands before the fixed positions are indexed, and Digits checks its own
    // range, so short text ends in nullopt.
    if (!Digits(s, 0, 4) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2) || s[7] != '-' ||
        !Digits(s, 8, 2))
        return std::nullopt;
    int h = 0, m = 0, sec = 0;
    // In 2024-05-06T07:08:09+03:00 the first match is 07:08:09; the search stops there, so the
    // offset is not taken for a time.
    for (std::size_t i = 0; i + 8 <= s.size(); ++i) {
        if (Digits(s, i, 2) && s[i + 2] == ':' && Digits(s, i + 3, 2) && s[i + 5] == ':' &&
            Digits(s, i + 6, 2)) {
            h = Int(s, i, 2), m = Int(s, i + 3, 2), sec = Int(s, i + 6, 2);
            break;
        }
    }
    return DateTime::FromCivil(Int(s, 0, 4), Int(s, 5, 2), Int(s, 8, 2), h, m, sec);
}

}  // namespace Kivra
