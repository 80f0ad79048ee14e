// The shop screen: a character tab (a grid of three per row) and a theme tab (wide cover
// cells in a vertical list), each cell showing its item locked with its price, bought, or in
// use; a tap on a cell goes to its catalogue's buy-and-select rule.
#pragma once

#include <functional>

#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "game/screens/ButonKod.h"
#include "game/screens/CanvasBackStackBase.h"
#include "game/screens/ShopManager.h"
#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"

class ShopManagerUI;

/// A cell: maps its item's state to its look. Taps reach the rule only while the shop is fully
/// open, and at most one a frame.
class ItemKodBase : public engine::Component, public IitemAcKapatKontrol {
  public:
    int itemNo() const override { return itemNo_; }
    /// Redraws from the item's state: locked; bought (open, not selected); selected.
    void ItemAcKapatKontrol() override;
    ButonKod* buton = nullptr;

  protected:
    virtual SO_ItemDurum Durum() const = 0;
    virtual void ItemKilitli() = 0;
    virtual void ItemAcik() = 0;
    virtual void ItemSecildi() = 0;
    virtual void ItemSecimiKaldir() = 0;
    int itemNo_ = 0;
};

/// One character of the grid.
class karakterItemKod : public ItemKodBase {
  public:
    /// Shared by every cell: the shop's cell builder (a handle, so a released shop is gone).
    static inline engine::Handle<ShopManager> shopManager;

    CharacterSO* kData = nullptr;
    engine::Image* karakterSprite = nullptr;
    engine::Label* priceTextTMP = nullptr;
    engine::Node* itemSecildiPanel = nullptr;
    engine::Node* satinAlPanel = nullptr;
    bool iconAtandi = false;

    /// Sets the cell's item and index, then fills it.
    void ItemDataAtamaYap(CharacterSO& item, int no);
    /// Bound to the cell's button.
    void karakterSec();

  protected:
    void OnDestroy() override { secimTween_.Kill(); }
    SO_ItemDurum Durum() const override { return kData ? kData->ItemDurum : SO_ItemDurum::kilitli; }
    void ItemKilitli() override;
    void ItemAcik() override;
    void ItemSecildi() override;
    void ItemSecimiKaldir() override;

  private:
    engine::Tween secimTween_;
};

/// One theme of the list.
class TemaItemKod : public ItemKodBase {
  public:
    static constexpr const char* kullanStrKey = "USE";
    static constexpr const char* secildiStrKey = "CHOISED";
    static inline engine::Handle<ShopManager> shopManager;

    ThemeSO* tDataItem = nullptr;
    engine::Image* temaKapakResmi = nullptr;
    engine::Node* itemSecildiPanel = nullptr;
    engine::Image* itemSecildiIcon = nullptr;
    engine::LocalizedTextBinder* itemTemaLocalizeKod = nullptr;
    engine::Node* satinAlPanel = nullptr;
    engine::Label* priceTextTMP = nullptr;
    engine::Label* temaNameText = nullptr;

    void ItemDataAtamaYap(ThemeSO& item, int no);
    void temaSec();

  protected:
    SO_ItemDurum Durum() const override {
        return tDataItem ? tDataItem->ItemDurum : SO_ItemDurum::kilitli;
    }
    void ItemKilitli() override;
    void ItemAcik() override;
    void ItemSecildi() override;
    void ItemSecimiKaldir() override;
};

/// The screen (a fading screen of the back-button stack, made on demand by the loader).
class ShopManagerUI : public CanvasBackStackBaseWithFadeEffect {
  public:
    static constexpr float kLayoutMinSize = 110;
    static constexpr float kLayoutMaxSize = 145;
    static constexpr int kLayoutSatirBasiCellSayisi = 3;
    /// Canvas units per grid layout unit: the grid's bounds are those of a 450-unit-wide phone
    /// layout, drawn on the 1080-wide canvas.
    static constexpr float kLayoutBirimi = 2.4f;

    /// The grid's cell side for a parent `width` (layout units): three cells a row between
    /// the spacing and the inner margins on both sides, kept within the bounds.
    static float KarakterCellSize(float width, float spacing, float leftPadding);

    engine::Node* KShopCanvas = nullptr;
    engine::Node* TShopCanvas = nullptr;
    ShopManager* shopManager = nullptr;
    engine::GridLayout* karakterlerGridLayout = nullptr;
    engine::ScrollView* karakterScrollRect = nullptr;
    engine::ScrollView* temaScrollRect = nullptr;
    KarakterData* KData = nullptr;
    TemaData* TData = nullptr;
    /// The tab buttons, lit while their tab shows.
    ButonKod* karakterTab = nullptr;
    ButonKod* temaTab = nullptr;
    /// The header's close button's icon: a cross on the Characters tab, where it closes the
    /// shop, and a back arrow on the Themes tab, where it goes back to the Characters tab.
    engine::Image* kapatIkonu = nullptr;
    /// The balance shown in the shop's header.
    engine::Label* coinText = nullptr;
    float yeniCellSize = kLayoutMinSize;
    /// The theme cell's size (canvas units): the list's width, and a height that a wider cover
    /// makes lower.
    engine::Vec2 temaCellSize{900, 420};

    void ShopSistemiAC_KAPAT(bool acilsinMi) { CanvasAC_KAPAT(acilsinMi); }
    void karakterShopAc();
    void temaShopAc();
    /// The shop's back button: from the theme tab back to the characters, else closes.
    void ShopTABkapatAndroidBackButon();
    void KarakterShopOlustur();
    void TemaShopOlustur();
    /// Scrolls the theme list to the selected theme (1 top, 0 bottom).
    void TemaShopAutoScroll();
    /// Sizes the theme cell from the first cover and the list's content for every theme.
    void TemaListesiHazirla();
    bool karakterTabAcik() const;
    bool temaTabAcik() const;

    /// A cell's tap is taken: the shop is open and not fading, and no tap was taken this frame.
    bool TiklamaAl();

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void CanvasAC() override;
    void CanvasKAPAT() override;

  public:
    /// Lights the open tab's button (again after a colour-mode flip).
    void TabGorunumu();

  private:
    void karakterlerGridLayoutAyarla();
    std::uint64_t sonTiklamaKaresi_ = ~std::uint64_t{0};
    int gosterilenCoin_ = -1;
};
