/*
 * Builds the power-up screen and its cards. BuildPowerShopCanvas lays out the scrolling list,
 * copies the designer data into the screen and calls ListeyiOlustur, which makes one card per
 * entry through powerPref and gives it a pointer to its data. A card fills its labels and icon
 * from that data in Start, and its info button flips it to the text side and back. The data must
 * be in place before the list is built.
 */
#include "game/screens/PowerShop.h"

#include <limits>
#include <string>

#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/EkranParcalari.h"
#include "game/screens/UiAtlas.h"

using namespace engine;

void PowerDataListesi::LoadDesignerValues(const JsonFields& fields) {
    // Filled aside and moved in whole, so a second load replaces the list instead of adding to it.
    std::vector<PowerData> list;
    for (const JsonFields& p : fields.Items("powers", true))
        list.push_back({.powerID = p.Get<int>("powerID"),
                        .powerName = p.Get<std::string>("powerName"),
                        .sprite = p.Get<std::string>("sprite"),
                        .fiyat = p.Get<int>("fiyat", 0, std::numeric_limits<int>::max()),
                        .powerInfoText = p.Get<std::string>("powerInfoText")});
    powerItems = std::move(list);
}

namespace {
// With a binder on the label's node the key becomes its string-table entry; without one the key
// itself is shown as the text.
void SetKey(Label* label, const std::string& key) {
    if (!label) return;
    if (auto* b = label->node().GetComponent<LocalizedTextBinder>())
        b->SetEntry("StringLangTable", key);
    else
        label->SetText(key);
}
}  // namespace

void powerItemKod::Start() {
    // The data arrives after the card is made (ListeyiOlustur sets it on the card powerPref
    // returned), so the filling is done here and not in the template. A card without data keeps
    // the template's texts.
    if (!powerData) return;
    SetKey(powerNameText, powerData->powerName);
    if (powerIcon) powerIcon->SetSprite(UiAtlas::Get(powerData->sprite.c_str()));
    // Not sold yet: a price would promise a purchase that no tap makes.
    if (powerFiyatText) {
        powerFiyatText->SetNumber(powerData->fiyat);
        // The price label's parent is the pill, so hiding it takes the coin picture away too.
        if (Node* pill = powerFiyatText->node().parent()) pill->SetActive(false);
    }
    SetKey(powerInfoText, powerData->powerInfoText);
    powerItemNo = powerData->powerID;
}

void powerItemKod::powerCardFlip(bool onTaraf) {
    TweenManager* tweens = TweenManager::Current();
    Node* n = &node();
    if (!tweens) {
        // No tween system: the side changes at once, without the turn.
        if (powerInfoPanel) powerInfoPanel->SetActive(onTaraf);
        return;
    }
    // A tap during a turn ends the running flip first, so two sequences don't drive the same
    // angle. The new one starts from the angle the card has: tapped at 45 degrees, it goes on to
    // 90, changes side there and returns to 0.
    flip_.Kill();
    auto getY = [n] { return n->localEulerAngles().y; };
    auto setY = [n](float y) {
        Vec3 e = n->localEulerAngles();
        n->SetLocalEulerAngles({e.x, y, e.z});
    };
    flip_ = tweens->NewSequence();
    flip_.Append(tweens->To(getY, setY, 90.0f, 0.1f).SetLink(n->id()));
    // At 90 degrees the card is edge-on, so the change of side can't be seen. The callback holds
    // this, which is why OnDestroy kills the flip.
    flip_.AppendCallback([this, onTaraf] {
        if (powerInfoPanel) powerInfoPanel->SetActive(onTaraf);
    });
    flip_.Append(tweens->To(getY, setY, 0.0f, 0.1f).SetEase(Ease::Flash).SetLink(n->id()));
    // Unscaled time keeps the card turning while the game's time scale is 0.
    flip_.SetUpdate(UpdateGroup::Unscaled).SetLink(n->id());
}

void pKullanItemKod::Start() {
    // The node's name carries the item number; atoi gives 0 for a name that doesn't start with a
    // number.
    pItemNo = std::atoi(node().name().c_str());
    // A use button without a count label is treated as holding none. The test compares text, so
    // the label has to read exactly "0".
    const bool bos = !powerSayiText || powerSayiText->text() == "0";
    if (!bos) return;
    if (buton) buton->SetInteractable(false);
    if (image) image->SetColor(Color{0.7f, 0.7f, 0.7f, 1});
}

void powerShop::ListeyiOlustur() {
    if (!powerScroll || !powerPref) return;
    // The template's placeholder goes first.
    if (powerScroll->childCount() > 0) powerScroll->child(0).Destroy();
    pSayisi = static_cast<int>(powerItems.size());
    for (int i = 0; i < pSayisi; ++i) {
        powerItemKod& kart = powerPref(*powerScroll);
        kart.node().SetName(std::to_string(i));
        // Cards point into powerItems, so the vector must not grow, shrink or be assigned again
        // while they live.
        kart.powerData = &powerItems[static_cast<std::size_t>(i)];
        kart.shop = this;
        kartlar.push_back(&kart);
    }
}

