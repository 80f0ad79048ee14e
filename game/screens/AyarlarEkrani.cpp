/*
 * Builds a settings screen on its own canvas and runs its opening and closing through four states:
 * closed, opening, open and closing. BuildAyarlarEkrani creates the controls, wires them to
 * GameSettingsKod through adapters and leaves the canvas inactive. CanvasAC_KAPAT starts each
 * transition; the fades end in callbacks that set the final state, and the closing one also
 * deactivates the node. Update turns the back key into a close request and shows button presses.
 * Controls and the main panel are held by raw pointers, so their nodes must stay alive as long as
 * the screen uses them.
 */
#include "game/screens/AyarlarEkrani.h"

#include <string>

#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "game/hud/UiAtlas.h"
#include "game/state/GameManager.h"
#include "game/state/ReducedMotion.h"
#include "game/state/Settings.h"
#include "game/state/SoundManager.h"

using namespace engine;

namespace {

// The 0.78 is the backdrop's full opacity; the first opening reads it back from the image as the
// target of the fade.
const Color kBackdrop = Color::Hex(0x0B0D26, 0.78f);
const Color kPanel = Color::Hex(0x262B52);
const Color kRow = Color::Hex(0x323866);
const Color kInk = Color::Hex(0xF4F1EA);
const Color kDim = Color::Hex(0xDDE1FA);
const Color kWarm = Color::Hex(0xFFD166);
const Color kTrackOff = Color::Hex(0x5A6188);
const Color kTrackOn = Color::Hex(0x2BB673);
const Color kLanguage = Color::Hex(0x7FD3F7);
const Color kPrivacy = Color::Hex(0x444B80);
const Color kNavy = Color::Hex(0x1B1F3B);

// Canvas units of the panel's pieces.
constexpr float kPanelInset = 60;
constexpr float kPanelHeight = 1300;
constexpr float kRowHeight = 150;
constexpr float kRowGap = 18;
constexpr float kRowsTop = 230;
// Offset of the knob's centre from the track's centre, negative for off and positive for on. 40
// plus half of the 68-wide knob is 74, which stays inside the track's half width of 80.
constexpr float kKnobTravel = 40;
constexpr float kPressScale = 0.94f;

void PlayClick() {
    if (GameManager* gm = GameManager::instance())
        if (SoundManager* sound = gm->soundManager.Get()) sound->PlaySfx_buttonClick();
}

Image& Sliced(Node& parent, const char* name, const RectDef& def, Color color, const char* sprite) {
    Image& img = CreateImage(parent, name, def, color, UiAtlas::Get(sprite));
    // Slicing needs a sprite; an image that got none from the atlas keeps the type CreateImage
    // gave it.
    if (img.sprite()) img.SetType(ImageType::Sliced);
    return img;
}

Image& Icon(Node& parent, const char* sprite, const RectDef& def, Color color) {
    Image& img = CreateImage(parent, sprite, def, color, UiAtlas::Get(sprite));
    img.SetPreserveAspect(true);
    // Icons lie on top of rows and buttons, so they must let touches through to them.
    img.SetRaycastTarget(false);
    return img;
}

/// A label whose text is the entry `key` of the string table, in the selected language.
Label& Localized(Node& parent, const char* name, const RectDef& def, const char* key, int size,
                 Color color) {
    Label& label = CreateLabel(parent, name, def, "", size, color);
    label.SetOverflow(TextOverflow::ShrinkToFit);
    // Long translations shrink to half the size at the smallest, for example 54 down to 27.
    label.SetMinFontSize(size / 2);
    auto& binder = label.node().AddComponent<LocalizedTextBinder>();
    // The binder sits on the label's own node, so the captured reference lasts as long as the
    // binder. The setter is assigned before the entry so that the entry's text has somewhere to
    // go.
    binder.setText = [&label](const std::string& s) { label.SetText(s); };
    binder.SetEntry("StringLangTable", key);
    return label;
}

/// A row across the panel: icon, caption and a switch at the right end.
AyarAnahtari SwitchRow(Node& panel, int index, const char* name, const char* icon,
                       const char* key) {
    // Each row starts 168 below the one before: 230, 398, 566, 734.
    const float top = kRowsTop + index * (kRowHeight + kRowGap);
    RectDef rowDef{.anchorMin = {0, 1},
                   .anchorMax = {1, 1},
                   .pivot = {0.5f, 1},
                   .anchoredPosition = {0, -top},
                   .sizeDelta = {-2 * 44.0f, kRowHeight}};
    // The whole row is the switch, so the finger has more than the small track to aim at.
    Image& row = Sliced(panel, name, rowDef, kRow, "panel");
    Node& r = row.node();
    auto& toggle = r.AddComponent<Toggle>();
    Icon(r, icon, AnchoredAt({0, 0.5f}, {76, 76}, {40, 0}), kWarm);
    Label& caption = Localized(r, "yazi",
                               {.anchorMin = {0, 0},
                                .anchorMax = {1, 1},
                                .pivot = {0, 0.5f},
                                .anchoredPosition = {150, 0},
                                .sizeDelta = {-150 - 230, -20}},
                               key, 54, kInk);
    caption.SetHorizontalAlign(HorizontalAlign::Left);

    Image& track =
        Sliced(r, "anahtar", AnchoredAt({1, 0.5f}, {160, 80}, {-40, 0}), kTrackOff, "toggle_track");
    // Without this the track would take the touch instead of the row's Toggle.
    track.SetRaycastTarget(false);
    Image& knob = Icon(track.node(), "toggle_knob",
                       AnchoredAt({0.5f, 0.5f}, {68, 68}, {-kKnobTravel, 0}), Color::White());
    AyarAnahtari a{.toggle = &toggle, .knob = RectOf(knob.node()), .track = &track};
    // The struct is captured by value because `a` is a local; its pointers lead to nodes inside
    // the same row. GosterAyarlari bypasses this handler, so the click and the slide belong to
    // real changes of the switch.
    toggle.onValueChanged.AddListener([a](bool on) {
        PlayClick();
        AyarAnahtariGoster(a, on, true);
    });
    return a;
}

/// A wide pill button with a caption (and an icon at its left when given).
Button& PillButton(Node& panel, const char* name, float top, float height, Color color,
                   const char* icon, Label** caption) {
    RectDef def{.anchorMin = {0, 1},
                .anchorMax = {1, 1},
                .pivot = {0.5f, 1},
                .anchoredPosition = {0, -top},
                .sizeDelta = {-2 * 44.0f, height}};
    Image& pill = Sliced(panel, name, def, color, "button_pill");
    Node& p = pill.node();
    if (icon) Icon(p, icon, AnchoredAt({0, 0.5f}, {72, 72}, {44, 4}), kNavy);
    // With an icon the first inset grows from 40 to 130, which clears the 72-wide icon placed 44
    // in. The text stays empty here; the caller gets the label back through `caption` and binds
    // its string entry.
    auto* label =
        &CreateLabel(p, "yazi", Stretched({icon ? 130.0f : 40.0f, 8, 40, 0}), "", 50, kNavy);
    label->SetOverflow(TextOverflow::ShrinkToFit);
    label->SetMinFontSize(26);
    *caption = label;
    auto& button = p.AddComponent<Button>();
    button.onClick.AddListener(PlayClick);
    return button;
}

// Polled from Update for each button instead of reacting to press events. A null button is
// skipped.
void PressLook(Button* b) {
    if (!b) return;
    const float s = b->pressed() ? kPressScale : 1.0f;
    Node& n = b->node();
    // Writes the scale only when it changes, so an idle button's transform is not touched every
    // frame.
    if (n.localScale().x != s) n.SetLocalScale({s, s, 1});
}

}  // namespace

