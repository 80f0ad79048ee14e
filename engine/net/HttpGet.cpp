/*
 * Performs a single HTTP GET on a thread of its own. The constructor checks host and path, then
 * either records an error and counts as done at once, or starts the worker, which blocks in
 * libcurl and fills a local response. That response is moved into response_ before done_ is stored
 * with release order, so a caller whose done() answers true also sees the complete result. cancel_
 * runs the other way: the destructor sets it and the progress callback polls it.
 */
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

bool HttpGet::IsPlainHost(const std::string& host) {
    if (host.empty()) return false;
    std::size_t i = 0;
    if (host[0] == '[') {
        const std::size_t close = host.find(']');
        // A position of 1 means empty brackets, "[]".
        if (close == std::string::npos || close == 1) return false;
        for (std::size_t k = 1; k < close; ++k) {
            const unsigned char c = static_cast<unsigned char>(host[k]);
            if (!std::isxdigit(c) && c != ':' && c != '.') return false;
        }
        i = close + 1;
    } else {
        for (; i < host.size() && host[i] != ':'; ++i) {
            const unsigned char c = static_cast<unsigned char>(host[i]);
            if (!std::isalnum(c) && c != '-' && c != '.') return false;
        }
        if (i == 0) return false;
    }
    if (i == host.size()) return true;
    // After the name only a colon and one to five characters may follow: "a:80" has i = 1 and size
    // 4, which leaves 4 - 1 - 1 = 2.
    if (host[i] != ':' || i + 1 == host.size() || host.size() - i - 1 > 5) return false;
    for (++i; i < host.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(host[i]))) return false;
    return true;
}

HttpGet::HttpGet(HttpGetDef def) : def_(std::move(def)) {
    if (!IsPlainHost(def_.host) || def_.path.empty() || def_.path[0] != '/') {
        response_.error = "not a plain host and path";
        done_.store(true, std::memory_order_release);
        return;
    }
    GlobalInit();
    worker_ = std::thread([this] { Run(); });
}

HttpGet::~HttpGet() {
    // Set before joining, or the join could last until the transfer ends or times out. A rejected
    // request never started a thread, hence the joinable() test.
    cancel_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
}

void HttpGet::Run() {
    HttpResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "curl_easy_init failed";
    } else {
        const std::string url = "http://" + def_.host + def_.path;
        Sink sink{&r.body, def_.maxBodyBytes};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
        // A redirect is not followed, so a 301 ends below as the error "status 301".
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // Timeouts on a worker thread must not use signals.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, def_.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, def_.totalTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        // libcurl calls the progress function only with this switched off; without it cancel_
        // would go unnoticed.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel_);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        // Tested before the code, because the short write also makes curl_easy_perform fail and
        // its generic text would hide the real reason.
        if (sink.tooLong) {
            r.error = "body longer than " + std::to_string(def_.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            // libcurl's generic text: its detailed one names the host, which is a setting.
            r.error = curl_easy_strerror(code);
        } else if (r.status < 200 || r.status > 299) {
            r.error = "status " + std::to_string(r.status);
        } else {
            r.ok = true;
        }
        // A failed request may have collected part of a body or an error page; only status and
        // error are kept.
        if (!r.ok) r.body.clear();
        curl_easy_cleanup(curl);
    }
    response_ = std::move(r);
    done_.store(true, std::memory_order_release);
}

}  // namespace engine
