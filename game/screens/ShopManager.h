// The shop screen's two lists: builds the character grid and the theme list one cell a frame
// and finds a cell by its item's index.
#pragma once

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollView.h"
#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"

class karakterItemKod;
class TemaItemKod;
class ShopManagerUI;

/// Builds the two lists, one cell a frame, and finds a cell by its item's index.
class ShopManager : public engine::Component {
  public:
    bool _karakterShopOlusturuldu = false;
    bool _temaShopOlusturuldu = false;
    /// The cell templates: each makes one cell under the list's content.
    std::function<karakterItemKod&(engine::Node& parent)> kPref;
    std::function<TemaItemKod&(engine::Node& parent)> tPref;
    engine::Node* karakterScroll = nullptr;
    engine::Node* temaScroll = nullptr;
    engine::ScrollView* temaScrollRect = nullptr;
    KarakterData* KData = nullptr;
    TemaData* TData = nullptr;
    ShopManagerUI* shopManagerUI = nullptr;
    /// Loads the theme covers into the themes' IconSprite (awaited before the theme list is
    /// built) and releases them with the screen; empty: no covers.
    std::function<engine::Routine()> kapaklariYukle;
    std::function<void()> kapaklariBirak;

    engine::ScrollView* GetTemaScrollRect() const { return temaScrollRect; }
    /// The cell of item `indexNo` in the list of `itemType`, or nullptr while it is not built.
    IitemAcKapatKontrol* GETShopItemAcKapatIndex(ShopItemType itemType, int indexNo) const;
    /// Starts building the character list (once per screen).
    void KarakterListesiOlustur();
    /// Starts building the theme list (once per screen), the covers first.
    void TemaListesiOlustur();
    /// Every cell of both lists exists.
    bool karakterListesiBitti() const;
    bool temaListesiBitti() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine KarakterListesi();
    engine::Routine TemaListesi();
};
