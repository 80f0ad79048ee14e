// Hands the selected language's way of writing (its font, its direction) to the text renderer.
#pragma once

#include <filesystem>

namespace engine {

class Localization;
class RenderSystem;

/// Keeps render's text language on the language localization has selected, now and at every
/// change: the language's font from fontFolder as the fallback for characters the default font
/// lacks, and its direction. A font is opened only once its language is chosen. In the browser
/// a font not yet in the page's file system is fetched from "fonts/<name>" beside the page
/// when its language is chosen; until it arrives texts draw with the default font, then draw
/// again. Both must outlive each other's use: the listener stays on localization.
void FollowLanguageFonts(Localization& localization, RenderSystem& render,
                         std::filesystem::path fontFolder);

}  // namespace engine
