#include "game/state/FaderScreenKod.h"

#include "engine/app/App.h"
#include "engine/scene/Links.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasHitTester.h"
#include "engine/ui/UiFactory.h"
#include "game/state/Settings.h"

using namespace engine;

namespace {
void CanvasGoster(Canvas& canvas, bool on) {
    canvas.SetEnabled(on);
    // While covered, the cover takes every touch: nothing under it is pressed mid-change.
    if (auto* hit = canvas.node().GetComponent<CanvasHitTester>()) hit->SetEnabled(on);
}
}  // namespace

void FaderScreenKod::RequireLinks(LinkCheck& check) const {
    check.Require(FaderScreenCanvas, "FaderScreenKod.FaderScreenCanvas");
    check.Require(_GecisEfekt, "FaderScreenKod._GecisEfekt");
}

void FaderScreenKod::Start() {
    CanvasGoster(*FaderScreenCanvas, false);
}

bool FaderScreenKod::mesgul() const {
    // The flag is cleared when FadeIN starts, so the canvas check keeps this true until the
    // uncovering ends.
    return sahneYukleniyor_ || FaderScreenCanvas->enabled();
}

Color FaderScreenKod::GETColorDarkLightMode() const {
    if (colourMode) return colourMode();
    return Settings::DarkModeBool() ? darkModeColor : lightModeColor;
}

void FaderScreenKod::SahneDegistir(const std::string& sceneName) {
    if (sahneYukleniyor_) return;
    StartRoutine(FadeOUT(sceneName));
}

Routine FaderScreenKod::FadeOUT(std::string sceneName) {
    if (sahneYukleniyor_) co_return;
    sahneYukleniyor_ = true;
    const Color renk = GETColorDarkLightMode();
    _GecisEfekt->SetColor(renk.WithAlpha(_GecisEfekt->color().a));
    LoadOperation op = App::Current().scenes().LoadSceneAsync(sceneName, LoadMode::Single);
    op.SetAllowSceneActivation(false);
    // The cover takes every touch while the old scene goes: nothing under it may be pressed.
    _GecisEfekt->SetRaycastTarget(true);
    CanvasGoster(*FaderScreenCanvas, true);
    App& app = App::Current();
    for (float t = 0; t <= fadeSure; t += app.time().deltaTime) {
        _GecisEfekt->SetColor(renk.WithAlpha(maxGecisAlfa * t / fadeSure));
        co_await NextFrame();
    }
    // The steps end short of the fade's length: the cover is made whole while the load waits
    // (and then nothing under it needs drawing).
    _GecisEfekt->SetColor(renk.WithAlpha(maxGecisAlfa));
    // A load waiting for activation reads 0.9; an unknown scene is done (and failed) at once.
    co_await Until([&op] { return op.isDone() || op.progress() >= 0.9f; });
    op.SetAllowSceneActivation(true);
    co_await NextFrame();
    StartRoutine(FadeIN());
    sahneYukleniyor_ = false;
}

Routine FaderScreenKod::FadeIN() {
    // The new scene is live under the fading cover: a tap already reaches it (a restart is
    // playable at once, not a fade later).
    _GecisEfekt->SetRaycastTarget(false);
    const Color renk = GETColorDarkLightMode();
    alfaFloat = 0.9f;
    App& app = App::Current();
    for (float t = 0; t <= fadeSure; t += app.time().unscaledDeltaTime) {
        _GecisEfekt->SetColor(renk.WithAlpha(alfaFloat * (1 - t / fadeSure)));
        co_await NextFrame();
    }
    CanvasGoster(*FaderScreenCanvas, false);
}

FaderScreenKod& BuildFader(Scene& scene) {
    Node& canvas = CreateCanvas(scene, "FaderScreenCanvas", {.sortOrder = 1000});
    Image& cover = CreateImage(canvas, "_GecisEfekt", Stretched(), Color::Hex(0xF6E7F0, 0));
    auto& fader = canvas.AddComponent<FaderScreenKod>();
    // Start and mesgul use the canvas link without a null check, so it has to be set before either
    // runs.
    fader.FaderScreenCanvas = canvas.GetComponent<Canvas>();
    fader._GecisEfekt = &cover;
    return fader;
}
