// A surface encoded as PNG in memory, so that the caller writes the bytes itself and sees every
// error of the write (SDL_image's own file writer drops them). Engine-internal: it takes SDL's
// surface, which the engine's public headers keep to themselves.
#pragma once

#include <optional>
#include <string>

struct SDL_Surface;

namespace engine {

/// The PNG bytes of `surface`, or nothing when SDL_image cannot encode it (IMG_GetError says
/// why).
std::optional<std::string> EncodePng(SDL_Surface* surface);

}  // namespace engine
