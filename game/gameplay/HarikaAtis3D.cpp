/*
 * Shows the result of a shot as up to three floating texts. KomboKontrolTweenAc reads the counts
 * from atisController: without a combo or a double the points float at once, otherwise a routine
 * plays the word, the double text and the points in turn, with waits between. The word and points
 * sequences are built once in Start and restarted, while the double's is built anew for each
 * showing.
 */
#include "game/gameplay/HarikaAtis3D.h"

#include <charconv>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Extensions.h"
#include "game/core/TimeUtility.h"
#include "game/gameplay/AtisController.h"

void HarikaAtis3D::Start() {
    komboAtisTextSrb.reserve(32);
    artiSCORETextSrb.reserve(8);
    if (artiSCORETextSrb.empty()) artiSCORETextSrb = artiStr;
    for (engine::WorldText* t : {komboAtisTextTMP, artiSCORETextTMP, doubleAtisTextTMP})
        if (t) Extensions::SetAlfa(*t, 0.0f);
    artiSCORETween = MakeFloat(artiSCORETextTMP, 0.4f, true);
    komboTwen = MakeFloat(komboAtisTextTMP, 0.5f, true);
}

void HarikaAtis3D::OnDestroy() {
    komboTwen.Kill();
    artiSCORETween.Kill();
    doubleAtisTween.Kill();
}

// The rise runs from 0 to 1.2 s and the fade from 0.1 to 1.0 s, so the text is gone before it
// stops moving. With keep, the sequence waits paused for later restarts; without it, it is left to
// play once.
engine::Sequence HarikaAtis3D::MakeFloat(engine::WorldText* text, float rise, bool keep) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens || !text) return {};
    engine::Node* n = &text->node();
    engine::Sequence s = tweens->NewSequence();
    s.Append(tweens
                 ->To([n] { return n->localPosition().y; },
                      [n](float y) {
                          n->SetLocalPosition({n->localPosition().x, y, 0});
                      },
                      rise, 1.2f)
                 .SetEase(engine::Ease::OutCubic))
        .Insert(0.1f, tweens
                          ->To([text] { return text->color().a; },
                               [text](float a) { Extensions::SetAlfa(*text, a); }, 0.0f, 0.9f)
                          .SetEase(engine::Ease::InCubic))
        .SetLink(n->id());
    if (keep) s.SetAutoKill(false).Pause();
    return s;
}

void HarikaAtis3D::LOCALIZE_HarikaAtisTextGuncelle(const std::string& ceviri) {
    komboAtisTextSrb = ceviri;
    komboAtisTextSrbLength = ceviri.size();
}

bool HarikaAtis3D::staggering() const {
    return engine::App::Current().routines().IsRunning(textTweenGeciktir);
}

void HarikaAtis3D::KomboKontrolTweenAc() {
    if (!HarikaAtisAnimCalistir) return;
    if (atisController->GetKomboSayi() <= 0 && atisController->GetDoubleAtisSayi() <= 0) {
        ArtiScoreSistemi();
        return;
    }
    // A stagger still running is stopped and its playing sequences jump to their end, faded out,
    // before the new texts start. doubleAtisTween is empty until the first double, hence the
    // IsActive test.
    if (staggering()) {
        StopRoutine(textTweenGeciktir);
        for (engine::Sequence* s : {&komboTwen, &artiSCORETween, &doubleAtisTween})
            if (s->IsActive() && s->IsPlaying()) s->Complete();
    }
    textTweenGeciktir = StartRoutine(TextTweenGeciktir());
}

engine::Routine HarikaAtis3D::TextTweenGeciktir() {
    if (atisController->GetKomboSayi() > 0) {
        KomboAtisSistemi();
        co_await TimeUtility::_04saniye;
    }
    if (atisController->GetDoubleAtisSayi() > 0) {
        DoubleAtisSistemi();
        co_await TimeUtility::_04saniye;
    }
    ArtiScoreSistemi();
}

// Position and alpha are reset before the sequence runs, since a finished run leaves the text
// raised and invisible.
void HarikaAtis3D::FloatingAtisTweenRestart(engine::WorldText* text, engine::Sequence* sequence) {
    if (!text) return;
    text->node().SetLocalPosition({0, 0, 0});
    Extensions::SetAlfa(*text, 1.0f);
    if (sequence && sequence->IsActive()) sequence->Restart();
}

void HarikaAtis3D::ArtiScoreSistemi() {
    const int points = atisController->atisPuanSkor();
    // prevArtiScore starts at -1, so a first score of 0 still sets the text; an unchanged score
    // keeps it. Twelve characters are enough for a 32-bit int, whose longest form has 11.
    if (points != prevArtiScore) {
        char digits[12];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, points);
        artiSCORETextSrb.assign(artiStr);
        artiSCORETextSrb.append(digits, end);
        artiSCORETextTMP->SetText(artiSCORETextSrb);
        prevArtiScore = points;
    }
    FloatingAtisTweenRestart(artiSCORETextTMP, &artiSCORETween);
}

void HarikaAtis3D::KomboAtisSistemi() {
    // Cutting back to the length of the translated word removes the last suffix, so a combo of 1
    // after " X3" reads as the word and "!".
    komboAtisTextSrb.resize(komboAtisTextSrbLength);
    const int combo = atisController->GetKomboSayi();
    if (combo == 1) {
        komboAtisTextSrb.append("!");
    } else {
        char digits[12];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, combo);
        komboAtisTextSrb.append(" X");
        komboAtisTextSrb.append(digits, end);
    }
    komboAtisTextTMP->SetText(komboAtisTextSrb);
    FloatingAtisTweenRestart(komboAtisTextTMP, &komboTwen);
}

void HarikaAtis3D::DoubleAtisSistemi() {
    // With no sequence given this is just the reset, from which the new sequence then starts.
    FloatingAtisTweenRestart(doubleAtisTextTMP, nullptr);
    doubleAtisTween.Kill();
    doubleAtisTween = MakeFloat(doubleAtisTextTMP, 0.5f, false);
}

void HarikaAtis3D::RequireLinks(engine::LinkCheck& check) const {
    check.Require(komboAtisTextTMP, "HarikaAtis3D.komboAtisTextTMP");
    check.Require(artiSCORETextTMP, "HarikaAtis3D.artiSCORETextTMP");
    check.Require(doubleAtisTextTMP, "HarikaAtis3D.doubleAtisTextTMP");
    check.Require(atisController, "HarikaAtis3D.atisController");
}
