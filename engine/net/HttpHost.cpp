// The host check shared by the desktop's requests and the browser build's: a setting names the
// host a request goes to, so both builds refuse the same texts before anything is asked.
#include <cctype>

#include "engine/net/HttpGet.h"

namespace engine {

bool HttpGet::IsPlainHost(const std::string& host) {
    if (host.empty()) return false;
    std::size_t i = 0;
    if (host[0] == '[') {
        const std::size_t close = host.find(']');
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
    if (host[i] != ':' || i + 1 == host.size() || host.size() - i - 1 > 5) return false;
    for (++i; i < host.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(host[i]))) return false;
    return true;
}

}  // namespace engine
