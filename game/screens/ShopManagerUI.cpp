/*
 * Runs the shop screen and draws its cells. Opening sizes the character grid, starts its list
 * through ShopManager and shows the character tab; the theme list is built on the first visit to
 * its tab. Cells turn their item's state into a locked, bought or selected look, and pass a tap to
 * KData or TData once TiklamaAl accepts it. Content heights are computed for the full item count,
 * because cells appear one a frame. Closing brings the main panel back and leaves hiding the tabs
 * and dropping the screen to a follow-up action.
 */
#include "game/screens/ShopManagerUI.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/UIManager.h"
#include "game/screens/UiAtlas.h"
#include "game/shop/DarkModeElements.h"
#include "game/state/GameManager.h"

using namespace engine;

// --- cells -----------------------------------------------------------------------------------

void ItemKodBase::ItemAcKapatKontrol() {
    // ItemAcik runs before the selection step in both unlocked cases: a theme cell's ItemAcik
    // shows the selection panel, whose icon and text the next call then sets, while a character
    // cell's next call shows or hides its panel.
    switch (Durum()) {
        case SO_ItemDurum::kilitli:
            ItemKilitli();
            break;
        case SO_ItemDurum::satinAlindi:
            ItemAcik();
            ItemSecimiKaldir();
            break;
        case SO_ItemDurum::secildi:
            ItemAcik();
            ItemSecildi();
            break;
    }
}

void karakterItemKod::ItemDataAtamaYap(CharacterSO& item, int no) {
    kData = &item;
    itemNo_ = no;
    if (priceTextTMP) priceTextTMP->SetNumber(item.Price);
    ItemAcKapatKontrol();
}

void karakterItemKod::karakterSec() {
    ShopManager* shop = shopManager.Get();
    // TiklamaAl is asked last because asking uses up the frame's tap; a shop without its data must
    // not spend it.
    if (!shop || !shop->KData || !shop->shopManagerUI || !shop->shopManagerUI->TiklamaAl()) return;
    shop->KData->KarakterSecKontrol(*this);
}

void karakterItemKod::ItemKilitli() {
    if (itemSecildiPanel) itemSecildiPanel->SetActive(false);
    if (karakterSprite) karakterSprite->node().SetActive(false);
    if (satinAlPanel) satinAlPanel->SetActive(true);
}

void karakterItemKod::ItemAcik() {
    if (karakterSprite) {
        // The picture is fetched when the cell is first shown unlocked and then kept; a cell that
        // stays locked doesn't ask IconOf.
        if (!iconAtandi) {
            ShopManager* shop = shopManager.Get();
            if (shop && shop->KData) karakterSprite->SetSprite(shop->KData->IconOf(itemNo_));
            iconAtandi = true;
        }
        // A character whose picture is missing shows an empty cell rather than a white block.
        karakterSprite->node().SetActive(static_cast<bool>(karakterSprite->sprite()));
    }
    if (satinAlPanel) satinAlPanel->SetActive(false);
}

void karakterItemKod::ItemSecildi() {
    if (!itemSecildiPanel) return;
    // Zero scale is set before the panel is shown, so it grows from nothing and the tween made
    // below starts from zero.
    itemSecildiPanel->SetLocalScale({0, 0, 1});
    itemSecildiPanel->SetActive(true);
    // The tween isn't killed at its end, so it is still active at the next selection and is
    // replayed instead of made again.
    if (secimTween_.IsActive()) {
        secimTween_.Restart();
        return;
    }
    if (RectTransform* rt = RectOf(*itemSecildiPanel)) {
        secimTween_ = ScaleTo(*rt, {1, 1}, 0.1f, true).SetAutoKill(false).SetRecyclable(true);
    }
}

void karakterItemKod::ItemSecimiKaldir() {
    if (itemSecildiPanel) itemSecildiPanel->SetActive(false);
}

