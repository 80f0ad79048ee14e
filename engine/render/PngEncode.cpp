/*
 * Encodes a surface to PNG in memory by giving SDL_image a write-only stream whose write callback
 * appends every block to a local string.
 */
#include "engine/render/PngEncode.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::optional<std::string> EncodePng(SDL_Surface* surface) {
    std::string png;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) return std::nullopt;
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &png;
    sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
    sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL counts objects of size bytes here, so a smaller number would read as a short write.
        return count;
    };
    sink->close = [](SDL_RWops*) { return 0; };
    // The 0 leaves the stream open, so it is freed here once, on success and failure alike.
    const bool ok = IMG_SavePNG_RW(surface, sink, 0) == 0;
    SDL_FreeRW(sink);
    if (!ok || png.empty()) return std::nullopt;
    return png;
}

}  // namespace engine
