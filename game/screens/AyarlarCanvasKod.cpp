/*
 * Builds the settings screen in a hidden state and keeps its switches in step with the stored
 * settings. Sound, vibration, dark mode and the two buttons reach GameSettingsKod through adapters
 * held in the screen, while the reduced-motion and ghost switches write their settings directly.
 * Opening first copies the stored values into the switches silently, then starts the base class's
 * opening and hides the main panel. Closing brings the panel back and, if the loader does not keep
 * the screen, leaves a release step to run after the fade.
 */
#include "game/screens/AyarlarCanvasKod.h"

#include <string>

#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/ui/Label.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/EkranParcalari.h"
#include "game/screens/UIManager.h"
#include "game/state/GameManager.h"
#include "game/state/HayaletAyari.h"
#include "game/state/ReducedMotion.h"
#include "game/state/Settings.h"
#include "game/state/SoundManager.h"
#include "game/state/StateServices.h"

using namespace engine;

namespace {

using namespace EkranParcalari;

const Color kTrackOff = ArayuzRenk::kTrackOff;
const Color kTrackOn = ArayuzRenk::kGreen;
const Color kPrivacy = ArayuzRenk::kIndigo;

// Canvas units of the panel's pieces.
constexpr float kPanelInset = 60;
// Must hold the rows and both buttons: the last button ends 1264 units below the panel's top,
// which leaves 36 spare.
constexpr float kPanelHeight = 1300;
// Five rows and two buttons fit the panel on the shortest screen the game is laid out for.
constexpr float kRowHeight = 128;
constexpr float kRowGap = 14;
constexpr float kRowsTop = 230;
// Offset of the knob's centre from the track's centre. The knob is 68 wide, so at -40 its outer
// edge lies at -74, 6 units inside the 160-wide track's edge at -80.
constexpr float kKnobTravel = 40;

void PlayClick() {
    if (GameManager* gm = GameManager::instance())
        if (SoundManager* sound = gm->soundManager.Get()) sound->PlaySfx_buttonClick();
}

// Lays out a strip across the panel, `top` units below its upper edge; y grows upwards, hence the
// minus sign. The anchors stretch it sideways and the size takes 44 units off each side, so a
// 960-wide panel gives an 872-wide row.
RectDef Row(float top, float height) {
    return {.anchorMin = {0, 1},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 1},
            .anchoredPosition = {0, -top},
            .sizeDelta = {-2 * 44.0f, height}};
}

/// A row across the panel: icon, caption and a switch at the right end.
AyarAnahtari SwitchRow(Node& panel, int index, const char* name, const char* icon,
                       const char* key) {
    // Rows are 142 units apart: index 0 starts at 230, index 1 at 372 and index 4 at 798.
    const float top = kRowsTop + index * (kRowHeight + kRowGap);
    // The whole row is the switch, so the finger has more than the small track to aim at.
    Image& row = Sliced(panel, name, Row(top, kRowHeight), kRow, "panel");
    Node& r = row.node();
    auto& toggle = r.AddComponent<Toggle>();
    GoldIcon(r, icon, AnchoredAt({0, 0.5f}, {76, 76}, {40, 0}));
    // The caption starts 150 units from the left, clear of the icon, and stops 230 from the right,
    // which leaves room for the 160-wide track and its 40-unit offset.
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
    // The track takes no pointer hits itself, so a press on it goes to the row that carries the
    // Toggle.
    track.SetRaycastTarget(false);
    Image& knob = Icon(track.node(), "toggle_knob",
                       AnchoredAt({0.5f, 0.5f}, {68, 68}, {-kKnobTravel, 0}), Color::White());
    auto& look = r.AddComponent<SwitchToggle>();
    look.uiHandleRectTransform = RectOf(knob.node());
    look.backgroundActiveColor = kTrackOn;
    look.handleActiveColor = Color::White();
    // The click belongs to a change of value, so the silent updates in GosterAyarlari make no
    // sound.
    toggle.onValueChanged.AddListener([](bool) { PlayClick(); });
    return {.toggle = &toggle, .gorunum = &look};
}

}  // namespace

// Reads the settings anew on each call and pairs them with their switches. Both pointers are
// checked, so a switch that has not been wired yet is passed over.
void AyarlarCanvasKod::GosterAyarlari() {
    const struct {
        AyarAnahtari& anahtar;
        bool on;
    } rows[] = {{sesAnahtari, Settings::SoundsBool()},
                {titresimAnahtari, Settings::TitresimBool()},
                {karanlikAnahtari, Settings::DarkModeBool()},
                {azHareketAnahtari, ReducedMotion::On()},
                {hayaletAnahtari, HayaletAyari::On()}};
    for (const auto& r : rows) {
        // A notifying set would run the listeners, playing the click and writing the value back to
        // its setting. As no handler runs, the look has to be updated separately below.
        if (r.anahtar.toggle) r.anahtar.toggle->SetIsOnWithoutNotify(r.on);
        if (r.anahtar.gorunum) r.anahtar.gorunum->Goster(r.on, false);
    }
}

