// HttpGet in the browser build, in place of HttpGet.cpp (CMakeLists.txt swaps them): a page
// has no sockets for libcurl, and the browser's own fetch would be a cross-origin request that
// the server has to allow. So every request ends at once, unanswered, and whoever asked keeps
// its fallback (network time stays on the device clock).
#include <utility>

#include "engine/net/HttpGet.h"

namespace engine {

HttpGet::HttpGet(HttpGetDef def) : def_(std::move(def)) {
    response_.error = "no network requests in the browser build";
    done_.store(true, std::memory_order_release);
}

HttpGet::~HttpGet() = default;

HttpResponse HttpRequest(const HttpGetDef&, const std::atomic<bool>*) {
    HttpResponse r;
    r.error = "no network requests in the browser build";
    return r;
}

}  // namespace engine
