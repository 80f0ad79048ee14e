// The server's counters in the Prometheus text format (version 0.0.4): requests by route and
// status, a latency histogram by route, re-runs by result and refusals by reason.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

class Metrics {
  public:
    /// Upper bounds of the latency buckets, in seconds.
    static constexpr std::array<double, 12> kLatencyBuckets{
        0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 5};

    /// `route` is the route's pattern ("/api/boards/{board}/top"), never the path asked, so
    /// the label set stays small whatever clients send.
    void Request(const std::string& route, int status, double seconds);
    /// A re-run's outcome: "accepted" or "refused".
    void Verification(bool accepted, double seconds);
    /// Why a write was refused ("score_mismatch", "body_too_large", "bad_token", ...).
    void Rejection(const std::string& reason);

    std::string Text() const;

  private:
    struct Histogram {
        std::array<std::uint64_t, kLatencyBuckets.size()> buckets{};
        std::uint64_t count = 0;
        double sum = 0;
        void Add(double seconds);
    };
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, std::uint64_t> requests_;
    std::map<std::string, Histogram> latency_;
    std::map<std::string, std::uint64_t> verifications_;
    Histogram verifySeconds_;
    std::map<std::string, std::uint64_t> rejections_;
};

}  // namespace server