void TemaItemKod::ItemDataAtamaYap(ThemeSO& item, int no) {
    tDataItem = &item;
    itemNo_ = no;
    if (temaKapakResmi) {
        if (item.IconSprite) {
            temaKapakResmi->SetSprite(item.IconSprite);
            temaKapakResmi->SetColor(Color::White());
        } else {
            // No cover in hand: the theme's own sky colour stands for it.
            temaKapakResmi->SetColor(item.gradyanBgColor);
        }
    }
    if (priceTextTMP) priceTextTMP->SetNumber(item.Price);
    if (temaNameText) {
        // The name in the player's language ("TEMA_<id>" of the string table); the data's own
        // name where the table has none.
        const std::string key = "TEMA_" + std::to_string(item.ID());
        const Localization* texts = Localization::Current();
        auto* binder = temaNameText->node().GetComponent<LocalizedTextBinder>();
        if (binder && texts && texts->HasText("StringLangTable", key)) {
            binder->SetEnabled(true);
            binder->SetEntry("StringLangTable", key);
        } else {
            // Left enabled, the binder could write its table entry over the plain name.
            if (binder) binder->SetEnabled(false);
            temaNameText->SetText(item.temaName);
        }
        const float a = temaNameText->color().a;
        temaNameText->SetColor(
            item.temaTextDarkLightModeCOLOR.GetTemaTextLightModeCOLOR().WithAlpha(a));
    }
    ItemAcKapatKontrol();
}

void TemaItemKod::temaSec() {
    ShopManager* shop = shopManager.Get();
    if (!shop || !shop->TData || !shop->shopManagerUI || !shop->shopManagerUI->TiklamaAl()) return;
    shop->TData->TemaSecKontrol(*this);
}

void TemaItemKod::ItemKilitli() {
    if (itemSecildiPanel) itemSecildiPanel->SetActive(false);
    if (temaKapakResmi) temaKapakResmi->node().SetActive(true);
    if (satinAlPanel) satinAlPanel->SetActive(true);
}

void TemaItemKod::ItemAcik() {
    if (itemSecildiPanel) itemSecildiPanel->SetActive(true);
    if (temaKapakResmi) temaKapakResmi->node().SetActive(true);
    if (satinAlPanel) satinAlPanel->SetActive(false);
}

void TemaItemKod::ItemSecildi() {
    if (itemSecildiIcon) itemSecildiIcon->SetColor(Color{0.45f, 0.63f, 0.38f, 1});
    if (itemTemaLocalizeKod) itemTemaLocalizeKod->SetEntry("StringLangTable", secildiStrKey);
}

void TemaItemKod::ItemSecimiKaldir() {
    if (itemSecildiIcon) itemSecildiIcon->SetColor(Color{0.4f, 0.7f, 0.6f, 1});
    if (itemTemaLocalizeKod) itemTemaLocalizeKod->SetEntry("StringLangTable", kullanStrKey);
}

// --- screen ----------------------------------------------------------------------------------

float ShopManagerUI::KarakterCellSize(float width, float spacing, float leftPadding) {
    // Takes off two gaps and both side paddings, splits the rest over the row and leaves 5 to
    // spare per cell. With, say, 3 cells a row, width 1000, spacing 20 and padding 20: (1000 - 80)
    // / 3 - 5 = 301.67, floored to 301, then clamped to the allowed range.
    const float cell =
        std::floor((width - (2 * spacing + 2 * leftPadding)) / kLayoutSatirBasiCellSayisi - 5);
    return std::clamp(cell, kLayoutMinSize, kLayoutMaxSize);
}

void ShopManagerUI::Awake() {
    CanvasBackStackBaseWithFadeEffect::Awake();
    // Cells and the list routines find the screen through this link; while it is null, taps on
    // cells are ignored.
    if (shopManager) shopManager->shopManagerUI = this;
}