void AyarAnahtariGoster(const AyarAnahtari& a, bool on, bool animate) {
    if (!a.knob || !a.track) return;
    const Vec2 at{on ? kKnobTravel : -kKnobTravel, 0};
    a.track->SetColor(on ? kTrackOn : kTrackOff);
    TweenManager* tweens = TweenManager::Current();
    // Stops a slide still running from an earlier change; otherwise two quick taps would leave two
    // tweens pulling the knob towards opposite ends.
    if (tweens) tweens->Kill(a.knob->id());
    // Returns only if a slide really started. When no animation is wanted, or the tween is not
    // active, the knob is put at its end position directly.
    if (animate && MoveAnchored(*a.knob, at, 0.22f, true).SetEase(Ease::OutBack).IsActive()) return;
    a.knob->SetAnchoredPosition(at);
}

void AyarlarEkrani::GosterAyarlari() {
    const struct {
        AyarAnahtari& anahtar;
        bool on;
    } rows[] = {{sesAnahtari, Settings::SoundsBool()},
                {titresimAnahtari, Settings::TitresimBool()},
                {karanlikAnahtari, Settings::DarkModeBool()},
                {azHareketAnahtari, ReducedMotion::On()}};
    for (const auto& r : rows) {
        // Sets the toggle without its handlers, so nothing is stored again and no click sounds;
        // the look is then updated by hand, without a slide.
        if (r.anahtar.toggle) r.anahtar.toggle->SetIsOnWithoutNotify(r.on);
        AyarAnahtariGoster(r.anahtar, r.on, false);
    }
}