namespace {

using namespace EkranParcalari;

powerItemKod& Kart(Node& parent) {
    Image& bg = Sliced(parent, "kart", {.sizeDelta = {0, 300}}, kRow, "panel");
    Node& n = bg.node();
    auto& kart = n.AddComponent<powerItemKod>();
    Image& rozet = CreateImage(n, "rozet", AnchoredAt({0, 0.5f}, {190, 190}, {36, 0}), kNavy,
                               UiAtlas::Get("button_round"));
    rozet.SetRaycastTarget(false);
    kart.powerIcon = &Icon(rozet.node(), "star_small", AnchoredAt({0.5f, 0.5f}, {120, 120}), kWarm);
    Label& ad = Localized(n, "ad", AnchoredAt({0, 1}, {370, 80}, {250, -40}), "GUCLER", 54, kInk);
    ad.SetHorizontalAlign(HorizontalAlign::Left);
    kart.powerNameText = &ad;
    Image& fiyat = Sliced(n, "fiyat", AnchoredAt({0, 0}, {200, 72}, {250, 40}),
                          kNavy.WithAlpha(0.78f), "button_pill");
    fiyat.SetRaycastTarget(false);
    Icon(fiyat.node(), "coin", AnchoredAt({0, 0.5f}, {50, 50}, {36, 0}), Color::White());
    kart.powerFiyatText =
        &CreateLabel(fiyat.node(), "miktar", Stretched({68, 4, 24, 0}), "", 40, kWarm);
    // The count held and its use button (nothing is ever held: it stays greyed).
    Image& kullan = Sliced(n, "0", AnchoredAt({1, 0}, {170, 100}, {-36, 40}), kSky, "button_pill");
    auto& use = kullan.node().AddComponent<pKullanItemKod>();
    use.image = &kullan;
    use.buton = &kullan.node().AddComponent<ButonKod>();
    use.powerSayiText =
        &CreateLabel(kullan.node(), "sayi", Stretched({20, 4, 20, 0}), "0", 48, kNavy);
    kart.alinanPowerSayisiText = use.powerSayiText;
    // The info button: a round "i".
    Image& bilgi = CreateImage(n, "bilgi", AnchoredAt({1, 1}, {100, 100}, {-36, -30}), kWarm,
                               UiAtlas::Get("button_round"));
    CreateLabel(bilgi.node(), "i", Stretched({0, 6, 0, 0}), "i", 64, kNavy);
    kart.powerInfoButton = &bilgi.node().AddComponent<ButonKod>();
    // The info side covers the front; a tap on it turns the card back.
    Image& info = Sliced(n, "bilgiPanel", Stretched(), kNavy, "panel");
    Label& text =
        Localized(info.node(), "yazi", Stretched({48, 30, 48, 30}), "GUCLER", 44, Color::White());
    text.SetWraps(true);
    kart.powerInfoText = &text;
    kart.powerInfoPanel = &info.node();
    info.node().AddComponent<ButonKod>().onClick.AddListener(
        [&kart] { kart.powerCardFlip(false); });
    info.node().SetActive(false);
    kart.powerInfoButton->onClick.AddListener([&kart] { kart.powerCardFlip(true); });
    return kart;
}

}  // namespace

CanvasBackStackBase& BuildPowerShopCanvas(Scene& scene) {
    EkranKabugu kabuk = ScreenCanvas(scene, "PowerShopCanvas", 36);
    Node& panel =
        Sliced(*kabuk.icerik, "panel", Stretched({36, 44, 36, 36}), kPanel, "panel").node();
    auto& ekran = kabuk.canvas->AddComponent<powerShop>();
    ekran.silAdimi = &AdressableKontrol::PowerShopCanvasREF_Sil;
    Localized(panel, "baslik", AnchoredAt({0.5f, 1}, {640, 100}, {0, -40}), "GUCLER", 72, kInk);
    ekran.kapatButton = &RoundButton(panel, "Kapat", AnchoredAt({1, 1}, {120, 120}, {-30, -26}),
                                     "icon_close", kRose);
    ekran.kapatButton->onClick.AddListener([&ekran] { ekran.CanvasAC_KAPAT(false); });
    Localized(panel, "not", AnchoredAt({0.5f, 1}, {860, 70}, {0, -150}), "GUCLER_YAKINDA", 40,
              kDim);
    Image& viewport =
        Sliced(panel, "gorunum", Stretched({30, 40, 30, 240}), kRow.WithAlpha(0.35f), "panel");
    viewport.node().AddComponent<RectMask>();
    auto& scroll = viewport.node().AddComponent<ScrollView>();
    Node& content = CreateUiNode(viewport.node(), "icerik");
    auto& list = content.AddComponent<VerticalLayout>();
    list.SetSpacing(30);
    list.SetPadding(Sides::All(30));
    list.SetFitsContentHeight(true);
    scroll.SetContent(*RectOf(content));
    // One row of card height; ListeyiOlustur removes the content's first child before it adds
    // cards.
    CreateUiNode(content, "yerTutucu", {.sizeDelta = {0, 300}});
    ekran.powerScroll = &content;
    ekran.powerPref = [](Node& parent) -> powerItemKod& { return Kart(parent); };
    // A copy, so the cards point at the screen's own list and not into the asset. With no registry
    // or no asset it stays empty and no card is made.
    if (auto* assets = App::Current().GetSystem<DataAssetRegistry>())
        if (auto* data = assets->Get<PowerDataListesi>()) ekran.powerItems = data->powerItems;
    ekran.ListeyiOlustur();
    HideScreen(*kabuk.canvas);
    return ekran;
}
