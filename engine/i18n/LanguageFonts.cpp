/*
 * Gives the renderer the text direction and fallback font of the selected language, once at the
 * start and again on each language change. In a browser build a font that is not on disk is
 * fetched, and its arrival runs the same step again.
 */
#include "engine/i18n/LanguageFonts.h"

#include <memory>
#include <string>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/render/RenderSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

struct Follow {
    Localization* localization = nullptr;
    RenderSystem* render = nullptr;
    std::filesystem::path folder;
};

void Apply(Follow& f);

#ifdef __EMSCRIPTEN__
// Apply reads the selection afresh, so if the language changed during the fetch, the current
// language's font is used, not the one that arrived.
void Fetched(unsigned, void* follow, const char* file) {
    Log("fonts: ", file, " arrived");
    Apply(*static_cast<Follow*>(follow));
}
void NotFetched(unsigned, void*, int status) {
    Log("fonts: a font could not be fetched (", status, "); texts keep the default font");
}
#endif

void Apply(Follow& f) {
    // Starts from defaults, so a language without a font passes an empty fallback list instead of
    // the previous language's font.
    RenderSystem::TextLanguage text;
    if (const Language* lang = f.localization->selected()) {
        text.rightToLeft = lang->rightToLeft;
        if (!lang->font.empty()) {
            const std::filesystem::path path = f.folder / lang->font;
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) {
                text.fallbackFonts.push_back(path.string());
            } else {
#ifdef __EMSCRIPTEN__
                std::filesystem::create_directories(f.folder, ec);
                const std::string url = "fonts/" + lang->font;
                // The page lives as long as the game: the listener's state outlives the fetch.
                emscripten_async_wget2(url.c_str(), path.c_str(), "GET", "", &f, Fetched,
                                       NotFetched, nullptr);
#else
                Log("fonts: ", path.string(), " is missing; ", lang->code,
                    " texts draw with the default font");
#endif
            }
        }
    }
    f.render->SetTextLanguage(std::move(text));
}

}  // namespace

void FollowLanguageFonts(Localization& localization, RenderSystem& render,
                         std::filesystem::path fontFolder) {
    auto follow = std::make_shared<Follow>(Follow{&localization, &render, std::move(fontFolder)});
    // The listener shares ownership of the Follow, which keeps its address valid for a pending
    // fetch; the localization and renderer are held by plain pointer and must outlive its calls.
    localization.AddChangeListener([follow] { Apply(*follow); });
    Apply(*follow);
}

}  // namespace engine