void AyarlarEkrani::CanvasAC_KAPAT(bool acilsinMi) {
    TweenManager* tweens = TweenManager::Current();
    if (acilsinMi) {
        // Opening starts only from fully closed, so a request during the closing fade is dropped,
        // not queued.
        if (durum_ != Durum::Kapali) return;
        // Captured once, while the image still has its built opacity of 0.78. A closing fade
        // leaves the alpha at 0, so reading it again on the second opening would give an invisible
        // backdrop. The negative start value means not captured yet.
        if (buCanvasImg && backdropAlfa_ < 0) backdropAlfa_ = buCanvasImg->alpha();
        GosterAyarlari();
        node().SetActive(true);
        durum_ = Durum::Aciliyor;
        if (buCanvasImg) buCanvasImg->SetAlpha(0);
        if (altCg) altCg->SetAlpha(0);
        // Without a tween manager or one of the two faded parts, the screen jumps straight to its
        // open state; no callback would come to end Aciliyor.
        if (!tweens || !buCanvasImg || !altCg) {
            if (buCanvasImg) buCanvasImg->SetAlpha(backdropAlfa_);
            if (altCg) altCg->SetAlpha(1);
            if (anaPanel) anaPanel->SetAlpha(0);
            durum_ = Durum::Acik;
            return;
        }
        // Backdrop and main panel fade together in the first 0.1 s, then the content fades in over
        // the next 0.1 s. The joined scale lasts 0.16 s, so with it the opening state ends after
        // about 0.26 s.
        fade_ = tweens->NewSequence();
        fade_.Append(FadeGraphic(*buCanvasImg, backdropAlfa_, kFadeSure, true));
        if (anaPanel) fade_.Join(FadeGroup(*anaPanel, 0, kFadeSure, true));
        fade_.Append(FadeGroup(*altCg, 1, kFadeSure, true));
        // Reduced motion leaves out the growing and keeps the fades. The content is then already
        // at full scale, because closing resets it.
        if (!ReducedMotion::On()) {
            RectTransform* content = RectOf(altCg->node());
            content->node().SetLocalScale({0.94f, 0.94f, 1});
            fade_.Join(ScaleTo(*content, {1, 1}, kFadeSure * 1.6f, true).SetEase(Ease::OutBack));
        }
        // Unscaled time keeps the fade running while game time is stopped. The callback uses
        // `this`, so the sequence is linked to this component and OnDestroy kills it as well.
        fade_.SetUpdate(UpdateGroup::Unscaled).SetLink(id()).OnComplete([this] {
            durum_ = Durum::Acik;
        });
        return;
    }
    // Closing is accepted from both Acik and Aciliyor, so a half-open screen can be turned back.
    if (durum_ == Durum::Kapali || durum_ == Durum::Kapaniyor) return;
    durum_ = Durum::Kapaniyor;
    // An opening cut short must not go on: its tweens would work against the closing fade and its
    // callback would set Acik again.
    fade_.Kill();
    // Undoes a growth stopped partway, for example at 0.97, which would otherwise remain if the
    // next opening skips the scale step.
    if (altCg) RectOf(altCg->node())->node().SetLocalScale({1, 1, 1});
    if (!tweens || !buCanvasImg || !altCg) {
        KapanisBitti();
        return;
    }
    fade_ = tweens->NewSequence();
    // The opening order reversed: content first, then the backdrop together with the main panel's
    // return, 0.2 s in all. The fades start from the current alphas, so closing a half-open screen
    // does not flash.
    fade_.Append(FadeGroup(*altCg, 0, kFadeSure, true));
    fade_.Append(FadeGraphic(*buCanvasImg, 0, kFadeSure, true));
    if (anaPanel) fade_.Join(FadeGroup(*anaPanel, 1, kFadeSure, true));
    fade_.SetUpdate(UpdateGroup::Unscaled).SetLink(id()).OnComplete([this] { KapanisBitti(); });
}

