// The templates of the missions, chest and gift screens, and the menu's gift button: which
// pictures and labels they have, where, and which data asset each one follows.
#include "game/layout/RewardEkranlari.h"

#include <string>

#include "engine/scene/DataAsset.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/ReklamSlotlari.h"
#include "game/ads/RewardedAdRequestButton.h"
#include "game/rewards/ChestManager.h"
#include "game/rewards/DailyMissionsManager.h"
#include "game/rewards/HediyeCoinManager.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/EkranParcalari.h"
#include "game/screens/UiAtlas.h"
#include "game/shop/DarkModeElements.h"

using namespace engine;
using namespace EkranParcalari;

namespace yorunge {
namespace {

// Builds the missions, chest and gift screens as node trees and wires their components to them.
// The registered builders all follow the same order: they make the canvas, put the screen's
// component on it, build the parts and store pointers to them in that component, attach listeners,
// hide the canvas and return the component. Taps travel from a button to a method of the screen,
// while an advertisement's reward comes back later through a listener that goes through a handle.
// The missions and chest screens share one ChestData asset, so both key rows read the same keys.
// The gift button is wired separately, onto a node that already exists.
constexpr float kPanelInset = 60;
constexpr float kPanelHeight = 1360;
constexpr float kKenar = 44;
const Color kSlot = Color::Hex(0x1B1F3B, 0.6f);

// Asks the registry anew on every call and keeps nothing. Without a registry the result is null,
// so callers either pass the pointer on as it is or test it before following it.
template <class T>
T* Asset() {
    auto* assets = App::Current().GetSystem<DataAssetRegistry>();
    return assets ? assets->Get<T>() : nullptr;
}

// A strip that hangs from the parent's top edge and stretches with its width. `top` counts
// downwards and is negated because y points up; `inset` is taken off both sides. Row(250, 460)
// covers 250 to 710 units below the top, and the default inset of 44 makes the strip 88 units
// narrower than its parent.
RectDef Row(float top, float height, float inset = kKenar) {
    return {.anchorMin = {0, 1},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 1},
            .anchoredPosition = {0, -top},
            .sizeDelta = {-2 * inset, height}};
}

/// The screen's panel with its icon, a heading label (returned) and a close button.
struct Panel {
    // The pointers refer to parts owned by the node tree, so copying or dropping a Panel does not
    // affect them.
    Node* node = nullptr;
    Label* baslik = nullptr;
    ButonKod* kapat = nullptr;
};
// The panel keeps 60 units free at both sides and sits 20 units above the middle. A null
// `baslikKey` gives an empty heading for the screen to fill in itself. The close button comes back
// without a listener, so the caller has to attach one.
Panel MakePanel(EkranKabugu& kabuk, const char* icon, const char* baslikKey) {
    RectDef def{.anchorMin = {0, 0.5f},
                .anchorMax = {1, 0.5f},
                .pivot = {0.5f, 0.5f},
                .anchoredPosition = {0, 20},
                .sizeDelta = {-2 * kPanelInset, kPanelHeight}};
    Panel p;
    p.node = &Sliced(*kabuk.icerik, "panel", def, kPanel, "panel").node();
    GoldIcon(*p.node, icon, AnchoredAt({0.5f, 1}, {84, 84}, {0, -44}));
    const RectDef baslik = AnchoredAt({0.5f, 1}, {680, 100}, {0, -128});
    if (baslikKey) {
        p.baslik = &Localized(*p.node, "baslik", baslik, baslikKey, 68, kInk);
    } else {
        // This text is set while the game runs and its length is not known here, so it may shrink
        // from 68 down to 34 to stay in its rectangle.
        p.baslik = &CreateLabel(*p.node, "baslik", baslik, "", 68, kInk);
        DarkMode::Palet(*p.baslik);
        p.baslik->SetOverflow(TextOverflow::ShrinkToFit);
        p.baslik->SetMinFontSize(34);
    }
    p.kapat = &RoundButton(*p.node, "kapat", AnchoredAt({1, 1}, {124, 124}, {-34, -34}),
                           "icon_close", kRose);
    return p;
}

/// A bar: the track and its horizontal fill (returned).
Image& Bar(Node& parent, const char* name, const RectDef& def, Color fill) {
    // Neither the track nor its fill takes touches, so a bar doesn't swallow a press meant for
    // what lies beneath it.
    Image& track = Sliced(parent, name, def, Color::White().WithAlpha(0.25f), "bar_track");
    track.SetRaycastTarget(false);
    Image& f = Sliced(track.node(), "dolgu", Stretched(), fill, "bar_fill");
    f.SetRaycastTarget(false);
    // As a filled image it shows just the share given by the fill amount. It starts at 0, so the
    // bar looks empty until its owner sets the progress.
    f.SetType(ImageType::Filled);
    f.SetFillAmount(0);
    return f;
}

/// Three key slots centred at `top`; the row's component.
ChestAcKeysKod& KeyRow(Node& parent, float top, ChestData* chest) {
    // Used by both the missions and the chest screen. `chest` is stored as it comes, null
    // included, and the returned component holds an empty and an owned key picture for every slot
    // index.
    Node& row = CreateUiNode(parent, "anahtarlar", Row(top, 150));
    auto& kod = row.AddComponent<ChestAcKeysKod>();
    kod.chestData = chest;
    for (int i = 0; i < ChestData::kMaxKey; ++i) {
        // The offsets are (i - 1) * 176, which gives -176, 0 and 176: slots of 140 with gaps of
        // 36. The 1 is the middle index of three slots, so with another kMaxKey the row would no
        // longer be centred.
        Image& slot = CreateImage(row, "slot" + std::to_string(i),
                                  AnchoredAt({0.5f, 0.5f}, {140, 140}, {(i - 1) * 176.0f, 0}),
                                  kSlot, UiAtlas::Get("button_round"));
        slot.SetRaycastTarget(false);
        // A hollow in the panel: a shade of the surface, see-through as it is in the dark.
        DarkMode::Bagla(slot, DarkLightModeType::UI, 0.16f).alfaKoru = true;
        // The empty slot's key: quieter than an owned one, still plain to see.
        kod.bosAnahtarlar[static_cast<std::size_t>(i)] = &Icon(
            slot.node(), "icon_key", AnchoredAt({0.5f, 0.5f}, {96, 96}), kInk.WithAlpha(0.6f));
        // Same rectangle as the empty key and created after it, so while it is shown it covers the
        // quieter picture.
        kod.chestKeyItems[static_cast<std::size_t>(i)] =
            &GoldIcon(slot.node(), "icon_key", AnchoredAt({0.5f, 0.5f}, {96, 96}));
    }
    return kod;
}

/// A pill that gets its reward from the slot `slotName`: the advertisement's icon at its left
/// gives way to the spinner while the advertisement loads.
struct ReklamButon {
    // References to two components on the same node. The struct owns nothing and may be taken
    // apart with a structured binding.
    ButonKod& buton;
    RewardedAdRequestButton& reklam;
};
// Builds the pill and puts the advertisement component on its node. Neither the click nor the
// reward is wired here: the caller attaches both, since the missions screen and the chest screen
// react differently.
ReklamButon ReklamButonu(Node& parent, const char* name, const RectDef& def, const char* key,
                         const char* slotName) {
    ButonKod& buton = PillButton(parent, name, def, kWarm, key, "icon_ad");
    auto& reklam = buton.node().AddComponent<RewardedAdRequestButton>();
    reklam.rewardedAdClass = ReklamSlotlari::Bul(slotName);
    // Taken by position, so the pill has to create its icon before any other child. The spinner is
    // added afterwards and therefore does not shift this index.
    reklam.adIcon = &buton.node().child(0);  // the pill's icon, made first
    Image& spinner =
        Icon(buton.node(), "icon_spinner", AnchoredAt({0, 0.5f}, {72, 72}, {44, 4}), kNavy);
    // Hidden at first, so the pill shows its normal icon until the advertisement component brings
    // the spinner out.
    spinner.node().SetActive(false);
    reklam.adLoadingIcon = &spinner.node();
    return {buton, reklam};
}

// Two views share one place on the panel: the card with the current mission and the completed
// panel with its countdown. Below them are the chest's progress and keys. The close and claim
// listeners capture components by reference, whereas the advertisement's reward uses a handle
// because it can arrive after the screen is gone.
CanvasBackStackBase& BuildDailyMissionCanvas(Scene& scene) {
    EkranKabugu kabuk = ScreenCanvas(scene, "DailyMissionCanvas", 30);
    // The heading is the screen's own text (the word and the mission's place in the chain).
    Panel p = MakePanel(kabuk, "icon_missions", nullptr);
    auto& ekran = kabuk.canvas->AddComponent<DailyMissionsManager>();
    // Both assets can be null. They are fetched before the parts are built because the countdown
    // and the key row further down read them from the screen component.
    ekran.dailyMissionManagerSO = Asset<DailyMissionManagerSO>();
    ekran.chestData = Asset<ChestData>();
    ekran.misBasText = p.baslik;
    p.kapat->onClick.AddListener([&ekran] { ekran.DailyMissionCanvasAC_KAPAT(false); });

    // The card.
    Image& kart = Sliced(*p.node, "kart", Row(250, 460), kRow, "panel");
    kart.SetRaycastTarget(false);
    ekran.kart = &kart.node();
    auto& item = kart.node().AddComponent<DailyMissionsItemKod>();
    // Screen and card point at each other: the screen reaches the current mission's card, and the
    // card reports back to the screen.
    item.dailyMissionsManager = &ekran;
    ekran._currentDailyMissionItemKod = &item;
    Label& cumle = CreateLabel(kart.node(), "gorev", Row(36, 130, 40), "", 58, kInk);
    DarkMode::Palet(cumle);
    cumle.SetOverflow(TextOverflow::ShrinkToFit);
    cumle.SetMinFontSize(30);
    // The binder does not know the label; it hands its text to this callback, which writes it into
    // the sentence.
    auto& binder = cumle.node().AddComponent<LocalizedTextBinder>();
    binder.setText = [&cumle](const std::string& s) { cumle.SetText(s); };
    item.missionText = &binder;
    item.missionIlerlemeCubuguFill = &Bar(kart.node(), "ilerleme", Row(184, 44, 50), kWarm);
    // Under the bar: the reward at the left, the progress at the right.
    Label& sinir = CreateLabel(kart.node(), "sinir", Row(244, 64, 56), "", 48, kDim);
    DarkMode::Palet(sinir);
    sinir.SetHorizontalAlign(HorizontalAlign::Right);
    item.missionSinirText = &sinir;
    item.odulCoinImage =
        &Icon(kart.node(), "coin", AnchoredAt({0, 1}, {68, 68}, {56, -242}), Color::White());
    // Shares the coin's rectangle, since a reward is drawn in one spot whichever picture stands
    // for it. The item holds both pictures.
    item.odulKeyImage =
        &Icon(kart.node(), "icon_key", AnchoredAt({0, 1}, {68, 68}, {56, -242}), kWarm);
    DarkMode::Cift(*item.odulKeyImage, DarkMode::kAmber, kWarm);
    Label& odul =
        CreateLabel(kart.node(), "odul", AnchoredAt({0, 1}, {200, 64}, {136, -244}), "", 48, kWarm);
    DarkMode::Cift(odul, DarkMode::kAmber, kWarm);
    odul.SetHorizontalAlign(HorizontalAlign::Left);
    item.odulText = &odul;
    item.Btn_MisOdulTopla = &PillButton(
        kart.node(), "topla", AnchoredAt({0.5f, 0}, {340, 116}, {-130, 28}), kWarm, "GOREV_TOPLA");
    item.Btn_MisOdulTopla->onClick.AddListener([&item] { item.MissionComplete_OduluToplaBtn(); });
    // Skipping the mission for an advertisement, in the card's corner. The reward reaches the
    // screen through a handle: a screen released before the advertisement ends skips nothing.
    auto [atlaButon, atla] =
        ReklamButonu(kart.node(), "GorevAtlaButton", AnchoredAt({1, 0}, {320, 116}, {-28, 28}),
                     "GOREV_ATLA", ReklamSlotlari::kGorevAtla);
    // The word beside the advertisement's icon is long in some languages ("Überspringen",
    // "Пропустить"): it gets the pill's whole width right of the icon.
    if (Node* yazi = atlaButon.node().Find("yazi")) RectOf(*yazi)->SetOffsets({100, 8}, {-20, 0});
    Handle<DailyMissionsManager> ekranH(&ekran);
    atla.EarnedRewardAction.AddListener([ekranH] {
        if (DailyMissionsManager* e = ekranH.Get()) e->ReklamIzleGoreviAtlaButon();
    });
    // The names from the structured binding end with this function, but the component lives on in
    // the node tree, so the listener keeps a plain pointer to the component.
    RewardedAdRequestButton* atlaReklam = &atla;
    // The click just loads or shows the advertisement. The mission is skipped by the reward
    // listener above, so a tap alone skips nothing.
    atlaButon.onClick.AddListener([atlaReklam] { atlaReklam->ReklamYukleVeyaGosterButonClick(); });
    item.gorevAtlaButon = &atlaButon.node();
    // The claim's burst: a ring of gold that opens out of the claim button and fades, as the
    // coins leave it for the counter.
    Image& halka =
        CreateImage(kart.node(), "odulHalkasi", AnchoredAt({0.5f, 0}, {240, 240}, {-110, -34}),
                    kWarm.WithAlpha(0), UiAtlas::Get("ring"));
    halka.SetRaycastTarget(false);
    // Scale and opacity are reset at the start of every burst, so a second claim plays from the
    // beginning even though the last one left the ring large and clear.
    ekran.missionCompleteBurstEfekt = [&halka] {
        TweenManager* tweens = TweenManager::Current();
        halka.node().SetLocalScale({0.4f, 0.4f, 1});
        halka.SetAlpha(1);
        // With nothing to animate it, the ring would stay on the card at full opacity, so it is
        // made clear again at once.
        if (!tweens) {
            halka.SetAlpha(0);
            return;
        }
        // The ring of 240 units grows from 96 to 480 in 0.45 seconds. Growth is quick at first and
        // fading is slow at first: halfway through, the scale is 0.4 + 1.6 * 0.75 = 1.6 while the
        // opacity is still 0.75. Unscaled time keeps the growth going when game time is slowed or
        // stopped.
        TweenScale(*tweens, halka.node(), 2.0f, 0.45f)
            .SetEase(Ease::OutQuad)
            .SetUpdate(UpdateGroup::Unscaled)
            .SetLink(halka.id());
        FadeGraphic(halka, 0, 0.45f, true).SetEase(Ease::InQuad).SetLink(halka.id());
    };

    // The completed panel over the card's place, with the all-done countdown.
    Node& bitti = CreateUiNode(*p.node, "bittiPanel", Row(250, 460));
    // The panel uses the same row as the card, so it needs a ground of its own in the card's
    // colour.
    Sliced(bitti, "zemin", Stretched(), kRow, "panel").SetRaycastTarget(false);
    Localized(bitti, "yazi", Row(70, 90, 40), "GOREV_YENI", 50, kDim);
    Label& sayac = CreateLabel(bitti, "sayac", Row(190, 150, 40), "", 120, kWarm);
    DarkMode::Cift(sayac, DarkMode::kAmber, kWarm);
    auto& countdown = bitti.AddComponent<Kivra::Countdown::CountDownComponent>();
    // The missions asset names the countdown. Without that asset the component gets null instead
    // of following a null pointer here.
    countdown.countDownSOType =
        ekran.dailyMissionManagerSO ? ekran.dailyMissionManagerSO->countDownSOType : nullptr;
    countdown.Txt_countdownSayac = &sayac;
    ekran.CountDownSayac = &countdown;
    ekran.misCompletedPanel = &bitti;
    // The screen starts with the card in view; it holds pointers to both nodes and can swap them.
    bitti.SetActive(false);

    // Chest progress and the keys.
    Localized(*p.node, "sandikYazi", Row(740, 70), "GOREV_SANDIK", 44, kDim);
    ekran.MisChestIlerlemeCubugu = &Bar(*p.node, "sandikCubugu", Row(826, 44, 150), kSky);
    GoldIcon(*p.node, "icon_chest", AnchoredAt({1, 1}, {96, 96}, {-40, -800}));
    // Has to come after `chestData` is set, because the pointer is copied into the row at this
    // moment.
    ekran.ChestAcKeysButon = &KeyRow(*p.node, 920, ekran.chestData);
    ekran.sandikAcButon = &PillButton(*p.node, "sandikAc", Row(1110, 140, 150), kPink, "SANDIK_AC",
                                      "icon_chest", kInk);
    ekran.sandikAcButon->node().SetActive(false);
    HideScreen(*kabuk.canvas);
    return ekran;
}

// Grid, key row and the no-key group are built here, but the cells are not: the screen gets a
// function that makes one cell from its index. The key row must exist before the no-key group is
// wired, because the group's button and reward both go through it.
CanvasBackStackBase& BuildChestCanvas(Scene& scene) {
    EkranKabugu kabuk = ScreenCanvas(scene, "ChestCanvas", 32);
    Panel p = MakePanel(kabuk, "icon_chest", "SANDIK");
    auto& ekran = kabuk.canvas->AddComponent<ChestManager>();
    ekran.chestData = Asset<ChestData>();
    ekran.chestCanvasGeriButon = p.kapat;
    p.kapat->onClick.AddListener([&ekran] { ekran.ChestCanvasAc_Kapa(false); });
    ekran.ChestAcKeysButon = &KeyRow(*p.node, 230, ekran.chestData);
    // Tall enough for three rows of cells: 3 * 180 + 2 * 34 = 608 units within a height of 638.
    Node& grid = CreateUiNode(*p.node, "hucreler", Row(420, 3 * 190 + 2 * 34));
    ekran.chestScroll = &grid;
    // Places cell `i` in a grid of four columns around the parent's centre. Cell 0 lands at (-315,
    // 214), cell 5 at (-105, 0) and cell 11 at (315, -214). The integer division i / 4 picks the
    // row and must happen before the cast. The layout is centred for twelve cells; index 12 would
    // fall below the grid.
    ekran.chestTemplate = [](Node& parent, int i) -> ChestItemKod& {
        const float x = (static_cast<float>(i % 4) - 1.5f) * (180 + 30);
        const float y = (1 - static_cast<float>(i / 4)) * (180 + 34);
        Image& bg =
            CreateImage(parent, "hucre" + std::to_string(i),
                        AnchoredAt({0.5f, 0.5f}, {180, 180}, {x, y}), kRow, UiAtlas::Get("panel"));
        bg.SetType(ImageType::Sliced);
        auto& cell = bg.node().AddComponent<ChestItemKod>();
        cell.background = &bg;
        cell.button = &bg.node().AddComponent<ButonKod>();
        // Lock, reward and amount hang under one node of their own, so they can be changed
        // together while the cell's background stays as it is.
        Node& kap = CreateUiNode(bg.node(), "kap", Stretched());
        cell.chestItemKap = &kap;
        cell.chestLockImage = &Icon(kap, "icon_chest", AnchoredAt({0.5f, 0.5f}, {110, 110}), kWarm);
        cell.chestRewardImage =
            &Icon(kap, "coin", AnchoredAt({0.5f, 0.5f}, {84, 84}, {0, 26}), Color::White());
        // A cell starts locked: the chest picture is visible and the reward waits behind it,
        // inactive.
        cell.chestRewardImage->node().SetActive(false);
        cell.chestOdulMiktariText = &CreateLabel(
            kap, "miktar", AnchoredAt({0.5f, 0.5f}, {180, 70}, {0, -52}), "", 50, kNavy);
        return cell;
    };
    // With no key left: the notice, and the advertisement that refills the keys to three. The
    // reward is paid into the chest's keys even when the screen has gone by then.
    Node& yok = CreateUiNode(*p.node, "anahtarYokGrubu", Row(1050, 250, 80));
    Localized(yok, "anahtarYok", Row(0, 90, 0), "SANDIK_ANAHTAR_YOK", 44, kDim);
    auto [anahtarButon, anahtar] =
        ReklamButonu(yok, "AnahtarReklamButton", AnchoredAt({0.5f, 0}, {560, 130}, {0, 20}),
                     "SANDIK_ANAHTAR_REKLAM", ReklamSlotlari::kChestKey);
    // The same group is given to the screen here and to the key row below, so both can show or
    // hide the notice together with its button.
    ekran.anahtarYokNotu = &yok;
    ChestAcKeysKod& satir = *ekran.ChestAcKeysButon;
    satir.ChestReklamButon = &yok;
    RewardedAdRequestButton* anahtarReklam = &anahtar;
    // Lets the key row start the advertisement without knowing the component that plays it.
    satir.reklamTiklama = [anahtarReklam] { anahtarReklam->ReklamYukleVeyaGosterButonClick(); };
    Handle<ChestAcKeysKod> satirH(&satir);
    ChestData* sandik = ekran.chestData;
    // At most one branch pays, so a reward is not counted twice. While the row lives it takes the
    // reward itself; once it is gone the keys are added straight to the chest's data. With
    // neither, nothing is paid.
    anahtar.EarnedRewardAction.AddListener([satirH, sandik] {
        if (ChestAcKeysKod* k = satirH.Get())
            k->ChestKeyButtonReklamIzlendiOdulVer();
        else if (sandik)
            sandik->ChestKeyReklamOdulu();
    });
    anahtarButon.onClick.AddListener([&satir] { satir.ChestKeyButtonReklamAc(); });
    HideScreen(*kabuk.canvas);
    return ekran;
}

// Has no panel and no close button: the disc itself is the button. The ring, crack and flash start
// fully clear and are handed to HediyeCoinUI, which gets every piece it needs to play the opening.
CanvasBackStackBase& BuildHediyeCoinCanvas(Scene& scene) {
    EkranKabugu kabuk = ScreenCanvas(scene, "HediyeCoinCanvas", 34);
    auto& ekran = kabuk.canvas->AddComponent<HediyeCoinManager>();
    // On the dimmed field, not on a panel: light in both modes.
    Localized(*kabuk.icerik, "baslik", AnchoredAt({0.5f, 0.78f}, {900, 120}), "HEDIYE_DOKUN", 72,
              ArayuzRenk::kCream);
    Node& hediye = CreateUiNode(*kabuk.icerik, "hediye", AnchoredAt({0.5f, 0.5f}, {560, 560}));
    // Sits on the node above the ring and the disc, so one group governs the whole gift.
    auto& group = hediye.AddComponent<CanvasGroup>();
    auto& ui = hediye.AddComponent<HediyeCoinUI>();
    ui.hediyeCoinManager = &ekran;
    ui.canvasGroup = &group;
    // Created before the disc and so drawn behind it. At 560 against 460 units it reaches 50 units
    // past the disc on every side.
    ui.dropHalkaImage = &CreateImage(hediye, "halka", AnchoredAt({0.5f, 0.5f}, {560, 560}),
                                     kWarm.WithAlpha(0), UiAtlas::Get("button_round"));
    ui.dropHalkaImage->SetRaycastTarget(false);
    Image& daire = CreateImage(hediye, "daire", AnchoredAt({0.5f, 0.5f}, {460, 460}), kWarm,
                               UiAtlas::Get("button_round"));
    ui.hediyeDaireClickImage = &daire;
    Icon(daire.node(), "icon_gift", AnchoredAt({0.5f, 0.5f}, {280, 280}), kRose);
    ui.crackImage =
        &Icon(daire.node(), "gift_crack", AnchoredAt({0.5f, 0.5f}, {400, 400}), kNavy.WithAlpha(0));
    ui.hediyeDaireFlashImage =
        &CreateImage(daire.node(), "flash", Stretched(), Color::White().WithAlpha(0),
                     UiAtlas::Get("button_round"));
    // The flash covers the whole disc even while clear, so it must let touches through or the gift
    // could not be tapped.
    ui.hediyeDaireFlashImage->SetRaycastTarget(false);
    daire.node().AddComponent<ButonKod>().onClick.AddListener([&ui] { ui.HediyeCoinClick(); });
    // Attached to the screen's content and not to the gift node, so the gift's canvas group has no
    // hold on it. It stays clear until an amount is to be shown.
    ekran.coinStarHediyeMiktarText =
        &CreateLabel(*kabuk.icerik, "miktar", AnchoredAt({0.5f, 0.24f}, {600, 110}), "", 80, kWarm);
    ekran.coinStarHediyeMiktarText->SetAlpha(0);
    HideScreen(*kabuk.canvas);
    return ekran;
}

}  // namespace