void ShopManagerUI::karakterlerGridLayoutAyarla() {
    GridLayout* grid = karakterlerGridLayout;
    if (!grid) return;
    // Forces a layout pass so the parent width read next is current.
    if (UiSystem* ui = UiSystem::Current()) ui->Layout();
    RectTransform* parent = grid->node().parent() ? RectOf(*grid->node().parent()) : nullptr;
    const float width = parent ? parent->size().x : 0;
    // The cell size is worked out in units of kLayoutBirimi and scaled back by the same factor
    // below.
    const float cell = KarakterCellSize(width / kLayoutBirimi, grid->spacing().x / kLayoutBirimi,
                                        grid->padding().left / kLayoutBirimi);
    yeniCellSize = cell;
    const float side = cell * kLayoutBirimi;
    grid->SetCellSize({side, side});
    // The content is as tall as every row will be, so the grid scrolls to its end while it
    // still grows.
    const int count = KData ? KData->ItemCount() : 0;
    // Rounds up, so a part-filled row counts: at 3 a row, 7 items give (7 + 2) / 3 = 3 rows.
    const int rows = (count + kLayoutSatirBasiCellSayisi - 1) / kLayoutSatirBasiCellSayisi;
    if (RectTransform* content = RectOf(grid->node())) {
        // There is one gap fewer than rows; the max keeps an empty list from counting a negative
        // gap.
        const float height = static_cast<float>(rows) * side +
                             static_cast<float>(std::max(rows - 1, 0)) * grid->spacing().y +
                             grid->padding().top + grid->padding().bottom;
        content->SetSizeDelta({content->sizeDelta().x, height});
    }
}

// Fits the theme cell to the list's width before the first cell is made. An 800 by 400 cell in a
// list 1000 wide becomes 1000 by 500; if the first cover is 1000 by 400, flatter than the cell,
// the height drops to 400, while a taller cover leaves it at 500.
void ShopManagerUI::TemaListesiHazirla() {
    RectTransform* list = temaScrollRect ? RectOf(temaScrollRect->node()) : nullptr;
    if (UiSystem* ui = UiSystem::Current()) ui->Layout();
    const float width = list ? list->size().x : temaCellSize.x;
    Vec2 size = temaCellSize;
    if (width > 0) {
        const float ratio = size.y / size.x;
        size.x = width;
        size.y = width * ratio;
        if (TData && TData->ItemCount() > 0) {
            const Sprite& cover = TData->TData.front().IconSprite;
            if (cover && cover.size.x > 0 && cover.size.y / cover.size.x < ratio)
                size.y = width * cover.size.y / cover.size.x;
        }
    }
    temaCellSize = size;
    Node* content = shopManager ? shopManager->temaScroll : nullptr;
    auto* layout = content ? content->GetComponent<VerticalLayout>() : nullptr;
    if (!content || !layout) return;
    const int count = TData ? TData->ItemCount() : 0;
    const float height = static_cast<float>(count) * size.y +
                         static_cast<float>(std::max(count - 1, 0)) * layout->spacing() +
                         layout->padding().top + layout->padding().bottom;
    if (RectTransform* rt = RectOf(*content)) rt->SetSizeDelta({rt->sizeDelta().x, height});
}

void ShopManagerUI::TemaShopAutoScroll() {
    if (!temaScrollRect || !TData) return;
    const int count = TData->ItemCount();
    // Also keeps count - 1 from being 0 in the division below.
    if (count <= 1) {
        temaScrollRect->SetNormalizedPosition(1);
        return;
    }
    if (UiSystem* ui = UiSystem::Current()) ui->Layout();
    // Gives 1 for the first theme and 0 for the last: with 5 themes and index 1 selected, 1 - 1/4
    // = 0.75. The clamp catches an index outside the list.
    const float p =
        1.0f - static_cast<float>(TData->SecilenItemNo()) / static_cast<float>(count - 1);
    temaScrollRect->SetNormalizedPosition(std::clamp(p, 0.0f, 1.0f));
}

void ShopManagerUI::KarakterShopOlustur() {
    if (shopManager) shopManager->KarakterListesiOlustur();
}

void ShopManagerUI::TemaShopOlustur() {
    if (!shopManager) return;
    // On the first visit the building routine scrolls by itself once the content is sized, so the
    // scroll here serves later visits.
    if (shopManager->_temaShopOlusturuldu)
        TemaShopAutoScroll();
    else
        shopManager->TemaListesiOlustur();
}

bool ShopManagerUI::karakterTabAcik() const {
    return KShopCanvas && KShopCanvas->activeSelf();
}

bool ShopManagerUI::temaTabAcik() const {
    return TShopCanvas && TShopCanvas->activeSelf();
}

void ShopManagerUI::karakterShopAc() {
    if (!karakterTabAcik() || temaTabAcik()) {
        if (KShopCanvas) KShopCanvas->SetActive(true);
        if (TShopCanvas) TShopCanvas->SetActive(false);
    }
    // Runs even when no tab changed, so an opening that finds the character tab already active
    // still draws the tab looks.
    TabGorunumu();
}