// Shared end of closing, reached from the fade's callback or directly when there is nothing to
// fade with. The direct path has not touched the main panel, so its alpha is set here in both
// cases.
void AyarlarEkrani::KapanisBitti() {
    durum_ = Durum::Kapali;
    if (anaPanel) anaPanel->SetAlpha(1);
    node().SetActive(false);
}

void AyarlarEkrani::Update() {
    // The back key counts while the screen is open or still fading in, but not once it is closing.
    if (acik()) {
        Input* input = Input::Current();
        if (input && input->backKeyReleased()) {
            CanvasAC_KAPAT(false);
            return;
        }
    }
    PressLook(dilButton);
    PressLook(gizlilikButton);
    PressLook(kapatButton);
}

void AyarlarEkrani::OnDestroy() {
    // The sequence's callbacks use this component, so none may run after it is gone.
    fade_.Kill();
    // The main panel outlives a screen torn down half-faded; leave it visible.
    if (anaPanel && durum_ != Durum::Kapali) anaPanel->SetAlpha(1);
}

AyarlarEkrani& BuildAyarlarEkrani(Scene& scene, const AyarlarEkraniDef& def) {
    Node& canvas = CreateCanvas(scene, "AyarlarCanvas", {.sortOrder = def.sortOrder});
    auto& ekran = canvas.AddComponent<AyarlarEkrani>();
    ekran.anaPanel = def.anaPanel;

    // The backdrop dims the menu and takes every touch that misses the panel.
    ekran.buCanvasImg = &CreateImage(canvas, "arkaPlan", Stretched(), kBackdrop);
    // The backdrop is a direct child of the canvas and covers it edge to edge, while the panel
    // goes into this node, which keeps to the safe area.
    Node& safe = CreateUiNode(canvas, "guvenliAlan", Stretched());
    RectOf(safe)->SetFitsSafeArea(true);
    Node& content = CreateUiNode(safe, "icerik", Stretched());
    // A group of its own lets the content fade separately from the backdrop, which is its
    // sibling's parent level and not inside it.
    ekran.altCg = &content.AddComponent<CanvasGroup>();

    RectDef panelDef{.anchorMin = {0, 0.5f},
                     .anchorMax = {1, 0.5f},
                     .pivot = {0.5f, 0.5f},
                     .anchoredPosition = {0, 20},
                     .sizeDelta = {-2 * kPanelInset, kPanelHeight}};
    Image& panelImg = Sliced(content, "panel", panelDef, kPanel, "panel");
    Node& panel = panelImg.node();

    Icon(panel, "icon_settings", AnchoredAt({0.5f, 1}, {84, 84}, {0, -44}), kWarm);
    Localized(panel, "baslik", AnchoredAt({0.5f, 1}, {560, 100}, {0, -128}), "AYARLAR", 76, kInk);

    Image& close = CreateImage(panel, "kapat", AnchoredAt({1, 1}, {124, 124}, {-34, -34}),
                               Color::White(), UiAtlas::Get("button_round"));
    Icon(close.node(), "icon_close", AnchoredAt({0.5f, 0.5f}, {64, 64}, {0, 4}),
         Color::Hex(0xE0709A));
    ekran.kapatButton = &close.node().AddComponent<Button>();
    ekran.kapatButton->onClick.AddListener(PlayClick);
    // Added after the click sound; both handlers belong to the same button, whose node lies below
    // the screen's, so the reference to the screen holds.
    ekran.kapatButton->onClick.AddListener([&ekran] { ekran.CanvasAC_KAPAT(false); });

    ekran.sesAnahtari = SwitchRow(panel, 0, "ses", "icon_sound_on", "AYAR_SES");
    ekran.titresimAnahtari = SwitchRow(panel, 1, "titresim", "icon_vibration", "AYAR_TITRESIM");
    ekran.karanlikAnahtari =
        SwitchRow(panel, 2, "karanlikMod", "icon_darkmode", "AYAR_KARANLIK_MOD");
    ekran.azHareketAnahtari = SwitchRow(panel, 3, "azHareket", "icon_pause", "AYAR_AZ_HAREKET");
    // Joins the handler SwitchRow already added. GameSettingsKod is not given this switch, so the
    // setting is written here.
    ekran.azHareketAnahtari.toggle->onValueChanged.AddListener(
        [](bool on) { ReducedMotion::Set(on); });

    const float buttonsTop = kRowsTop + 4 * (kRowHeight + kRowGap) + 28;
    Label* dilYazi = nullptr;
    ekran.dilButton =
        &PillButton(panel, "dil", buttonsTop, 150, kLanguage, "icon_language", &dilYazi);
    // The button names the language it is in now; the entry follows every change.
    auto& dilBinder = dilYazi->node().AddComponent<LocalizedTextBinder>();
    // Captures the pointer by value, since the variable is a local of this function while the
    // label lives on in the scene.
    dilBinder.setText = [dilYazi](const std::string& s) { dilYazi->SetText(s); };
    dilBinder.SetEntry("StringLangTable", "LANGUAGE");
    Label* gizlilikYazi = nullptr;
    // Starts at 930 + 150 + 26 = 1106 and ends at 1226, inside the 1300-high panel.
    ekran.gizlilikButton = &PillButton(panel, "gizlilik", buttonsTop + 150 + 26, 120, kPrivacy,
                                       nullptr, &gizlilikYazi);
    gizlilikYazi->SetColor(kDim);
    gizlilikYazi->SetFontSize(42);
    auto& gizlilikBinder = gizlilikYazi->node().AddComponent<LocalizedTextBinder>();
    gizlilikBinder.setText = [gizlilikYazi](const std::string& s) { gizlilikYazi->SetText(s); };
    gizlilikBinder.SetEntry("StringLangTable", "AYAR_GIZLILIK");

    // Each adapter wraps a control that must already exist. GameSettingsKod keeps working through
    // the addresses taken below, so the adapters are members of the screen.
    ekran.sesAdapter = SettingsToggleAdapter(ekran.sesAnahtari.toggle);
    ekran.titresimAdapter = SettingsToggleAdapter(ekran.titresimAnahtari.toggle);
    ekran.karanlikAdapter = SettingsToggleAdapter(ekran.karanlikAnahtari.toggle);
    ekran.dilAdapter = SettingsButtonAdapter(ekran.dilButton);
    ekran.gizlilikAdapter = SettingsButtonAdapter(ekran.gizlilikButton);
    auto& kod = canvas.AddComponent<GameSettingsKod>();
    kod.soundsAyarToggle = &ekran.sesAdapter;
    kod.titresimAyarToggle = &ekran.titresimAdapter;
    kod.darkModeAyarToggle = &ekran.karanlikAdapter;
    kod.selectLanguageBtn = &ekran.dilAdapter;
    kod.privacyPolicyButton = &ekran.gizlilikAdapter;
    ekran.settingsKod = &kod;

    // Set directly and not through CanvasAC_KAPAT, which ignores a close request in the initial
    // Kapali state. The inactive node and that state have to agree for the first opening to work.
    canvas.SetActive(false);
    return ekran;
}
