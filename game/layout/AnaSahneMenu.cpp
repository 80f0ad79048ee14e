#include <algorithm>
#include <chrono>

#include "engine/scene/DataAsset.h"
#include "engine/services/LocalGameServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/CarpiAltinReklamButonKod.h"
#include "game/ads/CoinPopupCanvasUI.h"
#include "game/ads/ReklamSlotlari.h"
#include "game/ads/RewardedAdRequestButton.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/core/GameEvent.h"
#include "game/gameplay/Manager.h"
#include "game/hud/GlobalUIManager.h"
#include "game/hud/LevelBar.h"
#include "game/hud/StarCoinManagerUI.h"
#include "game/layout/AnaSahneParcalari.h"
#include "game/layout/GunlukButon.h"
#include "game/layout/RewardEkranlari.h"
#include "game/rewards/CountDownComponent.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/EkranParcalari.h"
#include "game/screens/ExitPanelCanvasUI.h"
#include "game/screens/OnayEkrani.h"
#include "game/screens/OyuncuAdiEkrani.h"
#include "game/screens/UIManager.h"
#include "game/screens/UiAtlas.h"
#include "game/shop/DarkModeElements.h"
#include "game/state/GameManager.h"
#include "game/state/StateServices.h"

using namespace engine;
using namespace EkranParcalari;

namespace yorunge {
namespace {

constexpr float kAltButon = 158;
constexpr float kAltAralik = 34;

/// Text straight on the sky, in the theme's text colour with a dark edge (like the run's
/// floating words), so that it reads on the palest parts of the light skies too.
/// `kalinlik` is the edge's width as a share of the font size and `koyuluk` its opacity: big
/// type needs less, small type more.
Label& GokYazisi(Label& label, float kalinlik = 0.07f, float koyuluk = 0.85f) {
    const float edge = std::max(3.0f, static_cast<float>(label.fontSize()) * kalinlik);
    label.SetOutline(parca::kGeriBildirimKontur.WithAlpha(koyuluk), edge);
    DarkMode::TemaYazisi(label);
    return label;
}

/// A round button of the bottom row with its caption under it.
ButonKod& AltButon(Node& bar, int index, int count, const char* name, const char* icon,
                   const char* key) {
    const float step = kAltButon + kAltAralik;
    const float x = (static_cast<float>(index) - (count - 1) * 0.5f) * step;
    Node& cell =
        CreateUiNode(bar, name, AnchoredAt({0.5f, 0.5f}, {kAltButon, kAltButon + 60}, {x, 0}));
    ButonKod& b =
        RoundButton(cell, "Buton", AnchoredAt({0.5f, 1}, {kAltButon, kAltButon}), icon, kRose);
    // The cell is what the dump and replays name: its button carries the cell's name.
    b.node().SetName(name);
    cell.SetName(std::string(name) + "Hucre");
    // The caption is the button's own child and takes touches, so a tap on the word works
    // as a tap on the icon does.
    Label& caption =
        Localized(b.node(), "yazi", AnchoredAt({0.5f, 0}, {kAltButon + kAltAralik, 52}, {0, -60}),
                  key, 36, Color::White());
    caption.SetRaycastTarget(true);
    caption.SetMinFontSize(22);
    // The light theme's sky turns pale peach behind this row.
    GokYazisi(caption);
    return b;
}

/// The local game services' screens: the name screen for the interactive sign-in (in this
/// scene), and the board screen, which the loader builds on demand.
void BuildOyunServisleriEkranlari(Scene& scene) {
    auto* local = dynamic_cast<LocalGameServices*>(GameServices::Current());
    if (!local) return;
    OyuncuAdiEkrani& adEkrani = BuildOyuncuAdiEkrani(scene);
    Handle<OyuncuAdiEkrani> ekran(&adEkrani);
    local->askPlayerName = [ekran](LocalGameServices::NameAnswer answer) {
        OyuncuAdiEkrani* e = ekran.Get();
        if (!e) return answer(std::nullopt);
        // The name in use, to change; signed out, a suggestion the player may keep (not from
        // the game's generator, so a seeded run draws the same whether or not it was shown).
        std::string oneri;
        if (auto* gs = dynamic_cast<LocalGameServices*>(GameServices::Current());
            gs && gs->IsAuthenticated())
            oneri = gs->playerName();
        const auto now = std::chrono::system_clock::now().time_since_epoch().count();
        if (StateServices* services = StateServices::Current(); services && oneri.empty())
            oneri = services->localization().Text("StringLangTable", "OYUNCU_ONERI",
                                                  {std::to_string(1000 + now % 9000)});
        e->Sor(std::move(oneri), std::move(answer));
    };
    local->showBoards = [] {
        if (AdressableKontrol* a = AdressableKontrol::erisim())
            a->LeaderboardCanvasREF_OlusturSil(true);
    };
}

/// Shows the coin counter's canvas while the menu shows, and over a run while stars fly to it
/// (and a moment after the last lands, so its number is read).
class CoinSayaciGorunumu : public Component {
  public:
    Node* menu = nullptr;
    StarCoinManagerUI* stars = nullptr;
    static constexpr float kKalis = 0.6f;

