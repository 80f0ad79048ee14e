/*
 * Asks a yes or no question and runs the caller's action on a yes. Sor stores the action in evet_
 * and opens the screen; Evet, Hayir and the back key each empty evet_, which is also what marks a
 * question as waiting. Awake records the screen per app, so AcikOnayEkrani can find it without a
 * reference.
 */
#include "game/screens/OnayEkrani.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/PerApp.h"
#include "game/screens/EkranParcalari.h"
#include "game/shop/DarkModeElements.h"

using namespace engine;

void OnayEkrani::Sor(const std::string& soru, std::function<void()> evet) {
    evet_ = std::move(evet);
    if (soruYazisi) soruYazisi->SetText(soru);
    CanvasAC_KAPAT(true);
}

void OnayEkrani::Evet() {
    // Empty once a question is answered, so a second tap during the closing does nothing.
    if (!evet_) return;
    // Taken out before the screen closes: CanvasKAPAT empties evet_, and the action would be lost
    // with it. It runs last, so it may ask a new question with Sor without this close hiding it.
    std::function<void()> evet = std::move(evet_);
    evet_ = nullptr;
    CanvasAC_KAPAT(false);
    evet();
}

void OnayEkrani::Hayir() {
    evet_ = nullptr;
    CanvasAC_KAPAT(false);
}

void OnayEkrani::CanvasKAPAT() {
    // Closed by the back key: the answer is no.
    evet_ = nullptr;
    CanvasBackStackBaseWithFadeEffect::CanvasKAPAT();
}

namespace {
struct OnayKaydi {
    Handle<OnayEkrani> ekran;
};
}  // namespace

void OnayEkrani::Awake() {
    CanvasBackStackBaseWithFadeEffect::Awake();
    Kivra::PerApp<OnayKaydi>().ekran = this;
}

OnayEkrani* AcikOnayEkrani() {
    return Kivra::PerApp<OnayKaydi>().ekran.Get();
}

OnayEkrani& BuildOnayEkrani(Scene& scene, int sortOrder) {
    using namespace EkranParcalari;
    EkranKabugu kabuk = ScreenCanvas(scene, "OnayCanvas", sortOrder);
    Node& panel = Sliced(*kabuk.icerik, "panel", AnchoredAt({0.5f, 0.5f}, {900, 620}, {0, 40}),
                         kPanel, "panel")
                      .node();
    Icon(panel, "coin", AnchoredAt({0.5f, 1}, {96, 96}, {0, -48}), Color::White());
    auto& ekran = kabuk.canvas->AddComponent<OnayEkrani>();
    ekran.soruYazisi =
        &CreateLabel(panel, "soru", AnchoredAt({0.5f, 1}, {800, 200}, {0, -170}), "", 60, kInk);
    ekran.soruYazisi->SetOverflow(TextOverflow::ShrinkToFit);
    ekran.soruYazisi->SetMinFontSize(32);
    DarkMode::Palet(*ekran.soruYazisi);
    ekran.hayirButon =
        &PillButton(panel, "Hayir", AnchoredAt({0.5f, 0}, {360, 150}, {-200, 70}), kSky, "HAYIR");
    ekran.evetButon =
        &PillButton(panel, "Evet", AnchoredAt({0.5f, 0}, {360, 150}, {200, 70}), kWarm, "EVET");
    ekran.hayirButon->onClick.AddListener([&ekran] { ekran.Hayir(); });
    ekran.evetButon->onClick.AddListener([&ekran] { ekran.Evet(); });
    HideScreen(*kabuk.canvas);
    return ekran;
}