void ShopManagerUI::temaShopAc() {
    if (temaTabAcik()) return;
    // Shown first, so the list is laid out at its real width when it is sized.
    if (TShopCanvas) TShopCanvas->SetActive(true);
    if (KShopCanvas) KShopCanvas->SetActive(false);
    TemaShopOlustur();
    TabGorunumu();
}

void ShopManagerUI::TabGorunumu() {
    const bool karakter = karakterTabAcik();
    // The open tab is gold in both modes; the other one is a quiet surface of the mode, so the
    // mode's own binding draws it while it is not lit.
    auto look = [](ButonKod* tab, bool lit) {
        if (!tab) return;
        if (auto* img = tab->node().GetComponent<Image>()) {
            auto* mode = img->node().GetComponent<UIDarkModeItem>();
            if (mode) mode->SetEnabled(!lit);
            if (lit)
                img->SetColor(ArayuzRenk::kWarm);
            else if (mode)
                mode->RefreshDarkMode();
            else
                img->SetColor(ArayuzRenk::kRow);
        }
        if (Node* n = tab->node().Find("yazi"))
            if (auto* label = n->GetComponent<Label>())
                DarkMode::Vurgula(*label, lit ? std::optional(ArayuzRenk::kNavy) : std::nullopt);
    };
    look(karakterTab, karakter);
    look(temaTab, !karakter);
    // The icon follows what ShopTABkapatAndroidBackButon does: close from the character tab, go
    // back to it from the theme tab.
    if (kapatIkonu) kapatIkonu->SetSprite(UiAtlas::Get(karakter ? "icon_close" : "icon_back"));
}

void ShopManagerUI::ShopTABkapatAndroidBackButon() {
    if (temaTabAcik())
        karakterShopAc();
    else
        CanvasAC_KAPAT(false);
}

bool ShopManagerUI::TiklamaAl() {
    if (!acik() || isBackButonTweenBekle()) return false;
    const std::uint64_t frame = App::Current().time().frameCount;
    // One tap a frame for the whole shop: when two cells are tapped in the same frame, the second
    // gets false and its purchase or selection isn't started.
    if (frame == sonTiklamaKaresi_) return false;
    sonTiklamaKaresi_ = frame;
    return true;
}

void ShopManagerUI::Update() {
    GameManager* gm = GameManager::instance();
    if (!coinText || !gm) return;
    const int altin = gm->gData.Altin();
    if (altin == gosterilenCoin_) return;
    gosterilenCoin_ = altin;
    coinText->SetNumber(altin);
}

void ShopManagerUI::CanvasAC() {
    CanvasBackStackBaseWithFadeEffect::CanvasAC();
    // The base opens the screen first, so the grid is measured with the screen open; the cell size
    // is then set before the first cells are added.
    karakterlerGridLayoutAyarla();
    KarakterShopOlustur();
    if (UIManager* ui = UIManager::instance()) ui->AnaPanelCanvasAcKapat(false);
    karakterShopAc();
}

void ShopManagerUI::CanvasKAPAT() {
    CanvasBackStackBaseWithFadeEffect::CanvasKAPAT();
    if (UIManager* ui = UIManager::instance()) ui->AnaPanelCanvasAcKapat(true);
    // Set on the first close and kept for later ones; an action that is already there is left in
    // place. The lambda looks AdressableKontrol up when it runs, as it may be gone by then.
    if (!canvasKapatTweenSonrasiAction)
        canvasKapatTweenSonrasiAction = [this] {
            if (KShopCanvas) KShopCanvas->SetActive(false);
            if (TShopCanvas) TShopCanvas->SetActive(false);
            if (AdressableKontrol* a = AdressableKontrol::erisim()) a->ShopCanvasREF_Sil();
        };
}

void ShopManagerUI::OnDisable() {
    CanvasBackStackBaseWithFadeEffect::OnDisable();
    // Asks for removal only if AdressableKontrol still holds this very screen, and not when the
    // node is already being destroyed, as there is nothing left to request then.
    if (AdressableKontrol* a = AdressableKontrol::erisim();
        a && a->shopManagerUI.Get() == this && !node().destroyPending())
        a->ShopCanvasREF_Sil();
}
