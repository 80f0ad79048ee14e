// One plain-HTTP request on a worker thread (libcurl), so that the frame never waits on the
// network: start it, poll done() once a frame, then read the response. A GET by default; a
// POST carries a JSON body. HttpRequest is the same request done in place, for code that
// already runs on a thread of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpGetDef {
    /// "name" or "name:port" (an IPv4 address or a bracketed IPv6 one works as the name).
    std::string host;
    /// Starts with '/'.
    std::string path = "/";
    /// Until the connection stands, and for the whole transfer; both in milliseconds.
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;
    /// Bodies longer than this fail the request instead of growing without bound.
    std::size_t maxBodyBytes = 64 * 1024;
    /// "GET" or "POST"; anything else fails the request.
    std::string method = "GET";
    /// A POST's body, sent as application/json.
    std::string body = {};
    /// Extra header lines ("Name: value"); a line with a CR or LF fails the request, so that a
    /// value cannot add headers of its own.
    std::vector<std::string> headers = {};
};

struct HttpResponse {
    /// True for a finished transfer with a 2xx status.
    bool ok = false;
    /// The status line's code; 0 when no answer came.
    long status = 0;
    /// The answer; for a refusal (not 2xx) the refusal's own body.
    std::string body;
    /// Why the request failed (libcurl's generic text, or "status N"); never names the host.
    /// Empty when ok.
    std::string error;
};

/// Starts the request in its constructor. Not copyable or movable (the worker points at it).
/// Destroying it before it is done cancels the transfer and waits for the worker, which
/// notices within libcurl's progress period (well under a second). done() may be called from
/// any thread; response() only after done() answered true.
class HttpGet {
  public:
    explicit HttpGet(HttpGetDef def);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }
    const HttpResponse& response() const { return response_; }

    /// True when `host` is a name, an IPv4 address or a bracketed IPv6 address, with an
    /// optional port: nothing that could change the URL's scheme, user or path.
    static bool IsPlainHost(const std::string& host);

  private:
    void Run();

    HttpGetDef def_;
    HttpResponse response_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::thread worker_;
};

/// The request done on the calling thread (never the main thread's frame): returns when it is
/// answered, failed or timed out, or soon after `*cancel` turns true.
HttpResponse HttpRequest(const HttpGetDef& def, const std::atomic<bool>* cancel = nullptr);

}  // namespace engine
