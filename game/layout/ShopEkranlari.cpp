// The shop: a panel under the balance and the tabs, the character grid and the theme list in
// clipped scroll views, and the cells' looks for locked, bought and selected items.
#include "game/layout/ShopEkranlari.h"

#include <string>

#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/GlobalUIManager.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/EkranParcalari.h"
#include "game/screens/OnayEkrani.h"
#include "game/screens/PowerShop.h"
#include "game/screens/ShopManagerUI.h"
#include "game/screens/UiAtlas.h"
#include "game/shop/DarkModeElements.h"
#include "game/state/GameManager.h"

using namespace engine;
using namespace EkranParcalari;

namespace yorunge {
namespace {

// Builds the shop's canvas and connects the shop's data to whichever shop is open. The canvas
// carries two components: ShopManagerUI handles tabs and views, ShopManager fills the lists, and
// both get the same catalogues. Cells are not built with the screen; ShopManager receives a
// function per list that makes one cell under the given parent. In the other direction, the
// catalogues reach the screen through a set of callbacks that look up the open shop at each call,
// so they hold no pointer to a screen that may have been released.
constexpr float kGridBosluk = 24;
constexpr float kListeBosluk = 30;

// Null when the app has no registry, so the catalogues taken from it can be null as well.
template <class T>
T* Asset() {
    auto* assets = App::Current().GetSystem<DataAssetRegistry>();
    return assets ? assets->Get<T>() : nullptr;
}

// Finds the shop anew on every call. The result is null when there is no screen control, when its
// handle is empty or when the screen is of another type, so callers must test it.
ShopManagerUI* AcikShop() {
    AdressableKontrol* a = AdressableKontrol::erisim();
    return a ? dynamic_cast<ShopManagerUI*>(a->shopManagerUI.Get()) : nullptr;
}

/// A price: the coin and the number, on a dark pill.
Label& Fiyat(Node& parent, const char* name, const RectDef& def) {
    // Everything inside scales with the pill's height h = sizeDelta.y, so `def` must give a real
    // height and not a vertical stretch. At 72 the coin is 50.4 units and the text size 39; at 104
    // they are 72.8 and 57. The label returned is a direct child of the pill, which the theme cell
    // relies on.
    Image& pill = Sliced(parent, name, def, kNavy.WithAlpha(0.78f), "button_pill");
    pill.SetRaycastTarget(false);
    const float h = def.sizeDelta.y;
    Icon(pill.node(), "coin", AnchoredAt({0, 0.5f}, {h * 0.7f, h * 0.7f}, {h * 0.5f, 0}),
         Color::White());
    Label& text = CreateLabel(pill.node(), "fiyat", Stretched({h * 1.05f, 4, h * 0.3f, 0}), "",
                              static_cast<int>(h * 0.55f), kWarm);
    text.SetOverflow(TextOverflow::ShrinkToFit);
    return text;
}

/// A clipped vertical scroll view filling `parent`, and its content.
struct Liste {
    ScrollView* scroll = nullptr;
    Node* icerik = nullptr;
};
// The mask and the scroll view sit on the same node, and the content moves beneath them. The
// content comes back empty and without a layout; the caller adds a grid or a vertical list.
Liste ScrollListe(Node& parent) {
    Image& viewport = Sliced(parent, "gorunum", Stretched(), kRow.WithAlpha(0.35f), "panel");
    viewport.node().AddComponent<RectMask>();
    auto& scroll = viewport.node().AddComponent<ScrollView>();
    Node& content = CreateUiNode(viewport.node(), "icerik");
    scroll.SetContent(*RectOf(content));
    return {.scroll = &scroll, .icerik = &content};
}

// Layers are drawn in the order they are created: selection frame, ground, picture, then the
// locked state on top. The cell only collects the parts; which of them show is decided through the
// pointers given to karakterItemKod.
karakterItemKod& KarakterHucresi(Node& parent) {
    // The count is read before the cell is added, so the first one is named "karakter0".
    const std::string name = "karakter" + std::to_string(parent.childCount());
    Node& cell = CreateUiNode(parent, name);
    auto& kod = cell.AddComponent<karakterItemKod>();
    Image& cerceve = Sliced(cell, "secildi", Stretched(), kWarm, "panel");
    cerceve.SetRaycastTarget(false);
    kod.itemSecildiPanel = &cerceve.node();
    // Inset by 12 over a frame that fills the cell, so the selected frame shows as a border 12
    // units wide.
    Sliced(cell, "zemin", Stretched(Sides::All(12)), kRow, "panel");
    Image& resim = CreateImage(cell, "resim", Stretched(Sides::All(34)), Color::White(), {});
    resim.SetPreserveAspect(true);
    resim.SetRaycastTarget(false);
    kod.karakterSprite = &resim;
    // Holds the shade, the star and the price together, so switching this one node off removes the
    // whole locked look.
    Node& kilit = CreateUiNode(cell, "satinAl", Stretched());
    Image& golge = CreateImage(kilit, "golge", AnchoredAt({0.5f, 0.5f}, {120, 120}, {0, 34}),
                               kInk.WithAlpha(0.14f), UiAtlas::Get("button_round"));
    golge.SetRaycastTarget(false);
    GoldIcon(kilit, "star_small", AnchoredAt({0.5f, 0.5f}, {64, 64}, {0, 34}));
    // Wide enough for a four-digit price beside the coin.
    kod.priceTextTMP = &Fiyat(kilit, "fiyatPanel", AnchoredAt({0.5f, 0}, {224, 72}, {0, 30}));
    kod.satinAlPanel = &kilit;
    // The button is on the cell's root, so the cell acts as one target. Picture, frame and shade
    // let touches pass.
    auto& buton = cell.AddComponent<ButonKod>();
    buton.onClick.AddListener([&kod] { kod.karakterSec(); });
    kod.buton = &buton;
    return kod;
}

// The cover fills the cell, with the name at the top left. The bottom right corner holds either
// the price or the use button. `height` comes from the caller because the screen decides the size
// of theme cells.
TemaItemKod& TemaHucresi(Node& parent, float height) {
    const std::string name = "tema" + std::to_string(parent.childCount());
    Node& cell = CreateUiNode(parent, name, {.sizeDelta = {0, height}});
    auto& kod = cell.AddComponent<TemaItemKod>();
    Image& kapak = Sliced(cell, "kapak", Stretched(), Color::White(), "panel");
    kod.temaKapakResmi = &kapak;
    Label& ad =
        CreateLabel(cell, "ad", AnchoredAt({0, 1}, {620, 96}, {40, -26}), "", 64, Color::White());
    ad.SetHorizontalAlign(HorizontalAlign::Left);
    ad.SetOverflow(TextOverflow::ShrinkToFit);
    // The covers are bright pictures: a dark edge keeps the white name readable on all of them.
    ad.SetOutline(Color::Hex(0x24122E), 4);
    auto& adCevirisi = ad.node().AddComponent<LocalizedTextBinder>();
    adCevirisi.setText = [&ad](const std::string& s) { ad.SetText(s); };
    adCevirisi.SetEnabled(false);  // the cell names its theme's entry when it gets its theme
    kod.temaNameText = &ad;
    kod.priceTextTMP = &Fiyat(cell, "satinAl", AnchoredAt({1, 0}, {300, 104}, {-32, 30}));
    // The label's parent is the pill, so hiding this node takes the coin away along with the
    // number.
    kod.satinAlPanel = kod.priceTextTMP->node().parent();
    // Placed in the same corner and with the same offset as the price, since a theme is either for
    // sale or ready to use. Both are created here, and the cell's component chooses between them.
    Node& kullan = CreateUiNode(cell, "kullan", AnchoredAt({1, 0}, {330, 104}, {-32, 30}));
    Image& pill = Sliced(kullan, "dugme", Stretched(), Color::White(), "button_pill");
    pill.SetRaycastTarget(false);
    kod.itemSecildiIcon = &pill;
    Label& yazi =
        Localized(kullan, "yazi", Stretched({24, 6, 24, 0}), TemaItemKod::kullanStrKey, 50, kNavy);
    // Kept so that the cell can later point the same label to another text; it starts with the one
    // for using a theme.
    kod.itemTemaLocalizeKod = yazi.node().GetComponent<LocalizedTextBinder>();
    kod.itemSecildiPanel = &kullan;
    auto& buton = cell.AddComponent<ButonKod>();
    buton.onClick.AddListener([&kod] { kod.temaSec(); });
    kod.buton = &buton;
    return kod;
}

// `x` is measured from the panel's middle. The two tabs stand at -228 and 228, 456 apart, which
// leaves 16 units between pills 440 wide.
ButonKod& Sekme(Node& parent, const char* name, float x, const char* key) {
    return PillButton(parent, name, AnchoredAt({0.5f, 1}, {440, 124}, {x, -170}), kRow, key,
                      nullptr, kInk);
}

// Assembles the screen from top to bottom, then hides it and returns the UI component. Listeners
// hold references to components on the canvas, so they must not be handed to anything that
// outlives the screen.
CanvasBackStackBase& BuildShopCanvas(Scene& scene) {
    EkranKabugu kabuk = ScreenCanvas(scene, "ShopCanvas", 30);
    Node& panel =
        Sliced(*kabuk.icerik, "panel", Stretched({36, 44, 36, 36}), kPanel, "panel").node();
    auto& ui = kabuk.canvas->AddComponent<ShopManagerUI>();
    auto& shop = kabuk.canvas->AddComponent<ShopManager>();
    ui.shopManager = &shop;
    // Both components get the same pointer, so the views and the list filling work on one
    // catalogue.
    ui.KData = shop.KData = Asset<KarakterData>();
    ui.TData = shop.TData = Asset<TemaData>();
    // The covers live only as long as the screen: loaded when the theme list is first built,
    // released with the screen.
    if (TemaData* tema = shop.TData) {
        shop.kapaklariYukle = [tema] { return tema->TemaKapaklarAdressableYukle(); };
        shop.kapaklariBirak = [tema] { tema->TemaKapaklarAdressableKaldir(); };
    }

    // Header: the balance at the left, the title, the back button at the right.
    Image& coinPill = Sliced(panel, "coinSayaci", AnchoredAt({0, 1}, {256, 92}, {32, -40}),
                             kNavy.WithAlpha(0.85f), "button_pill");
    coinPill.SetRaycastTarget(false);
    Icon(coinPill.node(), "coin", AnchoredAt({0, 0.5f}, {64, 64}, {18, 0}), Color::White());
    Label& coin =
        CreateLabel(coinPill.node(), "miktar", Stretched({90, 6, 20, 0}), "0", 44, Color::White());
    coin.SetOverflow(TextOverflow::ShrinkToFit);
    ui.coinText = &coin;
    Localized(panel, "baslik", AnchoredAt({0.5f, 1}, {420, 100}, {0, -36}), "MAGAZA", 72, kInk);
    ButonKod& geri = RoundButton(panel, "Kapat", AnchoredAt({1, 1}, {120, 120}, {-30, -26}),
                                 "icon_close", kRose);
    geri.onClick.AddListener([&ui] { ui.ShopTABkapatAndroidBackButon(); });
    // The icon is looked up by the name it was given on creation; if it isn't found, the pointer
    // stays as it was.
    if (Node* ikon = geri.node().Find("icon_close")) ui.kapatIkonu = ikon->GetComponent<Image>();

    ButonKod& kSekme = Sekme(panel, "KarakterSekmesi", -228, "KARAKTERLER");
    kSekme.onClick.AddListener([&ui] { ui.karakterShopAc(); });
    ButonKod& tSekme = Sekme(panel, "TemaSekmesi", 228, "TEMALAR");
    tSekme.onClick.AddListener([&ui] { ui.temaShopAc(); });
    ui.karakterTab = &kSekme;
    ui.temaTab = &tSekme;
    DarkMode::Olay(panel, [&ui] { ui.TabGorunumu(); });

    // Leaves room for the fixed parts: 330 above clears the tabs, which end at 170 + 124 = 294,
    // and 200 below clears the power-ups pill, which ends at 48 + 120 = 168. Moving either of them
    // means changing these numbers too.
    const Sides tabAlani{30, 200, 30, 330};
    Node& kTab = CreateUiNode(panel, "KarakterTab", Stretched(tabAlani));
    Liste k = ScrollListe(kTab);
    auto& grid = k.icerik->AddComponent<GridLayout>();
    grid.SetColumns(ShopManagerUI::kLayoutSatirBasiCellSayisi);
    grid.SetSpacing({kGridBosluk, kGridBosluk});
    grid.SetPadding(Sides::All(kGridBosluk));
    grid.SetCentred(true);
    ui.KShopCanvas = &kTab;
    ui.karakterlerGridLayout = &grid;
    ui.karakterScrollRect = k.scroll;
    // The shop adds cells to the content node, not to the viewport, so that they scroll and are
    // arranged by the grid.
    shop.karakterScroll = k.icerik;
    shop.kPref = [](Node& parent) -> karakterItemKod& { return KarakterHucresi(parent); };

    Node& tTab = CreateUiNode(panel, "TemaTab", Stretched(tabAlani));
    Liste t = ScrollListe(tTab);
    auto& list = t.icerik->AddComponent<VerticalLayout>();
    list.SetSpacing(kListeBosluk);
    list.SetPadding(Sides::All(kListeBosluk));
    ui.TShopCanvas = &tTab;
    ui.temaScrollRect = shop.temaScrollRect = t.scroll;
    shop.temaScroll = t.icerik;
    // Reads the cell height at the time a cell is made, so a size changed before the list is built
    // still takes effect.
    shop.tPref = [&ui](Node& parent) -> TemaItemKod& {
        return TemaHucresi(parent, ui.temaCellSize.y);
    };
    // The screen starts on the characters; the two tabs fill the same area, so one has to be off.
    tTab.SetActive(false);

    // The power-ups, one more shelf of the shop.
    ButonKod& guc = PillButton(panel, "GuclerButton", AnchoredAt({0.5f, 0}, {520, 120}, {0, 48}),
                               kSky, "GUCLER", nullptr, kNavy);
    Icon(guc.node(), "star_small", AnchoredAt({0, 0.5f}, {76, 76}, {40, 4}), Color::White());
    // Looks up the screen control at the moment of the tap and does nothing if there is none.
    guc.onClick.AddListener([] {
        if (AdressableKontrol* a = AdressableKontrol::erisim())
            a->PowerShopCanvasREF_OlusturSil(true);
    });
    HideScreen(*kabuk.canvas);
    return ui;
}

}  // namespace

// Does nothing while no counter exists, so it can be called from any scene.
void CoinPopupAc() {
    if (GlobalUIManager* counter = GlobalUIManager::instance())
        counter->CoinPopupCanvasAcErisimBtn(true);
}

void RegisterShopScreens(App& app) {
    EkranSablonlari& t = EkranSablonlari::Of(app);
    t.Register("ShopCanvas", BuildShopCanvas);
    t.Register("PowerShopCanvas", BuildPowerShopCanvas);
    (void)app;
    // Taken by reference, so the functions assigned below stay in the shared set. Registering
    // again replaces them and does not add a second set.
    ShopBaglantilari& b = ShopManagerSOBase::baglantilar();
    b.shopKapat = [] {
        if (ShopManagerUI* ui = AcikShop()) ui->CanvasAC_KAPAT(false);
    };
    b.coinPopupAc = [] { CoinPopupAc(); };
    // Null when no shop is open or its manager is not set, so whoever asks for a cell has to be
    // ready for none.
    b.hucreBul = [](ShopItemType type, int no) -> IitemAcKapatKontrol* {
        ShopManagerUI* ui = AcikShop();
        return ui && ui->shopManager ? ui->shopManager->GETShopItemAcKapatIndex(type, no) : nullptr;
    };
    // Asks for a save as soon as something is bought, so the purchase does not wait for a later
    // save.
    b.satinAlindi = [] {
        if (GameManager* gm = GameManager::instance()) gm->SaveGameArkaPlanda();
    };
    // Puts the price into the question and passes `onay` on to the confirmation screen. If that
    // screen or the texts are missing, `onay` is dropped without being called, so a purchase that
    // waits for it does not go ahead.
    b.satinAlmaSor = [](int fiyat, std::function<void()> onay) {
        OnayEkrani* ekran = AcikOnayEkrani();
        const Localization* texts = Localization::Current();
        if (!ekran || !texts) return;
        ekran->Sor(texts->Text("StringLangTable", "SATIN_ALMA_SORU", {std::to_string(fiyat)}),
                   std::move(onay));
    };
}

}  // namespace yorunge
