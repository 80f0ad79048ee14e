// The game-over flow's pieces: the vignette flash, the dark sheet over the play field, the
// high-score panel under the run's score, the offer screen with its countdown ring and the plain
// game-over screen. The run's score stays where the HUD puts it (high in the view), so every
// panel here sits below it.
#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/platform/Browser.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/ReklamSlotlari.h"
#include "game/ads/ReklamliYandinCanvasKod.h"
#include "game/ads/ReklamsizYandinCanvasKod.h"
#include "game/ads/RewardedAdRequestButton.h"
#include "game/ads/YandinPanelKod.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/Tags.h"
#include "game/hud/FlashGroundKodUI.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/layout/AnaSahneParcalari.h"
#include "game/layout/EkranCapasi.h"
#include "game/layout/SkorKarti.h"
#include "game/screens/EkranParcalari.h"
#include "game/screens/UiAtlas.h"
#include "game/shop/DarkModeElements.h"
#include "game/state/GameManager.h"

using namespace engine;
using namespace EkranParcalari;

namespace yorunge {
namespace {

/// A game-over screen's canvas: no dimming of its own (the sheet over the play field does
/// that, under the score), a clear image that takes the touches missing its buttons, and the
/// content inside the safe area.
EkranKabugu YandinCanvas(Scene& scene, const char* name, int sortOrder) {
    Node& canvas = CreateCanvas(scene, name, {.sortOrder = sortOrder});
    canvas.AddComponent<Image>().SetColor(Color::Clear());
    Node& content = CreateUiNode(canvas, "icerik", Stretched());
    RectOf(content)->SetFitsSafeArea(true);
    content.AddComponent<CanvasGroup>();
    return {.canvas = &canvas, .icerik = &content};
}

/// The stored best score and, for a run that beat it, the new-record badge.
void HighScorePanel(Scene& scene, YandinPanelKod& kod) {
    Node& canvas = CreateCanvas(scene, "YandinSkorCanvas", {.sortOrder = 16});
    Node& safe = CreateUiNode(canvas, "guvenliAlan", Stretched());
    RectOf(safe)->SetFitsSafeArea(true);
    Image& panel = Sliced(safe, "HighScorePanel", AnchoredAt({0.5f, 1}, {560, 150}, {0, -400}),
                          kPanel, "panel");
    panel.SetRaycastTarget(false);
    GoldIcon(panel.node(), "star_small", AnchoredAt({0, 0.5f}, {84, 84}, {52, 2}));
    Label& baslik = Localized(panel.node(), "baslik", AnchoredAt({0, 0.5f}, {240, 70}, {150, 0}),
                              "TABLO_EN_IYI", 40, kDim);
    baslik.SetHorizontalAlign(HorizontalAlign::Left);
    Label& skor = CreateLabel(panel.node(), "skor", AnchoredAt({1, 0.5f}, {200, 100}, {-48, 0}),
                              "0", 76, kWarm);
    skor.SetHorizontalAlign(HorizontalAlign::Right);
    skor.SetOverflow(TextOverflow::ShrinkToFit);
    skor.SetMinFontSize(40);
    DarkMode::Cift(skor, DarkMode::kAmber, kWarm);
    kod.highscoreTextTMP = &skor;

    // The run's coins, on a pill under the best score.
    Image& coinPill = Sliced(panel.node(), "TurCoin", AnchoredAt({0.5f, 0}, {300, 96}, {0, -112}),
                             kNavy.WithAlpha(0.85f), "button_pill");
    coinPill.SetRaycastTarget(false);
    Icon(coinPill.node(), "coin", AnchoredAt({0, 0.5f}, {66, 66}, {22, 0}), Color::White());
    Label& turCoin =
        CreateLabel(coinPill.node(), "miktar", Stretched({100, 4, 24, 0}), "+0", 56, kWarm);
    turCoin.SetOverflow(TextOverflow::ShrinkToFit);
    kod.turCoinText = &turCoin;

    // The badge leans over the panel's top edge, gold on the night blue.
    Image& rozet = Sliced(panel.node(), "YeniRekorRozet", AnchoredAt({0.5f, 1}, {380, 92}, {0, 56}),
                          kWarm, "button_pill");
    rozet.SetRaycastTarget(false);
    rozet.node().SetRotationZ(-4);
    Localized(rozet.node(), "yazi", Stretched({30, 6, 30, 2}), "YENI_REKOR", 42, kNavy);
    kod.yeniHighSkorImg = &rozet.node();
    kod.HighScorePanel = &panel.node();
}

ReklamliYandinCanvasKod& TeklifEkrani(Scene& scene, YandinPanelKod& kod) {
    EkranKabugu kabuk = YandinCanvas(scene, "ReklamliYandinCanvas", 17);
    auto& ekran = kabuk.canvas->AddComponent<ReklamliYandinCanvasKod>();
    ekran.yandinPanelKod = &kod;
    Image& panel = Sliced(*kabuk.icerik, "panel", AnchoredAt({0.5f, 0.5f}, {860, 1020}, {0, -175}),
                          kPanel, "panel");
    Localized(panel.node(), "baslik", AnchoredAt({0.5f, 1}, {760, 110}, {0, -70}), "DEVAM_SORU", 76,
              kInk);

    // The dial: a dim track and the gold fill that runs once round in the offer's time.
    const RectDef dial = AnchoredAt({0.5f, 0.5f}, {440, 440}, {0, 60});
    Image& iz =
        CreateImage(panel.node(), "sayacIz", dial, ArayuzRenk::kTrack, UiAtlas::Get("ring"));
    iz.SetRaycastTarget(false);
    DarkMode::Palet(iz);
    Image& sayac = CreateImage(panel.node(), "sayac", dial, kWarm, UiAtlas::Get("ring"));
    sayac.SetRaycastTarget(false);
    DarkMode::Cift(sayac, Color::Hex(0xF2B233), kWarm);
    sayac.SetType(ImageType::Filled);
    sayac.SetFillMethod(FillMethod::Radial360);
    sayac.SetFillAmount(0);
    ekran.reklamSayaciYandinPanel = &sayac;
    ButonKod& devam =
        RoundButton(panel.node(), "ReklamIzleDevamButton",
                    AnchoredAt({0.5f, 0.5f}, {320, 320}, {0, 60}), "icon_play", kRose);
    Icon(devam.node(), "icon_ad", AnchoredAt({1, 0}, {96, 96}, {-30, 36}), kNavy);
    ekran.Btn_ReklamIzleDevamBtn = &devam;
    Label& ipucu = Localized(panel.node(), "ipucu", AnchoredAt({0.5f, 0}, {720, 110}, {0, 190}),
                             "REKLAM_IZLE_DEVAM", 42, kDim);
    ipucu.SetMinFontSize(28);

    // Declining is quiet on purpose: a text, not a button face.
    Image& reddet = CreateImage(panel.node(), "ReddetButton",
                                AnchoredAt({0.5f, 0}, {480, 110}, {0, 60}), Color::Clear());
    Localized(reddet.node(), "yazi", Stretched(), "HAYIR_TESEKKURLER", 46, ArayuzRenk::kMuted);
    ekran.reklamsizYenidenBaslatTextButon = &reddet.node().AddComponent<ButonKod>();
    HideScreen(*kabuk.canvas);
    kabuk.canvas->SetActive(false);
    return ekran;
}

/// A round button with its caption under it, as one piece that pops in.
ButonKod& YuvarlakHucre(Node& parent, const char* name, const RectDef& def, float side,
                        const char* icon, Color iconColor, const char* key) {
    Node& cell = CreateUiNode(parent, std::string(name) + "Hucre", def);
    ButonKod& b = RoundButton(cell, name, AnchoredAt({0.5f, 1}, {side, side}), icon, iconColor);
    Label& caption = Localized(cell, "yazi", AnchoredAt({0.5f, 0}, {side + 160, 60}), key,
                               side > 200 ? 48 : 38, kInk);
    caption.SetMinFontSize(24);
    return b;
}

ReklamsizYandinCanvasKod& OyunBittiEkrani(Scene& scene, YandinPanelKod& kod) {
    EkranKabugu kabuk = YandinCanvas(scene, "ReklamsizYandinCanvas", 17);
    auto& ekran = kabuk.canvas->AddComponent<ReklamsizYandinCanvasKod>();
    ekran.yandinPanelKod = &kod;
    ekran.cocuklar = kabuk.icerik;
    Node& icerik = *kabuk.icerik;
    // In the order they pop in: the panel with its heading (inside it, so the panel never
    // shows empty), the big restart, then home and the extra gold side by side.
    Image& panel =
        Sliced(icerik, "panel", AnchoredAt({0.5f, 0.5f}, {860, 960}, {0, -130}), kPanel, "panel");
    panel.SetRaycastTarget(false);
    Localized(panel.node(), "baslik", AnchoredAt({0.5f, 0.5f}, {760, 120}, {0, 380}), "OYUN_BITTI",
              84, kInk);
    ButonKod& yeniden =
        YuvarlakHucre(icerik, "YenidenBaslaButton", AnchoredAt({0.5f, 0.5f}, {320, 350}, {0, -40}),
                      260, "icon_restart", kRose, "TEKRAR_OYNA");
    yeniden.onClick.AddListener([&kod] { kod.YandinYenidenBaslaBtnErisim(); });
    ekran.ilkCikan = yeniden.node().parent();
    ButonKod& ev =
        YuvarlakHucre(icerik, "AnaMenuButton", AnchoredAt({0.5f, 0.5f}, {200, 240}, {-230, -420}),
                      160, "icon_home", kNavy, "ANA_MENU");
    ev.onClick.AddListener([&kod] { kod.YandinPanelHomeBtnErisim(); });
    // The score card: made and handed on at a tap; the line under the panel says where it went.
    ButonKod& paylas =
        YuvarlakHucre(icerik, "PaylasButton", AnchoredAt({0.5f, 0.5f}, {200, 240}, {290, -40}), 150,
                      "icon_share", kNavy, "KART_PAYLAS");
    Label& kartMesaji = CreateLabel(icerik, "kartMesaji",
                                    AnchoredAt({0.5f, 0.5f}, {940, 70}, {0, -650}), "", 34, kInk);
    kartMesaji.SetOverflow(TextOverflow::ShrinkToFit);
    kartMesaji.SetMinFontSize(18);
    auto& kartYazisi = kartMesaji.node().AddComponent<LocalizedTextBinder>();
    kartYazisi.setText = [&kartMesaji](const std::string& t) { kartMesaji.SetText(t); };
    paylas.onClick.AddListener([&kartYazisi] {
        const std::optional<std::filesystem::path> folder = PicturesFolder();
        const PaylasimSonucu r = folder || kInBrowser
                                     ? SkorKartiPaylas(SimdikiSkorKarti(), folder.value_or("/tmp"))
                                     : PaylasimSonucu{};
        kartYazisi.SetEntry("StringLangTable", r.anahtar, {r.yol.string()});
    });

    Image& altin = Sliced(icerik, "AltinReklamButton",
                          AnchoredAt({0.5f, 0.5f}, {380, 150}, {150, -390}), kWarm, "button_pill");
    Image& reklamIkon =
        Icon(altin.node(), "icon_ad", AnchoredAt({0, 0.5f}, {76, 76}, {42, 4}), kNavy);
    Label& miktar =
        CreateLabel(altin.node(), "miktar", AnchoredAt({0.5f, 0.5f}, {130, 90}, {0, 4}),
                    "+" + std::to_string(YandinPanelKod::reklamAltinOdulMiktari), 58, kNavy);
    miktar.SetOverflow(TextOverflow::ShrinkToFit);
    Icon(altin.node(), "coin", AnchoredAt({1, 0.5f}, {80, 80}, {-40, 4}), Color::White());
    Localized(altin.node(), "yazi", AnchoredAt({0.5f, 0}, {420, 60}, {0, -80}), "REKLAM_ALTIN", 38,
              kInk)
        .SetMinFontSize(24);
    ButonKod& altinButon = altin.node().AddComponent<ButonKod>();
    // The extra gold is a rewarded advertisement of its own slot: a tap loads it (the icon gives
    // way to a spinner) and shows it the moment it has loaded; a dot tells of one ready.
    auto& reklam = altin.node().AddComponent<RewardedAdRequestButton>();
    reklam.rewardedAdClass = ReklamSlotlari::Bul(ReklamSlotlari::kEkstraAltin);
    reklam.adIcon = &reklamIkon.node();
    Image& spinner =
        Icon(altin.node(), "icon_spinner", AnchoredAt({0, 0.5f}, {76, 76}, {42, 4}), kNavy);
    spinner.node().SetActive(false);
    reklam.adLoadingIcon = &spinner.node();
    Image& dot = CreateImage(altin.node(), "bildirim", AnchoredAt({1, 1}, {46, 46}, {-8, -6}),
                             ArayuzRenk::kRed, UiAtlas::Get("button_round"));
    dot.SetRaycastTarget(false);
    dot.node().SetActive(false);
    reklam.adBildirimIcon = &dot.node();
    // The advertisement pays when it ends, perhaps after restart or home: through the live
    // controller, else straight into the record.
    reklam.EarnedRewardAction.AddListener([] {
        if (YandinPanelKod* yandin = YandinPanelKod::instance())
            yandin->ReklamIzleAltinKazan_YandinPanel();
        else if (GameManager* gm = GameManager::instance())
            gm->CoinArtir(YandinPanelKod::reklamAltinOdulMiktari, CoinSebebi::Ad);
    });
    altinButon.onClick.AddListener([&reklam] { reklam.ReklamYukleVeyaGosterButonClick(); });
    HideScreen(*kabuk.canvas);
    kabuk.canvas->SetActive(false);
    return ekran;
}

}  // namespace

void BuildYandinPanel(AnaSahneParcalari& p, inGameCanvasManagerKod& hud) {
    Scene& scene = p.scene;
    Node& yandin = scene.CreateNode("YandinPanel");
    auto& kod = yandin.AddComponent<YandinPanelKod>();
    p.manager->yandinPanelKod = &kod;
    kod.puanText3D = hud.puanTextTMP3D;

    // The sheet lies over the whole play field, under the score (which the flow lifts to 150).
    Node& siyah = p.kamera->CreateChild("YandinBgSiyahSprite");
    kod.YandinBgSiyahSprite = &parca::Picture(siyah, SortLayers::Text, 120);
    kod.YandinBgSiyahSprite->SetColor(Color::Hex(0x05060F, 0.74f));
    kod.YandinBgSiyahSprite->SetEnabled(false);
    auto& capa = siyah.AddComponent<EkranCapasi>();
    capa.tamEkranDuzRenk = true;
    parca::OnTheme(siyah, [&capa] { capa.DuzRenkAta(); });

    // The vignette is above every screen and lets every touch through.
    Node& vinyetCanvas = CreateCanvas(scene, "YandinVinyetCanvas", {.sortOrder = 60});
    Image& vinyet = CreateImage(vinyetCanvas, "vinyet", Stretched(), ArayuzRenk::kRed,
                                UiAtlas::Get("vignette"));
    vinyet.SetRaycastTarget(false);
    auto& flash = vinyet.node().AddComponent<FlashGroundKodUI>();
    flash.FlashAlfa = 1.0f;
    flash.FlashDuration = 0.6f;
    kod.YandinFlashGroundVinyet = &flash;

    HighScorePanel(scene, kod);
    kod.reklamliYandinCanvasKod = &TeklifEkrani(scene, kod);
    kod.reklamsizYandinCanvasKod = &OyunBittiEkrani(scene, kod);
}

}  // namespace yorunge
