// The bases of every screen that opens and closes over another: the back-button stack they
// push themselves onto, the fading variant, and the shared open/close steps with the back-key
// handler.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasHitTester.h"
#include "engine/ui/Image.h"

/// On a screen's canvas node (next to its Canvas and CanvasHitTester). The screen is shown
/// exactly while its canvas is enabled; the one way to open or close it is CanvasAC_KAPAT.
/// Main thread only.
class CanvasBackStackBase : public engine::Component {
  public:
    /// Opens (true) or closes (false). Opening an open screen, closing a closed one and an open
    /// request while the screen still fades out do nothing. A close request while the back key
    /// is refused does nothing; the first one during an opening or closing animation asks for
    /// the speed-up instead (a fading screen then closes ten times faster).
    void CanvasAC_KAPAT(bool acilsinMi);

    /// The canvas is enabled (shown, fading in or fading out).
    bool acik() const;
    /// While true the back key cannot close this screen.
    bool BackButonTiklamaEngelle() const { return backButonTiklamaEngelle_; }
    /// An opening or closing animation runs.
    bool isBackButonTweenBekle() const { return isBackButonTweenBekle_; }
    /// Kept out of the back-button stack (the exit panel).
    bool backStackListHaricTut() const { return _BackStackListHaricTut; }
    engine::Canvas* buCanvas() const { return buCanvas_.Get(); }
    /// The canvas node's name; how dumps and replays name the screen.
    const std::string& ekranAdi() const;

  protected:
    /// The creation step: fetches the canvas and the hit tester of its own node, once.
    void Awake() override { CanvasAtamalariYap(); }
    void OnDestroy() override;
    virtual void CanvasAtamalariYap();
    /// Nothing here; a fading screen closes itself faster.
    virtual void SpeedUpTweenForBackButton() {}
    /// Pushes onto the stack, then shows the canvas and its hit tester.
    virtual void CanvasAC();
    /// Hides the canvas and its hit tester, then pops from the stack.
    virtual void CanvasKAPAT();

    void SetBackButonTiklamaEngelle(bool on) { backButonTiklamaEngelle_ = on; }
    void SetBackButonTweenBekle(bool on) { isBackButonTweenBekle_ = on; }

    bool _BackStackListHaricTut = false;
    bool SpeedUpTweenForBackButtonCalisti = false;
    bool _canvasAtamalariYapildiMiBase = false;

  private:
    friend class Global;
    engine::Handle<engine::Canvas> buCanvas_;
    engine::Handle<engine::CanvasHitTester> buGraphicRaycast_;
    bool backButonTiklamaEngelle_ = false;
    bool isBackButonTweenBekle_ = false;
};

/// A screen that fades in (background, then content, 0.1 s each, on the real clock) and
/// plays the same sequence backwards to close. The background is the Image on the screen's own
/// node; the content is the first CanvasGroup among its children.
class CanvasBackStackBaseWithFadeEffect : public CanvasBackStackBase {
  public:
    static constexpr float _canvasFadeAnimSure = 0.1f;

  protected:
    void CanvasAtamalariYap() override;
    void OnDestroy() override;
    /// The back key during the opening: close at once, ten times faster.
    void SpeedUpTweenForBackButton() override { CanvasKAPAT(); }
    void CanvasAC() override;
    void CanvasKAPAT() override;

    /// Run once after the next closing animation ends, then cleared.
    engine::TweenCallback canvasKapatTweenSonrasiAction;
    engine::Sequence CanvasFadeACTween;
    engine::Color maxAlfaCanvasImg = engine::Color::White();
    engine::Handle<engine::Image> buCanvasImg;
    engine::Handle<engine::CanvasGroup> altCg;
    bool _canvasAtamalariYapildiMiDerived = false;

  private:
    void CanvasACWithFadeTween();
    void CanvasKAPATWithFadeTween();
};

/// The back-button stack of the current App: last in, first out, never holding a screen twice.
/// Screens of an unloaded scene are dropped when a main-scene screen manager clears it.
template <class T>
class StackBackButton {
  public:
    static int Count();
    /// Gives the top screen; true when it allows the back key to close it.
    static bool isStackCikarilabilirMi(T*& canvasAcKapat);
    /// Pushes unless the screen is already anywhere in the stack.
    static void Push_AndroidBackButton(T& icanvas);
    /// Pops the top only when it is `icanvas` and it may be removed.
    static void Pop_AndroidBackButton(T& icanvas);
    /// Empty: false. Otherwise asks the top screen to close and answers true, whether or not
    /// it closed (the press is consumed either way).
    static bool LastPop_AndroidBackButton();
    static void AndroidStackGeriButonClear();
    /// Bottom to top; gone screens are left out.
    static std::vector<T*> Ekranlar();
};

/// The shared steps and the back-key handler.
class Global {
  public:
    /// Opening first activates the screen's node; then, if the canvas's enabled state differs,
    /// sets the canvas and its hit tester to `acMiKapatMi`.
    static void CanvasAC_KAPAT(CanvasBackStackBase& cv, bool acMiKapatMi);
    /// The same for a bare canvas and the hit tester on its node.
    static void CanvasAC_KAPAT(engine::Canvas& ca, bool acMiKapatMi);
    /// The back key: the top screen of the stack; else, with a live player, the pause screen in
    /// a run and the exit panel in the main menu.
    static void AndroidGeriButonaTiklandi();
    /// Index picked by `randomCurve` (0..1) among the weights; `total` -1 means their sum.
    static float GETProbabilityRandomChoose(std::span<const float> probs, float randomCurve,
                                            float total);

    /// The open screens in the order they opened (bottom to top), whether or not they are on
    /// the stack.
    static std::vector<CanvasBackStackBase*> AcikEkranlar();
};
