/*
 * Gets a font from the render system and has SDL_ttf measure the text.
 */
#include "engine/ui/TextMeasure.h"

#include <SDL_ttf.h>

namespace engine {

int TextWidth(RenderSystem& render, const std::string& fontPath, int pixelSize,
              std::string_view utf8) {
    FontDef def;
    if (!fontPath.empty()) def.path = fontPath;
    def.pixelSize = pixelSize;
    TTF_Font* font = render.Font(def);
    if (!font) return -1;
    // SDL_ttf needs a terminating null, which a string_view does not guarantee.
    const std::string text(utf8);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : -1;
}

}  // namespace engine
