/*
 * Checks that an address is a plain http(s) one and hands it to SDL to open.
 */
#include "engine/platform/WebPage.h"

#include <SDL.h>

#include <string>

#include "engine/app/Log.h"

namespace engine {

bool IsOpenableWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.rfind("https://", 0) == 0)
        rest = url.substr(8);
    else if (url.rfind("http://", 0) == 0)
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would otherwise be negative and count as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' ||
            c == '`')
            return false;
    }
    return true;
}

bool WebPageSdl::Open(std::string_view url) {
    if (!IsOpenableWebAddress(url)) {
        Log("web page: refused an address that is not a plain http(s) address");
        return false;
    }
    // SDL_OpenURL needs a terminated string, which a string_view does not promise.
    const std::string copy(url);
    if (SDL_OpenURL(copy.c_str()) != 0) {
        Log("web page: could not open: ", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
