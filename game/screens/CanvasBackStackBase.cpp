#include "game/screens/CanvasBackStackBase.h"

#include <algorithm>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/screens/ExitPanelCanvasUI.h"
#include "game/screens/OyunKapisi.h"
#include "game/screens/UIManager.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {

/// The App's back-button stack and the order in which screens opened. Per App, so that two
/// games in one process (tests) never share screens.
struct EkranKayitlari final : AppSystem {
    // The last element is the top, the screen that a back press addresses.
    std::vector<Handle<CanvasBackStackBase>> yigin;
    // Filled whenever Global enables a screen's canvas, newest last, independently of the stack.
    std::vector<Handle<CanvasBackStackBase>> acik;

    static EkranKayitlari* Of() {
        App* app = App::TryCurrent();
        if (!app) return nullptr;
        if (auto* s = app->GetSystem<EkranKayitlari>()) return s;
        return &app->AddSystem(std::make_unique<EkranKayitlari>());
    }
    /// Drops the entries of destroyed screens, so the stack never answers with one.
    void Temizle() {
        std::erase_if(yigin, [](const Handle<CanvasBackStackBase>& h) { return !h.Get(); });
        std::erase_if(acik, [](const Handle<CanvasBackStackBase>& h) { return !h.Get(); });
    }
    /// The stack agrees with the screens (debug builds, at each frame's end): every screen in
    /// it is open, and none is in it twice. A screen opened or closed around CanvasAC_KAPAT
    /// breaks this, and the back key would then close the wrong screen or none.
    void CheckEndOfFrame() const override {
        for (std::size_t i = 0; i < yigin.size(); ++i) {
            const CanvasBackStackBase* ekran = yigin[i].Get();
            if (!ekran) continue;
            const Canvas* canvas = ekran->buCanvas();
            YORUNGE_ASSERT(canvas && canvas->enabled(), "the screen \"", ekran->ekranAdi(),
                           "\" is in the back-button stack but closed: open and close screens "
                           "only with CanvasAC_KAPAT, which keeps the stack");
            for (std::size_t j = i + 1; j < yigin.size(); ++j)
                YORUNGE_ASSERT(yigin[j].Get() != ekran, "the screen \"", ekran->ekranAdi(),
                               "\" is in the back-button stack twice");
        }
    }
};

/// Quick taps meant for a screen keep coming while it closes: those that begin while it fades
/// out, and for a moment after it is gone, are taken whole (see UiSystem::HoldTouches), so
/// they neither press its buttons again nor land on the menu or the run under it.
constexpr double kKapanisDokunusSuresi = 0.2;

void DokunuslariTut(const CanvasBackStackBase& cv) {
    const Canvas* canvas = cv.buCanvas();
    if (UiSystem* ui = UiSystem::Current(); ui && canvas)
        ui->HoldTouches(kKapanisDokunusSuresi, canvas->sortOrder());
}

// Erases before adding, so a reopened screen moves to the end and is never listed twice.
void AcikKaydet(CanvasBackStackBase& cv, bool acik) {
    EkranKayitlari* k = EkranKayitlari::Of();
    if (!k) return;
    std::erase(k->acik, Handle<CanvasBackStackBase>(&cv));
    if (acik) k->acik.emplace_back(&cv);
}

}  // namespace

// --- CanvasBackStackBase ---------------------------------------------------------------

bool CanvasBackStackBase::acik() const {
    // Before CanvasAtamalariYap has run the handle is empty, and the screen counts as closed.
    const Canvas* c = buCanvas_.Get();
    return c && c->enabled() && node().activeInHierarchy();
}

const std::string& CanvasBackStackBase::ekranAdi() const {
    return node().name();
}

void CanvasBackStackBase::CanvasAtamalariYap() {
    if (_canvasAtamalariYapildiMiBase) return;
    _canvasAtamalariYapildiMiBase = true;
    buCanvas_ = node().GetComponent<Canvas>();
    buGraphicRaycast_ = node().GetComponent<CanvasHitTester>();
}

void CanvasBackStackBase::OnDestroy() {
    if (EkranKayitlari* k = EkranKayitlari::Of()) {
        std::erase(k->yigin, Handle<CanvasBackStackBase>(this));
        std::erase(k->acik, Handle<CanvasBackStackBase>(this));
    }
}

