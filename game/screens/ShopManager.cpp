/*
 * Builds the shop's character and theme lists as routines that add one cell a frame, and looks
 * cells up by index. Cells are appended in data order, so a cell's child position is its item
 * index, which GETShopItemAcKapatIndex relies on. The cells reach their manager through static
 * handles that Awake sets.
 */
#include "game/screens/ShopManager.h"

#include "engine/app/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "game/screens/ShopManagerUI.h"

using namespace engine;

void ShopManager::Awake() {
    karakterItemKod::shopManager = this;
    TemaItemKod::shopManager = this;
}

void ShopManager::OnDestroy() {
    // Another shop may have woken since and taken the handles; its entries are left alone.
    if (karakterItemKod::shopManager.Get() == this) karakterItemKod::shopManager = {};
    if (TemaItemKod::shopManager.Get() == this) TemaItemKod::shopManager = {};
    // The covers go with the screen (a kept screen keeps them for its next opening).
    if (kapaklariBirak) kapaklariBirak();
}

IitemAcKapatKontrol* ShopManager::GETShopItemAcKapatIndex(ShopItemType itemType,
                                                          int indexNo) const {
    Node* list = nullptr;
    switch (itemType) {
        case ShopItemType::temaItem:
            list = temaScroll;
            break;
        case ShopItemType::karakterItem:
            list = karakterScroll;
            break;
        default:
            Log("HATAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA!!!!! ShopItemType");
            return nullptr;
    }
    // The list may still be growing: with 4 cells built, index 4 gives nullptr even if the data
    // has that item.
    if (!list || indexNo < 0 || static_cast<std::size_t>(indexNo) >= list->childCount())
        return nullptr;
    Node& cell = list->child(static_cast<std::size_t>(indexNo));
    if (itemType == ShopItemType::temaItem) return cell.GetComponent<TemaItemKod>();
    return cell.GetComponent<karakterItemKod>();
}

void ShopManager::KarakterListesiOlustur() {
    if (_karakterShopOlusturuldu) return;
    // Set before the routine starts, so a second call can't add the cells twice.
    _karakterShopOlusturuldu = true;
    StartRoutine(KarakterListesi());
}

void ShopManager::TemaListesiOlustur() {
    if (_temaShopOlusturuldu) return;
    _temaShopOlusturuldu = true;
    StartRoutine(TemaListesi());
}

bool ShopManager::karakterListesiBitti() const {
    return KData && karakterScroll &&
           karakterScroll->childCount() == static_cast<std::size_t>(KData->ItemCount());
}

bool ShopManager::temaListesiBitti() const {
    return TData && temaScroll &&
           temaScroll->childCount() == static_cast<std::size_t>(TData->ItemCount());
}

Routine ShopManager::KarakterListesi() {
    if (!KData || !karakterScroll || !kPref) co_return;
    for (int i = 0; i < KData->ItemCount(); ++i) {
        karakterItemKod& cell = kPref(*karakterScroll);
        cell.ItemDataAtamaYap(KData->kData[static_cast<std::size_t>(i)], i);
        co_await NextFrame();
    }
}

Routine ShopManager::TemaListesi() {
    if (!TData || !temaScroll || !tPref) co_return;
    // The covers come first because TemaListesiHazirla takes the cell height from the first cover,
    // and a cell picks its picture as it is made. Sizing the content for the whole list ahead of
    // the cells lets the scroll go to the selected theme before its cell exists.
    if (kapaklariYukle) co_await kapaklariYukle();
    if (shopManagerUI) shopManagerUI->TemaListesiHazirla();
    co_await NextFrame();
    if (shopManagerUI) shopManagerUI->TemaShopAutoScroll();
    for (int i = 0; i < TData->ItemCount(); ++i) {
        TemaItemKod& cell = tPref(*temaScroll);
        cell.ItemDataAtamaYap(TData->TData[static_cast<std::size_t>(i)], i);
        co_await NextFrame();
    }
}
