/*
 * Keeps three things in step: the saved record (bought ids, selected index and id), the ItemDurum
 * of each catalogue item, and the shop cells that show them. AlinanItemlerIDLoad goes from record
 * to states, repairing the record on the way; ItemSecKontrol goes the other way and writes a tap
 * into both. The derived catalogue supplies the items through Item and ItemCount, and must have
 * them filled before a load has any effect. The screen, the popups and the saving are reached
 * through the callbacks in ShopBaglantilari.
 */
#include "game/shop/ShopManagerSOBase.h"

#include <algorithm>
#include <unordered_set>

#include "engine/app/Log.h"
#include "game/core/PerApp.h"
#include "game/state/GameManager.h"

ShopBaglantilari& ShopManagerSOBase::baglantilar() {
    return Kivra::PerApp<ShopBaglantilari>();
}

ShopItemSOBase* ShopManagerSOBase::ItemById(int id) const {
    auto it = dict.find(id);
    return it == dict.end() ? nullptr : it->second;
}

void ShopManagerSOBase::AlinanItemlerIDLoad(ShopManagerSOList& list) {
    soList = &list;
    AlinanItemlerIDLoad();
}

void ShopManagerSOBase::DurumlariSifirla() {
    for (int i = 0; i < ItemCount(); ++i)
        Item(i).ItemDurum = i == 0 ? SO_ItemDurum::satinAlindi : SO_ItemDurum::kilitli;
}

// Answers whether the first item was already in the bought list and, if not, adds it. A false
// result therefore means the record was empty or incomplete, and the callers then select the first
// item too. Needs a catalogue that is not empty.
bool ShopManagerSOBase::IlkItemAlinmis() {
    auto& ids = soList->alinanItemlerIDRef;
    const int first = Item(0).id;
    if (std::find(ids.begin(), ids.end(), first) != ids.end()) return true;
    ids.push_back(first);
    return false;
}

void ShopManagerSOBase::IlkItemiSec() {
    soList->SetSecilenItemNoVeID(0, Item(0).id);
}

void ShopManagerSOBase::AlinanItemlerIDLoad() {
    if (ItemCount() == 0) return;
    // A second load in the same process (a progress reset) starts from the stored states, so a
    // selection of the previous record cannot stay marked next to the new one.
    DurumlariSifirla();
    dict.clear();
    // emplace keeps the first of two items with the same id. The pointers hold until the derived
    // class replaces its vector.
    for (int i = 0; i < ItemCount(); ++i) dict.emplace(Item(i).id, &Item(i));

    ShopManagerSOList& r = *soList;
    int secilenNo = 0;
    bool bulundu = false;
    for (int i = 0; i < ItemCount() && !bulundu; ++i)
        if (Item(i).id == r._secilenItemID) {
            secilenNo = i;
            bulundu = true;
        }
    // The index is corrected while the saved id is kept as it is, so the checks further down can
    // still see that an id was unknown.
    r.SetSecilenItemNoVeID(secilenNo, r._secilenItemID);

    if (!IlkItemAlinmis()) IlkItemiSec();
    ShopItemSOBase* aday = &Item(r.SecilenItemNo());

    // Newest entries first, so that of an id written twice the earliest entry stays.
    auto& ids = r.alinanItemlerIDRef;
    // Walking backwards, an erase shifts only entries already visited. With items 1 and 5 and the
    // list {1, 5, 5, 9}, 9 is dropped as unknown, the second 5 as a repeat, and {1, 5} remains.
    for (std::size_t j = ids.size(); j-- > 0;) {
        const int id = ids[j];
        const bool tekrar = std::find(ids.begin(), ids.begin() + static_cast<long>(j), id) !=
                            ids.begin() + static_cast<long>(j);
        ShopItemSOBase* item = ItemById(id);
        if (item && !tekrar) {
            if (item->ItemDurum == SO_ItemDurum::kilitli)
                item->ItemDurum = SO_ItemDurum::satinAlindi;
            continue;
        }
        engine::Log("shop ", assetName(), ": bought id ", id,
                    tekrar ? " is listed twice; the repeat is dropped"
                           : " is not in the catalogue; dropped");
        ids.erase(ids.begin() + static_cast<long>(j));
    }
    if (!IlkItemAlinmis()) IlkItemiSec();

    // Id 0 counts as no selection: the first item is taken without the log line an unknown id gets
    // below.
    if (r._secilenItemID == 0) IlkItemiSec();
    // Readable only now that the loop has turned bought items to satinAlindi; a candidate still
    // locked was selected without being in the bought list.
    if (aday->ItemDurum != SO_ItemDurum::satinAlindi) {
        engine::Log("shop ", assetName(), ": selected id ", r._secilenItemID,
                    " was never bought; the first item is selected");
        IlkItemiSec();
    }
    // An unknown selected id would leave index 0 marked while the record names another item.
    if (Item(r.SecilenItemNo()).id != r._secilenItemID) {
        engine::Log("shop ", assetName(), ": selected id ", r._secilenItemID,
                    " is not in the catalogue; the first item is selected");
        IlkItemiSec();
    }
    Item(r.SecilenItemNo()).ItemDurum = SO_ItemDurum::secildi;
}