void CanvasBackStackBase::CanvasAC_KAPAT(bool acilsinMi) {
    CanvasAtamalariYap();
    if (acilsinMi && !node().activeSelf()) node().SetActive(true);
    Canvas* canvas = buCanvas_.Get();
    if (!canvas) return;
    // A screen fading out still has its canvas enabled, so an open request then does nothing.
    if (canvas->enabled() == acilsinMi) return;
    if (acilsinMi) {
        CanvasAC();
        SpeedUpTweenForBackButtonCalisti = false;
        return;
    }
    if (backButonTiklamaEngelle_) return;
    DokunuslariTut(*this);
    if (!isBackButonTweenBekle_ || SpeedUpTweenForBackButtonCalisti) {
        CanvasKAPAT();
    } else {
        SpeedUpTweenForBackButtonCalisti = true;
        SpeedUpTweenForBackButton();
    }
}

void CanvasBackStackBase::CanvasAC() {
    StackBackButton<CanvasBackStackBase>::Push_AndroidBackButton(*this);
    Global::CanvasAC_KAPAT(*this, true);
}

void CanvasBackStackBase::CanvasKAPAT() {
    Global::CanvasAC_KAPAT(*this, false);
    StackBackButton<CanvasBackStackBase>::Pop_AndroidBackButton(*this);
}

// --- CanvasBackStackBaseWithFadeEffect ---------------------------------------------------

void CanvasBackStackBaseWithFadeEffect::CanvasAtamalariYap() {
    CanvasBackStackBase::CanvasAtamalariYap();
    if (_canvasAtamalariYapildiMiDerived) return;
    _canvasAtamalariYapildiMiDerived = true;
    if (Image* img = node().GetComponent<Image>()) {
        buCanvasImg = img;
        // Taken once, before the first opening sets the alpha to 0. Read after that, the fade's
        // target could be 0 and the backdrop would stay invisible.
        maxAlfaCanvasImg = img->color();
    }
    // Stops at the first child subtree that yields a group; later groups are not faded by this
    // screen.
    for (std::size_t i = 0; i < node().childCount() && !altCg.Get(); ++i)
        if (CanvasGroup* g = node().child(i).GetComponentInChildren<CanvasGroup>(true)) altCg = g;
}

void CanvasBackStackBaseWithFadeEffect::OnDestroy() {
    // The sequence's callbacks capture this screen, so it is killed before the screen goes away.
    CanvasFadeACTween.Kill();
    CanvasBackStackBase::OnDestroy();
}

void CanvasBackStackBaseWithFadeEffect::CanvasAC() {
    // The same flag is tested on closing, so it has to be set before the screen opens.
    if (!_BackStackListHaricTut)
        StackBackButton<CanvasBackStackBase>::Push_AndroidBackButton(*this);
    CanvasACWithFadeTween();
}

void CanvasBackStackBaseWithFadeEffect::CanvasKAPAT() {
    if (!_BackStackListHaricTut) StackBackButton<CanvasBackStackBase>::Pop_AndroidBackButton(*this);
    CanvasKAPATWithFadeTween();
}

// Builds the opening sequence anew each time: a show callback, the backdrop fade, then the content
// fade. The same sequence is kept for the way back.
void CanvasBackStackBaseWithFadeEffect::CanvasACWithFadeTween() {
    SetBackButonTweenBekle(true);
    if (CanvasFadeACTween.IsActive() && CanvasFadeACTween.IsBackwards()) return;
    // Auto-kill is off, so an earlier sequence could still be alive here and act on the same image
    // and group.
    CanvasFadeACTween.Kill();
    Image* img = buCanvasImg.Get();
    CanvasGroup* cg = altCg.Get();
    // Both alphas go to 0 before the canvas is enabled, so the screen is not shown at full
    // strength before the fade.
    if (img) img->SetAlpha(0);
    if (cg) cg->SetAlpha(0);
    // Shown from this very call, so that a second open request in the same frame finds the
    // screen open; the sequence's first callback shows it again and hides it when played back.
    Global::CanvasAC_KAPAT(*this, true);
    TweenManager* tweens = TweenManager::Current();
    // Without a tween system the screen appears at its full alpha at once and the sequence stays
    // inactive, which the closing code takes as its sign to close at once too.
    if (!tweens) {
        if (img) img->SetAlpha(maxAlfaCanvasImg.a);
        if (cg) cg->SetAlpha(1);
        SetBackButonTweenBekle(false);
        return;
    }
    Sequence s = tweens->NewSequence();
    // Going forwards this asks for the state already set, so Global returns early. Going backwards
    // it disables the canvas, which is what really hides the screen.
    s.AppendCallback([this] { Global::CanvasAC_KAPAT(*this, !CanvasFadeACTween.IsBackwards()); });
    // A missing image or group is replaced by an interval of equal length, so the sequence lasts
    // 0.1 + 0.1 = 0.2 s for every screen.
    if (img)
        s.Append(FadeGraphic(*img, maxAlfaCanvasImg.a, _canvasFadeAnimSure, true));
    else
        s.AppendInterval(_canvasFadeAnimSure);
    if (cg)
        s.Append(FadeGroup(*cg, 1, _canvasFadeAnimSure, true));
    else
        s.AppendInterval(_canvasFadeAnimSure);
    // Auto-kill is off because closing needs the finished sequence for PlayBackwards. The unscaled
    // group lets the fade run while game time is stopped.
    s.SetUpdate(UpdateGroup::Unscaled)
        .SetAutoKill(false)
        .SetRecyclable(true)
        .SetLink(id())
        .OnStepComplete([this] { SetBackButonTweenBekle(false); });
    CanvasFadeACTween = s;
}

