// The model both shop catalogues share: the saved record of bought and selected ids, the item
// states rebuilt from it at load, and the one rule that buys and selects an item on a tap.
#pragma once

#include <functional>
#include <unordered_map>

#include "game/core/DataAssetBases.h"
#include "game/shop/ShopItem.h"
#include "game/state/SOManager.h"
#include "game/state/ShopManagerSOList.h"

/// What the tap rule reaches outside its catalogue, set by the layout for the current App. Each
/// may be empty (rule tests, a game without the shop screen).
struct ShopBaglantilari {
    /// Closes the shop screen (tapping the item in use leaves the shop).
    std::function<void()> shopKapat;
    /// Opens the coin popup (coins are short).
    std::function<void()> coinPopupAc;
    /// The shown cell of item `indexNo` in the list of `itemType`, or nullptr while it is not
    /// built yet.
    std::function<IitemAcKapatKontrol*(ShopItemType itemType, int indexNo)> hucreBul;
    /// A purchase happened: stores the record now, so coins and item stay together on disk.
    std::function<void()> satinAlindi;
    /// Asks the player once before a purchase of ShopManagerSOBase::kOnayliFiyat coins or more;
    /// `onay` runs if they agree. Empty: such purchases are made at once, as smaller ones are.
    std::function<void(int fiyat, std::function<void()> onay)> satinAlmaSor;
};

/// The outcome of one tap, for the catalogue's own follow-up and for tests.
enum class ShopTapSonucu : std::uint8_t {
    hicbirSey,    ///< nothing changed
    shopKapandi,  ///< the item in use was tapped: the shop closes
    coinYetmedi,  ///< too few coins: the coin popup opened, nothing changed
    secildi,      ///< a bought item became the selection
    satinAlindi,  ///< bought (coins paid) and selected
    onaySoruldu,  ///< a large purchase waits for the player's yes; nothing changed yet
};

/// Base of the character and theme catalogues (application-lifetime data assets). The record
/// (`soList`) is the game data's own object once attached; until then the catalogue works on a
/// private one. Main thread only.
class ShopManagerSOBase : public DataAssetDefaultMethod, public ISOShopCatalogue {
  public:
    using DataAssetDefaultMethod::DataAssetDefaultMethod;
    ShopManagerSOBase(const ShopManagerSOBase&) = delete;
    ShopManagerSOBase& operator=(const ShopManagerSOBase&) = delete;

    static ShopBaglantilari& baglantilar();
    /// Purchases from this price on ask first: a tap that spends most of a balance saved for
    /// long is never an accident.
    static constexpr int kOnayliFiyat = 1000;

    /// The catalogue's whole tap (the rule and what follows it, such as a new theme loading).
    virtual ShopTapSonucu Dokun(IitemAcKapatKontrol& hucre) = 0;

    /// Attaches `list` (the record's object, shared from then on) and rebuilds the states.
    void AlinanItemlerIDLoad(ShopManagerSOList& list) override;
    /// The designer's stored states: the first item bought and selected, the rest locked.
    void SO_ResetDefaultValues() override;

    virtual int ItemCount() const = 0;
    virtual ShopItemSOBase& Item(int index) = 0;
    const ShopItemSOBase& Item(int index) const {
        return const_cast<ShopManagerSOBase*>(this)->Item(index);
    }

    ShopManagerSOList& record() { return *soList; }
    const ShopManagerSOList& record() const { return *soList; }
    int SecilenItemNo() const { return soList->SecilenItemNo(); }
    int oncekiItemNo() const { return _oncekiItemNo; }
    /// The item with that id, or nullptr.
    ShopItemSOBase* ItemById(int id) const;

    ShopItemType shopItemType = ShopItemType::Null;

  protected:
    /// Rebuilds every item's state from the attached record: the first item is always bought,
    /// exactly one item is selected and it was bought, ids the catalogue does not know (and
    /// repeated ones) leave the bought list. Each repair of a damaged record is logged.
    void AlinanItemlerIDLoad();
    /// The tap rule for the cell `yeniSk`.
    ShopTapSonucu ItemSecKontrol(IitemAcKapatKontrol& yeniSk);
    /// Puts the states to the designer's (every item locked but the first, bought); used at the
    /// designer load and before each rebuild.
    void DurumlariSifirla();

    int _oncekiItemNo = -1;
    /// The item whose purchase the player has just agreed to; the next tap on it buys.
    int onayliItemNo_ = -1;
    std::unordered_map<int, ShopItemSOBase*> dict;
    ShopManagerSOList* soList = &ownList_;

  private:
    bool IlkItemAlinmis();
    void IlkItemiSec();
    ShopManagerSOList ownList_;
};