void AyarlarCanvasKod::CanvasAC() {
    // A kept screen does not wake again, so the refresh happens at each opening. It comes before
    // the fade so that old switch positions are not seen.
    GosterAyarlari();
    CanvasBackStackBaseWithFadeEffect::CanvasAC();
    if (UIManager* ui = UIManager::instance()) ui->AnaPanelCanvasAcKapat(false);
}

void AyarlarCanvasKod::CanvasKAPAT() {
    CanvasBackStackBaseWithFadeEffect::CanvasKAPAT();
    if (UIManager* ui = UIManager::instance()) ui->AnaPanelCanvasAcKapat(true);
    AdressableKontrol* loader = AdressableKontrol::erisim();
    // An action that is already waiting is left in place rather than overwritten. The lambda
    // captures nothing and finds the loader again when it runs, because the loader may be gone by
    // the time the fade ends.
    if (loader && !loader->YokEtmeAyarlarCanvas && !canvasKapatTweenSonrasiAction)
        canvasKapatTweenSonrasiAction = [] {
            if (AdressableKontrol* l = AdressableKontrol::erisim()) l->AyarlarCanvasREF_SIL();
        };
}

AyarlarCanvasKod& BuildAyarlarCanvas(Scene& scene, int sortOrder) {
    EkranKabugu kabuk = ScreenCanvas(scene, "AyarlarCanvas", sortOrder);
    Node& canvas = *kabuk.canvas;
    RectDef panelDef{.anchorMin = {0, 0.5f},
                     .anchorMax = {1, 0.5f},
                     .pivot = {0.5f, 0.5f},
                     .anchoredPosition = {0, 20},
                     .sizeDelta = {-2 * kPanelInset, kPanelHeight}};
    Node& panel = Sliced(*kabuk.icerik, "panel", panelDef, kPanel, "panel").node();

    GoldIcon(panel, "icon_settings", AnchoredAt({0.5f, 1}, {84, 84}, {0, -44}));
    Localized(panel, "baslik", AnchoredAt({0.5f, 1}, {560, 100}, {0, -128}), "AYARLAR", 76, kInk);

    auto& ekran = canvas.AddComponent<AyarlarCanvasKod>();
    ekran.kapatButton = &RoundButton(panel, "kapat", AnchoredAt({1, 1}, {124, 124}, {-34, -34}),
                                     "icon_close", kRose);
    // Capturing the screen by reference holds because the button is a child of the canvas node
    // that owns the component.
    ekran.kapatButton->onClick.AddListener([&ekran] { ekran.AyarlarCanvasAc_Kapa(false); });

    ekran.sesAnahtari = SwitchRow(panel, 0, "ses", "icon_sound_on", "AYAR_SES");
    ekran.titresimAnahtari = SwitchRow(panel, 1, "titresim", "icon_vibration", "AYAR_TITRESIM");
    ekran.karanlikAnahtari =
        SwitchRow(panel, 2, "karanlikMod", "icon_darkmode", "AYAR_KARANLIK_MOD");
    ekran.azHareketAnahtari = SwitchRow(panel, 3, "azHareket", "icon_pause", "AYAR_AZ_HAREKET");
    // This setting has no adapter, so its own listener stores the new value. It is added after the
    // click listener from SwitchRow.
    ekran.azHareketAnahtari.toggle->onValueChanged.AddListener(
        [](bool on) { ReducedMotion::Set(on); });
    // The daily run's ghost; read when a daily run starts.
    ekran.hayaletAnahtari = SwitchRow(panel, 4, "hayalet", "icon_daily", "AYAR_HAYALET");
    ekran.hayaletAnahtari.toggle->onValueChanged.AddListener(
        [](bool on) { HayaletAyari::Set(on); });

    // 230 + 5 * 142 + 28 = 968, so the language button spans 968 to 1118 and the privacy button,
    // 26 units lower, 1144 to 1264. Adding a row pushes both down by 142, past the panel's end
    // unless kPanelHeight grows too.
    const float buttonsTop = kRowsTop + 5 * (kRowHeight + kRowGap) + 28;
    // The language button names the language it is in now; the entry follows every change.
    ekran.dilButton =
        &PillButton(panel, "dil", Row(buttonsTop, 150), kSky, "LANGUAGE", "icon_language");
    ekran.gizlilikButton = &PillButton(panel, "gizlilik", Row(buttonsTop + 150 + 26, 120), kPrivacy,
                                       "AYAR_GIZLILIK", nullptr, kInk);
    ekran.gizlilikButton->node().GetComponentInChildren<Label>(true)->SetFontSize(42);
    // The page is a setting of the build with no default: a build without one shows no button
    // that would open nothing.
    if (StateServices* services = StateServices::Current())
        ekran.gizlilikButton->node().SetActive(
            !services->buildSettings().privacyPolicyUrl().empty());

    // The adapters need the finished toggles and buttons, so they are filled in only now.
    // GameSettingsKod receives pointers to these members, not copies; it sits on the same node as
    // the screen, so they go together.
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

    // Hidden last, once the controls are wired; CanvasAC_KAPAT(true) shows it later.
    HideScreen(canvas);
    return ekran;
}