ShopTapSonucu ShopManagerSOBase::ItemSecKontrol(IitemAcKapatKontrol& yeniSk) {
    const int n = yeniSk.itemNo();
    if (n < 0 || n >= ItemCount()) return ShopTapSonucu::hicbirSey;
    ShopManagerSOList& r = *soList;
    const int previous = r.SecilenItemNo();
    ShopItemSOBase& item = Item(n);
    SO_ItemDurum durum = item.ItemDurum;
    const ShopBaglantilari& b = baglantilar();

    if (n == previous && durum == SO_ItemDurum::secildi) {
        if (b.shopKapat) b.shopKapat();
        return ShopTapSonucu::shopKapandi;
    }
    bool odendi = false;
    if (durum == SO_ItemDurum::kilitli) {
        GameManager* gm = GameManager::instance();
        // Checked before the question is asked, so the player is never asked about a price they
        // cannot pay. A balance equal to the price is enough.
        if (!gm || gm->gData.Altin() < item.Price) {
            if (b.coinPopupAc) b.coinPopupAc();
            return ShopTapSonucu::coinYetmedi;
        }
        // The consent is read and cleared in one go, so it covers a single purchase. At a price of
        // 1500 the first tap finds -1 and asks; after a yes the callback sets n, comes back
        // through here and pays.
        const bool onayli = onayliItemNo_ == n;
        onayliItemNo_ = -1;
        if (item.Price >= kOnayliFiyat && !onayli && b.satinAlmaSor) {
            // Bought only if the player says yes, and then on the cell as it is by then (a
            // closed shop, or an item bought meanwhile, buys nothing).
            const ShopItemType type = shopItemType;
            b.satinAlmaSor(item.Price, [this, type, n] {
                const ShopBaglantilari& bb = baglantilar();
                IitemAcKapatKontrol* hucre = bb.hucreBul ? bb.hucreBul(type, n) : nullptr;
                if (!hucre) return;
                onayliItemNo_ = n;
                // Through Dokun, not ItemSecKontrol, so the derived catalogue's own follow-up runs
                // as for a direct tap.
                Dokun(*hucre);
                // Needed when the tap returned before using the consent, for instance because the
                // coins had run short meanwhile.
                onayliItemNo_ = -1;
            });
            return ShopTapSonucu::onaySoruldu;
        }
        gm->CoinArtir(-item.Price, CoinSebebi::Purchase);
        item.ItemDurum = SO_ItemDurum::satinAlindi;
        auto& ids = r.alinanItemlerIDRef;
        if (std::find(ids.begin(), ids.end(), item.id) == ids.end()) ids.push_back(item.id);
        // The local copy must follow the item, or the check below would still see it as locked and
        // return after the payment.
        durum = SO_ItemDurum::satinAlindi;
        odendi = true;
    }
    if (durum != SO_ItemDurum::satinAlindi) return ShopTapSonucu::hicbirSey;

    _oncekiItemNo = previous;
    // The old selection is demoted before the new one is marked. If both are the same index, the
    // later write wins and the item ends as secildi.
    r.SetSecilenItemNoVeID(n, item.id);
    if (previous >= 0 && previous < ItemCount())
        Item(previous).ItemDurum = SO_ItemDurum::satinAlindi;
    item.ItemDurum = SO_ItemDurum::secildi;
    // The payment, the bought id and the selection are in the record now: store them together.
    if (odendi && b.satinAlindi) b.satinAlindi();

    if (b.hucreBul)
        if (IitemAcKapatKontrol* eski = b.hucreBul(shopItemType, _oncekiItemNo);
            eski && eski != &yeniSk)
            eski->ItemAcKapatKontrol();
    yeniSk.ItemAcKapatKontrol();
    return odendi ? ShopTapSonucu::satinAlindi : ShopTapSonucu::secildi;
}

void ShopManagerSOBase::SO_ResetDefaultValues() {
    if (ItemCount() == 0) return;
    IlkItemiSec();
    soList->alinanItemlerIDRef = {Item(0).id};
    DurumlariSifirla();
    _oncekiItemNo = -1;
}
