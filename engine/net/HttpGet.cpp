#include "engine/net/HttpGet.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace engine {

namespace {

void GlobalInit() {
    // curl_global_init is not thread-safe; every request comes through here first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on Run()'s stack, which is long enough because curl_easy_perform returns only when the
// transfer has ended.
struct Sink {
    std::string* body;
    std::size_t max;
    bool tooLong = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so the body never exceeds max: with 65536 allowed and 65000 held,
    // a chunk of 536 bytes still fits and one of 537 ends the transfer.
    if (sink->body->size() + n > sink->max) {
        sink->tooLong = true;
        return 0;  // a short write makes libcurl abort the transfer
    }
    sink->body->append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes libcurl abort. Relaxed order is enough, since the flag guards no
    // other data.
    return static_cast<std::atomic<bool>*>(user)->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

namespace {

/// Why the request cannot be sent as given; empty when it can.
std::string Refusal(const HttpGetDef& def) {
    if (!HttpGet::IsPlainHost(def.host) || def.path.empty() || def.path[0] != '/')
        return "not a plain host and path";
    for (const char c : def.path)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return "not a plain host and path";
    if (def.method != "GET" && def.method != "POST") return "not a GET or a POST";
    for (const std::string& h : def.headers)
        if (h.find_first_of("\r\n") != std::string::npos || h.find(':') == std::string::npos)
            return "a header that is not one line";
    return {};
}

}  // namespace

HttpResponse HttpRequest(const HttpGetDef& def, const std::atomic<bool>* cancel) {
    HttpResponse r;
    if (std::string why = Refusal(def); !why.empty()) {
        r.error = std::move(why);
        return r;
    }
    GlobalInit();
    static const std::atomic<bool> never{false};
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "curl_easy_init failed";
        return r;
    }
    const std::string url = "http://" + def.host + def.path;
    Sink sink{&r.body, def.maxBodyBytes};
    curl_slist* headers = nullptr;
    for (const std::string& h : def.headers) headers = curl_slist_append(headers, h.c_str());
    if (def.method == "POST") {
        headers = curl_slist_append(headers, "Content-Type: application/json");
        // No "Expect: 100-continue" round trip before a small body.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, def.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(def.body.size()));
    }
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Timeouts on a worker thread must not use signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, def.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, def.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA,
                     const_cast<std::atomic<bool>*>(cancel ? cancel : &never));
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    if (sink.tooLong) {
        r.error = "body longer than " + std::to_string(def.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // libcurl's generic text: its detailed one names the host, which is a setting.
        r.error = curl_easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
        r.error = "status " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    // A refusal's body says why (the board server's {"error": reason}), so it is kept; a
    // transfer that broke off has no body worth reading.
    if (sink.tooLong || code != CURLE_OK) r.body.clear();
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return r;
}

HttpGet::HttpGet(HttpGetDef def) : def_(std::move(def)) {
    if (std::string why = Refusal(def_); !why.empty()) {
        response_.error = std::move(why);
        done_.store(true, std::memory_order_release);
        return;
    }
    worker_ = std::thread([this] { Run(); });
}

HttpGet::~HttpGet() {
    // Set before joining, or the join could last until the transfer ends or times out. A rejected
    // request never started a thread, hence the joinable() test.
    cancel_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
}

void HttpGet::Run() {
    HttpResponse r = HttpRequest(def_, &cancel_);
    response_ = std::move(r);
    done_.store(true, std::memory_order_release);
}

}  // namespace engine