  protected:
    void Update() override {
        Canvas* canvas = node().GetComponent<Canvas>();
        if (!canvas) return;
        if (stars && stars->UcanYildizSayisi() > 0)
            kalan_ = kKalis;
        else if (kalan_ > 0)
            kalan_ -= App::Current().time().unscaledDeltaTime;
        const bool goster = (menu && menu->activeSelf()) || kalan_ > 0;
        if (canvas->enabled() != goster) canvas->SetEnabled(goster);
    }

  private:
    float kalan_ = 0;
};

/// Beside the coin counter: the "+" that opens the coin pop-up, and under it the multiply-gold
/// button, whose running look is the multiplier's countdown.
void BuildCoinEkleri(Node& safe, GlobalUIManager& counter) {
    Scene& scene = *safe.scene();
    counter.coinPopupCanvasUI = &BuildCoinPopup(scene);
    Image& artiImg =
        // At the counter's right end; part of the menu, so it goes with it.
        CreateImage(safe, "CoinEkleButton", AnchoredAt({0, 1}, {66, 66}, {248, -65}),
                    ArayuzRenk::kWarm, UiAtlas::Get("button_round"));
    // The sign's line (the font's whole height) stays inside the round button.
    CreateLabel(artiImg.node(), "arti", Stretched(), "+", 56, ArayuzRenk::kNavy);
    ButonKod& arti = artiImg.node().AddComponent<ButonKod>();
    arti.onClick.AddListener([] {
        if (GlobalUIManager* c = GlobalUIManager::instance()) c->CoinPopupCanvasAcErisimBtn(true);
    });

    // The multiplier: "x2" with the advertisement's icon while it is on offer; the time left
    // while it runs.
    Image& pill = Sliced(safe, "CarpiAltinButton", AnchoredAt({0, 1}, {220, 84}, {50, -158}),
                         ArayuzRenk::kWarm, "button_pill");
    ButonKod& buton = pill.node().AddComponent<ButonKod>();
    Node& on = CreateUiNode(pill.node(), "teklif", Stretched());
    Icon(on, "icon_ad", AnchoredAt({0, 0.5f}, {60, 60}, {26, 2}), ArayuzRenk::kNavy);
    CreateLabel(on, "carpan", Stretched({92, 4, 16, 0}), "x2", 50, ArayuzRenk::kNavy)
        .SetOverflow(TextOverflow::ShrinkToFit);
    Image& spinner = Icon(pill.node(), "icon_spinner", AnchoredAt({0, 0.5f}, {60, 60}, {26, 2}),
                          ArayuzRenk::kNavy);
    spinner.node().SetActive(false);
    Node& off = CreateUiNode(pill.node(), "suruyor", Stretched());
    Label& sure = CreateLabel(off, "sure", Stretched({16, 4, 16, 0}), "", 40, ArayuzRenk::kNavy);
    sure.SetOverflow(TextOverflow::ShrinkToFit);
    off.SetActive(false);
    auto& countdown = pill.node().AddComponent<Kivra::Countdown::CountDownComponent>();
    if (auto* assets = App::Current().GetSystem<DataAssetRegistry>())
        if (auto* registry = assets->Get<Kivra::Countdown::CountDownManagerSO>())
            countdown.countDownSOType =
                registry->Find(Kivra::Countdown::CountDownSO::_CarpiAltinID);
    countdown.Txt_countdownSayac = &sure;
    countdown.countdownSayacPanel = &off;
    counter.carpiCoinPanelCountDown = &countdown;

    auto& reklam = pill.node().AddComponent<RewardedAdRequestButton>();
    reklam.rewardedAdClass = ReklamSlotlari::Bul(ReklamSlotlari::kCarpiAltin);
    reklam.adLoadingIcon = &spinner.node();
    auto& carpi = pill.node().AddComponent<CarpiAltinReklamButonKod>();
    carpi.countDownSayac = &countdown;
    carpi.rewardedAdRequestButton = &reklam;
    carpi.carpiAltinIconON = &on;
    carpi.carpiAltinIconOFF = &off;
    carpi.carpiAltinButon = &buton;
    // Paid even when the menu has gone by the time the advertisement ends (a run started under
    // it): the countdown of the live counter, or the multiplier alone.
    Handle<CarpiAltinReklamButonKod> h(&carpi);
    reklam.EarnedRewardAction.AddListener([h] {
        if (CarpiAltinReklamButonKod* b = h.Get()) return b->TimeStart_EarnedRewardEvent();
        GlobalUIManager* c = GlobalUIManager::instance();
        CarpiAltinReklamButonKod::CarpaniBaslat(c ? c->carpiCoinPanelCountDown : nullptr);
    });
    buton.onClick.AddListener([&carpi] { carpi.CarpiAltinReklamButonKodFonksiyon(); });
}

/// The coin counter at the top bar's left, on a canvas of its own drawn over the menu and, while
/// stars fly to it, over a run too (coins collected in play are seen arriving), with the layer
/// of stars above every screen.
GlobalUIManager& BuildCoinSayaci(Scene& scene, Node& menu) {
    Node& coinCanvas = CreateCanvas(scene, "CoinSayaciCanvas", {.sortOrder = 11});
    Node& coinSafe = CreateUiNode(coinCanvas, "guvenliAlan", Stretched());
    RectOf(coinSafe)->SetFitsSafeArea(true);
    // Wide enough for five digits between the coin and the "+" at its right end, and clear of
    // the level badge beside it.
    Image& coinPill = Sliced(coinSafe, "coinSayaci", AnchoredAt({0, 1}, {296, 96}, {28, -50}),
                             ArayuzRenk::kNavy.WithAlpha(0.55f), "button_pill");
    coinPill.SetRaycastTarget(false);
    // The coin sits in the pill's round end, the "+" in the other.
    Icon(coinPill.node(), "coin", AnchoredAt({0, 0.5f}, {72, 72}, {14, 0}), Color::White());
    Label& coinText =
        CreateLabel(coinPill.node(), "miktar", Stretched({94, 6, 82, 0}), "0", 46, Color::White());
    coinText.SetOverflow(TextOverflow::ShrinkToFit);
    coinText.SetMinFontSize(34);
    // The number counts up frame by frame as stars land: drawn from the digits' strip, a
    // change rasterises nothing.
    coinText.SetGlyphSet("0123456789");
    auto& counter = coinPill.node().AddComponent<GlobalUIManager>();
    counter.ustPanelCoinButonTransform = &coinPill.node();
    counter.coinPanel = &coinPill.node();
    counter.coinTextTMP = &coinText;
    // Stars fly above every screen (the run's HUD and the reward screens too) to the counter.
    // Stars are placed at screen points (where a coin was, where the counter is): never mirrored.
    Node& starLayer =
        CreateCanvas(scene, "YildizKatmani", {.sortOrder = 60, .followsReadingDirection = false});
    auto& stars = starLayer.AddComponent<StarCoinManagerUI>();
    stars.starCoinSayacUI = &coinPill.node();
    counter.starCoinManagerUI = &stars;
    auto& gorunum = coinCanvas.AddComponent<CoinSayaciGorunumu>();
    gorunum.menu = &menu;
    gorunum.stars = &stars;
    return counter;
}

/// The level bar in the top bar's middle.
void BuildSeviyeCubugu(Node& safe) {
    // The level bar: the level in a badge at the left, named under it, the total score above
    // the bar. Narrow enough to keep clear of the coin counter and the round buttons on the
    // narrowest canvas (a tall phone's is under 1000 units wide).
    Node& level = CreateUiNode(safe, "seviyeCubugu", AnchoredAt({0.5f, 1}, {300, 110}, {0, -43}));
    Image& badge = CreateImage(level, "rozet", AnchoredAt({0, 0.5f}, {104, 104}), ArayuzRenk::kWarm,
                               UiAtlas::Get("button_round"));
    badge.SetRaycastTarget(false);
    Label& levelNo =
        CreateLabel(badge.node(), "seviyeNo", Stretched({8, 8, 8, 12}), "0", 52, ArayuzRenk::kNavy);
    levelNo.SetOverflow(TextOverflow::ShrinkToFit);
    // On a small dark pill like the coin counter's, so it reads on every sky.
    Image& nameTag = Sliced(level, "seviyeAdi", AnchoredAt({0, 0.5f}, {124, 42}, {-10, -76}),
                            ArayuzRenk::kNavy.WithAlpha(0.55f), "button_pill");
    nameTag.SetRaycastTarget(false);
    Localized(nameTag.node(), "yazi", Stretched({10, 2, 10, 2}), "SEVIYE_ROZET", 30, Color::White())
        .SetMinFontSize(18);
    Image& track = Sliced(level, "iz", AnchoredAt({1, 0}, {186, 34}, {0, 14}),
                          Color::White().WithAlpha(0.55f), "bar_track");
    track.SetRaycastTarget(false);
    Image& fill = Sliced(track.node(), "dolgu", Stretched(), ArayuzRenk::kWarm, "bar_fill");
    fill.SetRaycastTarget(false);
    fill.SetType(ImageType::Filled);
    fill.SetFillAmount(0);
    Label& total = CreateLabel(level, "toplamSkor", AnchoredAt({1, 1}, {186, 56}, {0, -4}), "-", 42,
                               Color::White());
    total.SetOverflow(TextOverflow::ShrinkToFit);
    // Small type over the brightest band of the light sky: a wider edge.
    GokYazisi(total, 0.1f, 1.0f);
    auto& levelBar = level.AddComponent<LevelBar>();
    levelBar.levelBarFilled = &fill;
    levelBar.levelNoTextTMP = &levelNo;
    levelBar.totalScoreTextTMP = &total;
}

/// The top bar's right: settings, and the colour mode beside it.
void BuildUstButonlar(Node& safe, UIManager& ui) {
    ui.ayarlarAcButon = &RoundButton(
        safe, "AyarlarButton", AnchoredAt({1, 1}, {130, 130}, {-40, -33}), "icon_settings", kRose);
    // The colour mode one tap away, beside the settings (where the same switch also is).
    ButonKod& modButon =
        RoundButton(safe, "KaranlikModButton", AnchoredAt({1, 1}, {110, 110}, {-190, -43}),
                    "icon_darkmode", ArayuzRenk::kViolet);
    modButon.onClick.AddListener([&ui] { ui.DarkModeSwitchErisimBtn(); });
}

/// The middle: title, best score, the play button, the hint and the start's save notice.
void BuildBaslikVeOyna(Node& menu, UIManager& ui) {
    // Title and best score above the play button, which keeps the middle of the screen.
    Label& title =
        CreateLabel(menu, "Baslik", AnchoredAt({0.5f, 0.76f}, {1000, 260}), "Yörünge", 170);
    title.SetOverflow(TextOverflow::ShrinkToFit);
    GokYazisi(title, 0.025f);
    Label& best = CreateLabel(menu, "EnIyi", AnchoredAt({0.5f, 0.66f}, {900, 90}), "", 56,
                              Color::White().WithAlpha(0.9f));
    best.SetOverflow(TextOverflow::ShrinkToFit);
    GokYazisi(best);
    auto& bestBinder = best.node().AddComponent<LocalizedTextBinder>();
    bestBinder.setText = [&best](const std::string& s) { best.SetText(s); };
    ui.enIyiSkor = &bestBinder;

    Image& playImg = CreateImage(menu, "PlayButton", AnchoredAt({0.5f, 0.5f}, {300, 300}),
                                 Color::White(), UiAtlas::Get("button_round"));
    CreateImage(playImg.node(), "icon", AnchoredAt({0.5f, 0.5f}, {150, 150}, {8, 0}), kRose,
                UiAtlas::Get("icon_play"))
        .SetRaycastTarget(false);
    ButonKod& play = playImg.node().AddComponent<ButonKod>();
    play.onClick.AddListener([&ui] { ui.playGame(); });
    GokYazisi(Localized(menu, "Ipucu", AnchoredAt({0.5f, 0.36f}, {900, 90}), "MENU_IPUCU", 48,
                        Color::White()));
    // Once per start: the player hears of restored or reset progress, or of saving being off.
    // On a dark pill like the coin counter's, so it reads on the palest sky of either theme.
    if (GameManager* gm = GameManager::instance())
        if (const char* key = gm->KayitBildirimAnahtari()) {
            Image& pill = Sliced(menu, "kayitBildirimi", AnchoredAt({0.5f, 0.28f}, {900, 96}),
                                 Color::Hex(0x1B1F3B, 0.6f), "button_pill");
            pill.SetRaycastTarget(false);
            Localized(pill.node(), "metin", Stretched({32, 8, 32, 8}), key, 40, kInk);
            gm->KayitBildirimiGosterildi();
        }
}

/// The bottom row of on-demand screens, with the daily-mission marker.
void BuildAltBar(Node& menu, Node& safe, UIManager& ui) {
    // Bottom row: the on-demand screens.
    Node& bar = CreateUiNode(safe, "altBar",
                             {.anchorMin = {0, 0},
                              .anchorMax = {1, 0},
                              .pivot = {0.5f, 0},
                              .anchoredPosition = {0, 70},
                              .sizeDelta = {0, kAltButon + 60}});
    constexpr int n = 5;
    ui.shopAcButon = &AltButon(bar, 0, n, "ShopButton", "icon_shop", "MENU_MAGAZA");
    ui.dailyMissionAcButon = &AltButon(bar, 1, n, "GorevlerButton", "icon_missions", "MENU_GOREV");
    ButonKod& chest = AltButon(bar, 2, n, "SandikButton", "icon_chest", "MENU_SANDIK");
    ButonKod& gift = AltButon(bar, 3, n, "HediyeButton", "icon_gift", "MENU_HEDIYE");
    ButonKod& boards = AltButon(bar, 4, n, "SiralamaButton", "icon_leaderboard", "MENU_SIRALAMA");
    chest.onClick.AddListener([] {
        if (AdressableKontrol* a = AdressableKontrol::erisim()) a->ChestCanvasREF_OlusturSil(true);
    });
    WireGiftButton(gift);
    boards.onClick.AddListener([&ui] { ui.ShowGoogleLeaderboardUIButton(); });

    // The daily-mission marker on the missions button, shown while a mission waits.
    Image& marker = CreateImage(ui.dailyMissionAcButon->node(), "bildirim",
                                AnchoredAt({1, 1}, {46, 46}, {-14, -14}), ArayuzRenk::kRed,
                                UiAtlas::Get("button_round"));
    marker.SetRaycastTarget(false);
    marker.node().SetActive(false);
    ui.dailyMissionBildirimImg = &marker.node();
    if (auto* assets = App::Current().GetSystem<DataAssetRegistry>())
        if (auto* event =
                dynamic_cast<Kivra::GameEventBool*>(assets->Find("missionBildirimEvent"))) {
            auto& listener = menu.AddComponent<Kivra::GameEventBoolListener>();
            listener.gameEvent = event;
            listener.editorEvent.AddListener(
                [&ui](bool on) { ui.DailyMissionBildirimKontrol(on); });
        }
}

}  // namespace

void BuildMenu(AnaSahneParcalari& p) {
    Scene& scene = p.scene;
    Node& menu = CreateCanvas(scene, "AnaMenu", {.sortOrder = 10});
    auto& ui = menu.AddComponent<UIManager>();
    ui.anaPanelCanvas = menu.GetComponent<Canvas>();

    // The safe area keeps the top bar and the bottom row out of notches and system bars.
    Node& safe = CreateUiNode(menu, "guvenliAlan", Stretched());
    RectOf(safe)->SetFitsSafeArea(true);

    // Top bar: the coin counter's place at the left, the level bar's in the middle, settings
    // at the right.
    GlobalUIManager& counter = BuildCoinSayaci(scene, menu);
    BuildCoinEkleri(safe, counter);
    BuildSeviyeCubugu(safe);
    BuildUstButonlar(safe, ui);
    BuildBaslikVeOyna(menu, ui);
    BuildGunlukButon(menu);
    BuildAltBar(menu, safe, ui);

    ui._ExitPanelCanvas = &BuildExitPanel(scene);
    BuildOyunServisleriEkranlari(scene);
    BuildOnayEkrani(scene);
    scene.CreateNode("AdressableKontrol").AddComponent<AdressableKontrol>();
    // The run manager hides and shows the menu itself; it knows the menu only as a node, so
    // gameplay never includes the screens that call into it.
    p.manager->anaMenuCanvas = &menu;
}

}  // namespace yorunge