// Closing reverses the opening from wherever it stands. The back-button wait flag stays set until
// the rewind callback clears it.
void CanvasBackStackBaseWithFadeEffect::CanvasKAPATWithFadeTween() {
    SetBackButonTweenBekle(true);
    Sequence& s = CanvasFadeACTween;
    if (!s.IsActive()) {
        // No animation to play back (made without a tween system): close at once.
        Global::CanvasAC_KAPAT(*this, false);
        SetBackButonTweenBekle(false);
        if (canvasKapatTweenSonrasiAction) {
            engine::TweenCallback action = std::move(canvasKapatTweenSonrasiAction);
            canvasKapatTweenSonrasiAction = nullptr;
            action();
        }
        return;
    }
    // Only a screen still opening is sped up. Closed 0.15 s into its opening, it runs back in
    // about 0.015 s, while a fully open one takes the normal 0.2 s.
    if (s.IsPlaying() && !s.IsBackwards()) s.SetTimeScale(10);
    // Already closing: the rewind callback is in place and a further request changes nothing.
    if (s.IsBackwards()) return;
    // Played backwards, the sequence ends its pass at its start, where the tween library
    // reports a rewind rather than a completed step.
    s.OnRewind([this] {
        SetBackButonTweenBekle(false);
        // The action is moved out and the member cleared before the call, so it runs once and an
        // action set from inside it is kept for the next close.
        if (canvasKapatTweenSonrasiAction) {
            engine::TweenCallback action = std::move(canvasKapatTweenSonrasiAction);
            canvasKapatTweenSonrasiAction = nullptr;
            action();
        }
        // Leaves the sequence inactive, so the next opening builds a new one.
        CanvasFadeACTween.Kill();
    });
    s.PlayBackwards();
}

// --- StackBackButton ----------------------------------------------------------------------

template <class T>
int StackBackButton<T>::Count() {
    EkranKayitlari* k = EkranKayitlari::Of();
    if (!k) return 0;
    k->Temizle();
    return static_cast<int>(k->yigin.size());
}

// The out parameter is filled even when the answer is false, which LastPop_AndroidBackButton
// relies on to tell a refusing screen from an empty stack. After Temizle the last handle resolves,
// so the dereference below holds.
template <class T>
bool StackBackButton<T>::isStackCikarilabilirMi(T*& canvasAcKapat) {
    canvasAcKapat = nullptr;
    EkranKayitlari* k = EkranKayitlari::Of();
    if (!k) return false;
    k->Temizle();
    if (k->yigin.empty()) return false;
    canvasAcKapat = k->yigin.back().Get();
    return !canvasAcKapat->BackButonTiklamaEngelle();
}

template <class T>
void StackBackButton<T>::Push_AndroidBackButton(T& icanvas) {
    EkranKayitlari* k = EkranKayitlari::Of();
    if (!k) return;
    k->Temizle();
    const Handle<CanvasBackStackBase> h(&icanvas);
    // A screen already in the stack keeps its place; it is not moved to the top.
    if (std::find(k->yigin.begin(), k->yigin.end(), h) == k->yigin.end()) k->yigin.push_back(h);
}

