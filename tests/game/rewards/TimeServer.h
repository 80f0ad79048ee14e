// A real HTTP server on 127.0.0.1 that answers the network-time path the way a test asks:
// good JSON (with the `datetime` a test gives), a broken body, an error status, or only after a
// long wait.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "game/rewards/WorldTimeAPI.h"

namespace rewardstest {

class TimeServer {
  public:
    enum class Mode { Good, BrokenBody, NoDatetime, Status500, Slow };

    explicit TimeServer(Mode mode, std::string datetime = "2031-06-01T15:09:10.5+03:00")
        : mode_(mode), datetime_(std::move(datetime)) {
        server_.Get(Kivra::WorldTimeAPI::kPath,
                    [this](const httplib::Request&, httplib::Response& res) {
                        ++requests_;
                        const std::string good = "{\"abbreviation\":\"+03\",\"datetime\":\"" +
                                                 datetime_ + "\",\"utc_offset\":\"+03:00\"}";
                        switch (mode_.load()) {
                            case Mode::Good:
                                res.set_content(good, "application/json");
                                break;
                            case Mode::BrokenBody:
                                res.set_content("{\"datetime\": \"2031-06-", "application/json");
                                break;
                            case Mode::NoDatetime:
                                res.set_content("{\"utc_datetime\":1}", "application/json");
                                break;
                            case Mode::Status500:
                                res.status = 500;
                                res.set_content(good, "application/json");
                                break;
                            case Mode::Slow:
                                // Far past any client timeout, but let go at once when the server
                                // stops.
                                for (int i = 0; i < 300 && !stopping_; ++i)
                                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                res.set_content(good, "application/json");
                                break;
                        }
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TimeServer() { Stop(); }

    void Stop() {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    void SetMode(Mode mode) { mode_ = mode; }
    int requests() const { return requests_; }

  private:
    std::atomic<Mode> mode_;
    std::string datetime_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Atomic because the handler writes it on a server thread while the test reads it.
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
};

/// Fake clocks for the network clock: a fixed device time and a monotonic time tests move.
struct FakeClocks {
    static inline Kivra::DateTime device = *Kivra::DateTime::FromCivil(2031, 6, 1, 12, 0, 0);
    static inline double mono = 1000.0;
    /// The device's boot and boot clock; none until a test sets it.
    static inline std::optional<Kivra::WorldTimeAPI::BootMark> boot;
    static Kivra::DateTime Device() { return device; }
    static double Mono() { return mono; }
    static std::optional<Kivra::WorldTimeAPI::BootMark> Boot() { return boot; }
    static void Install() {
        device = *Kivra::DateTime::FromCivil(2031, 6, 1, 12, 0, 0);
        mono = 1000.0;
        boot.reset();
        Kivra::WorldTimeAPI::SetClocks(&Device, &Mono);
        Kivra::WorldTimeAPI::SetBootClock(&Boot);
    }
    static void Uninstall() {
        Kivra::WorldTimeAPI::SetClocks(nullptr, nullptr);
        Kivra::WorldTimeAPI::SetBootClock(nullptr);
    }
};

}  // namespace rewardstest
