/*
 * Floats a combo text and a score text up from a point just above Hareket's simdikiDairePos and
 * fades them out. Start builds three paused sequences once: a float for each text, and a short
 * delay that leads into the score's float. KomboKontrolTweenAc moves the node, then picks by shot
 * state which texts run. Each run writes the label, puts it back at its starting pose through Show
 * and restarts the kept sequence, so no shot builds a new tween. OnDestroy kills all three.
 */
#include "game/gameplay/HarikaAtisCanvasUI.h"

#include <charconv>

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/Hareket.h"
#include "game/state/StateServices.h"

void HarikaAtisCanvasUI::Start() {
    if (StateServices* s = StateServices::Current())
        komboAtisTextSrb = s->localization().Text("StringLangTable", "PERPECT_ATIS");
    // Marks where the localized text ends, so that KomboAtisSistemi can cut the last shot's suffix
    // off before adding a new one.
    komboAtisTextSrbLength = komboAtisTextSrb.size();
    for (engine::CanvasGroup* g : {komboAtisTextCA, artiSCORETextCA})
        if (g) g->SetAlpha(0);
    artiSCORETween = MakeFloat(artiSCORETextTMP, artiSCORETextCA, 0.4f);
    komboTwen = MakeFloat(komboAtisTextTMP, komboAtisTextCA, 0.5f);
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
        engine::Sequence* points = &artiSCORETween;
        geciktirArtiSCORETween = tweens->NewSequence();
        // The score's Show waits inside the callback with the restart, so the text stays hidden
        // during the 0.3 s. The callback points into this component, which is why OnDestroy must
        // kill this sequence too.
        geciktirArtiSCORETween.AppendInterval(0.3f)
            .AppendCallback([this, points] {
                Show(artiSCORETextTMP, artiSCORETextCA);
                points->Restart();
            })
            .SetAutoKill(false)
            .SetLink(node().id())
            .Pause();
    }
}

void HarikaAtisCanvasUI::OnDestroy() {
    komboTwen.Kill();
    artiSCORETween.Kill();
    geciktirArtiSCORETween.Kill();
}

engine::Sequence HarikaAtisCanvasUI::MakeFloat(engine::Label* text, engine::CanvasGroup* group,
                                               float rise) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens || !text || !group) return {};
    engine::Node* n = &text->node();
    engine::Sequence s = tweens->NewSequence();
    // The rise takes 1.1 s, while the fade starts at 0.2 s and takes 1 s, so the text is fully
    // gone at 1.2 s.
    s.Append(tweens
                 ->To([n] { return n->localPosition().y; },
                      [n](float y) {
                          n->SetLocalPosition({n->localPosition().x, y, 0});
                      },
                      rise, 1.1f)
                 .SetEase(engine::Ease::OutCubic))
        .Insert(0.2f, tweens
                          ->To([group] { return group->alpha(); },
                               [group](float a) { group->SetAlpha(a); }, 0.0f, 1.0f)
                          .SetEase(engine::Ease::InCubic))
        .SetAutoKill(false)
        .SetLink(n->id())
        .Pause();
    return s;
}

void HarikaAtisCanvasUI::Show(engine::Label* text, engine::CanvasGroup* group) {
    if (text) text->node().SetLocalPosition({0, 0, 0});
    if (group) group->SetAlpha(1);
}

void HarikaAtisCanvasUI::KomboKontrolTweenAc() {
    if (!harikaAtisKod) return;
    node().SetPosition(
        {Hareket::simdikiDairePos.get().x, Hareket::simdikiDairePos.get().y + 0.9f, 0});
    switch (harikaAtisKod->atisDurum()) {
        case AtisDurum::komboAtis:
            KomboAtisSistemi();
            ArtiScoreSistemi();
            break;
        case AtisDurum::tekAtis:
            ArtiScoreSistemi();
            break;
        // The node has been moved by now, but neither text is shown for this state.
        case AtisDurum::doubleAtis:
            break;
    }
}

void HarikaAtisCanvasUI::ArtiScoreSistemi() {
    char digits[12];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, harikaAtisKod->atisPuanSkor());
    artiSCORETextSrb.assign("+");
    artiSCORETextSrb.append(digits, end);
    if (artiSCORETextTMP) artiSCORETextTMP->SetText(artiSCORETextSrb);
    // With a combo running the score follows 0.3 s later, so the two texts do not start together.
    if (harikaAtisKod->GetKomboSayi() != 0) {
        geciktirArtiSCORETween.Restart();
    } else {
        Show(artiSCORETextTMP, artiSCORETextCA);
        artiSCORETween.Restart();
    }
}

void HarikaAtisCanvasUI::KomboAtisSistemi() {
    komboAtisTextSrb.resize(komboAtisTextSrbLength);
    const int combo = harikaAtisKod->GetKomboSayi();
    if (combo == 1) {
        komboAtisTextSrb.append("!");
    } else {
        // Twelve characters hold any 32-bit int, the longest being the 11 of "-2147483648", so the
        // conversion cannot run out of room.
        char digits[12];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, combo);
        komboAtisTextSrb.append(" X").append(digits, end);
    }
    if (komboAtisTextTMP) komboAtisTextTMP->SetText(komboAtisTextSrb);
    Show(komboAtisTextTMP, komboAtisTextCA);
    komboTwen.Restart();
}