// Stores the builders without running them. The names given here match the canvas names the
// builders use.
void RegisterRewardScreens(App& app) {
    EkranSablonlari& t = EkranSablonlari::Of(app);
    t.Register("DailyMissionCanvas", BuildDailyMissionCanvas);
    t.Register("ChestCanvas", BuildChestCanvas);
    t.Register("HediyeCoinCanvas", BuildHediyeCoinCanvas);
}

// Adds the gift's logic and its countdown to the button's own node, which is why the listeners may
// hold plain references to them. Calling it twice on one button would add everything twice.
void WireGiftButton(ButonKod& button) {
    Node& n = button.node();
    auto& kod = n.AddComponent<HediyeCoinButonKod>();
    // Without a child of this name the icon is simply not assigned, and the rest is wired all the
    // same.
    if (Node* icon = n.Find("icon_gift")) kod.giftCoinIcon = icon->GetComponent<Image>();
    // The time left sits over the button while the gift waits.
    Image& pill = Sliced(n, "sayac", AnchoredAt({0.5f, 0}, {170, 56}, {0, -4}),
                         kNavy.WithAlpha(0.85f), "button_pill");
    pill.SetRaycastTarget(false);
    Label& text = CreateLabel(pill.node(), "sure", Stretched({8, 2, 8, 0}), "", 34, kWarm);
    text.SetOverflow(TextOverflow::ShrinkToFit);
    auto& countdown = n.AddComponent<Kivra::Countdown::CountDownComponent>();
    auto* registry = Asset<Kivra::Countdown::CountDownManagerSO>();
    // Null when the countdown asset is missing; the component is still added and wired.
    countdown.countDownSOType = registry ? registry->Find(kHediyeCountdownId) : nullptr;
    countdown.Txt_countdownSayac = &text;
    countdown.countdownSayacPanel = &pill.node();
    // The two events are opposites: a running countdown stops the icon's pulse, and a finished one
    // starts it.
    countdown.countDownStartEvent.AddListener([&kod] { kod.GiftCoinIconTweenKill(); });
    countdown.countDownCompletedEvent.AddListener([&kod] { kod.GiftCoinIconTweenStart(); });
    kod.countDownSayac = &countdown;
    button.onClick.AddListener([&kod] { kod.HediyeCoinButonKontrol(); });
}

}  // namespace yorunge
