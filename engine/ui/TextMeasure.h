// The width of a line of text in a font, for callers that fit text themselves (a name cut
// with an ellipsis to its row).
#pragma once

#include <string>
#include <string_view>

#include "engine/render/RenderSystem.h"

namespace engine {

/// Pixels that `utf8` takes on one line in the font at `pixelSize`; -1 when the font cannot
/// be opened or the text measured.
int TextWidth(RenderSystem& render, const std::string& fontPath, int pixelSize,
              std::string_view utf8);

}  // namespace engine