template <class T>
void StackBackButton<T>::Pop_AndroidBackButton(T& icanvas) {
    EkranKayitlari* k = EkranKayitlari::Of();
    if (!k) return;
    k->Temizle();
    const Handle<CanvasBackStackBase> h(&icanvas);
    // A top screen that refuses the back key stays on the stack. One below the top is erased
    // without that check, and one that is absent changes nothing.
    if (!k->yigin.empty() && k->yigin.back() == h) {
        if (!icanvas.BackButonTiklamaEngelle()) k->yigin.pop_back();
        return;
    }
    // A screen closed from below the top (its own close button under a screen opened over
    // it) leaves the stack too, so a later back press never lands on a closed screen.
    std::erase(k->yigin, h);
}

template <class T>
bool StackBackButton<T>::LastPop_AndroidBackButton() {
    T* top = nullptr;
    // The result is ignored on purpose: CanvasAC_KAPAT tests the refusal itself, and the press
    // counts as used as soon as there is a top screen.
    isStackCikarilabilirMi(top);
    if (!top) return false;
    top->CanvasAC_KAPAT(false);
    return true;
}

template <class T>
void StackBackButton<T>::AndroidStackGeriButonClear() {
    // Only the back stack is emptied. The open-screen record stays, and no screen is closed.
    if (EkranKayitlari* k = EkranKayitlari::Of()) k->yigin.clear();
}

template <class T>
std::vector<T*> StackBackButton<T>::Ekranlar() {
    std::vector<T*> out;
    if (EkranKayitlari* k = EkranKayitlari::Of())
        for (auto& h : k->yigin)
            if (T* t = h.Get()) out.push_back(t);
    return out;
}

// The members are defined in this file, so another screen type needs its own instantiation here to
// link.
template class StackBackButton<CanvasBackStackBase>;

// --- Global -----------------------------------------------------------------------------

void Global::CanvasAC_KAPAT(CanvasBackStackBase& cv, bool acMiKapatMi) {
    cv.CanvasAtamalariYap();
    if (acMiKapatMi && !cv.node().activeSelf()) cv.node().SetActive(true);
    Canvas* canvas = cv.buCanvas_.Get();
    if (!canvas || canvas->enabled() == acMiKapatMi) return;
    canvas->SetEnabled(acMiKapatMi);
    if (CanvasHitTester* hit = cv.buGraphicRaycast_.Get()) hit->SetEnabled(acMiKapatMi);
    AcikKaydet(cv, acMiKapatMi);
    if (!acMiKapatMi) DokunuslariTut(cv);
}

void Global::CanvasAC_KAPAT(Canvas& ca, bool acMiKapatMi) {
    if (ca.enabled() == acMiKapatMi) return;
    ca.SetEnabled(acMiKapatMi);
    if (CanvasHitTester* hit = ca.node().GetComponent<CanvasHitTester>())
        hit->SetEnabled(acMiKapatMi);
}

void Global::AndroidGeriButonaTiklandi() {
    if (StackBackButton<CanvasBackStackBase>::LastPop_AndroidBackButton()) return;
    IOyunKapisi* run = IOyunKapisi::Current();
    if (run && run->OyuncuYandiMi()) return;
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    if (gm->menuState == MenuState::Game) {
        if (run) run->PauseResumeAc_Kapat();
    } else if (gm->menuState == MenuState::MainMenu) {
        if (UIManager* ui = UIManager::instance())
            if (ExitPanelCanvasUI* exit = ui->_ExitPanelCanvas) exit->ExitPanelAc_Kapat();
    }
}

// Walks the weights, subtracting each until the remainder falls inside one. For weights {1, 3}, a
// total of -1 and a curve of 0.5, the start is 4 * 0.5 = 2; 2 is not below 1, the remaining 1 is
// below 3, so the result is 1. A curve of 1 runs past every weight and gives the last index. An
// empty list gives 0, the same as picking the first entry.
float Global::GETProbabilityRandomChoose(std::span<const float> probs, float randomCurve,
                                         float total) {
    if (probs.empty()) return 0;
    if (total == -1.0f) {
        total = 0;
        for (float p : probs) total += p;
    }
    total *= randomCurve;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        if (total < probs[i]) return static_cast<float>(i);
        total -= probs[i];
    }
    return static_cast<float>(probs.size() - 1);
}

std::vector<CanvasBackStackBase*> Global::AcikEkranlar() {
    std::vector<CanvasBackStackBase*> out;
    if (EkranKayitlari* k = EkranKayitlari::Of()) {
        k->Temizle();
        // The extra acik() test leaves out screens whose node or a parent was deactivated while
        // the canvas stayed enabled.
        for (auto& h : k->acik)
            if (CanvasBackStackBase* s = h.Get(); s && s->acik()) out.push_back(s);
    }
    return out;
}
