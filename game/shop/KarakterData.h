// The character catalogue: which characters are bought and which one is flown, and the
// selected character's picture, pushed to the one object that shows it.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "game/shop/ShopManagerSOBase.h"

/// Told when the selected character's picture changes.
class IPlayerSpriteChange {
  public:
    virtual ~IPlayerSpriteChange() = default;
    virtual void PlayerSpriteChange(const engine::Sprite& sprite) = 0;
};

/// Application-lifetime catalogue of characters ("KarakterData.json": id, sprite name and price
/// of each, in shop order; the first one is every player's from the start).
class KarakterData : public ShopManagerSOBase {
  public:
    KarakterData() : ShopManagerSOBase("KarakterData") {
        shopItemType = ShopItemType::karakterItem;
    }
    bool HasDesignerFile() const override { return true; }
    void LoadDesignerValues(const engine::JsonFields& fields) override;
    static KarakterData* Current();

    std::vector<CharacterSO> kData;

    int ItemCount() const override { return static_cast<int>(kData.size()); }
    ShopItemSOBase& Item(int index) override { return kData[static_cast<std::size_t>(index)]; }
    int GetKdataLength() const { return ItemCount(); }

    /// Attaches the record and rebuilds the characters' states.
    void AlinanKarakterlerIDLoad(ShopManagerSOList& list) { AlinanItemlerIDLoad(list); }
    /// The tap rule for a character cell; tells the listener the selected picture when the tap
    /// moved the selection.
    ShopTapSonucu KarakterSecKontrol(IitemAcKapatKontrol& yeniSk);
    ShopTapSonucu Dokun(IitemAcKapatKontrol& hucre) override { return KarakterSecKontrol(hucre); }
    /// The selected character's picture; a selection that is not marked selected falls back to
    /// the first character first.
    engine::Sprite GetSecilenKarakterSprite();
    /// The character's picture (its IconSprite, filled from the character atlas on first use).
    engine::Sprite IconOf(int index);

    /// Sets the listener (replacing any) and tells it the selected picture at once.
    void Add_IPlayerSpriteChange(IPlayerSpriteChange* listener);
    /// Clears the listener when it is `listener` (a replaced one leaves the new one alone).
    void Remove_IPlayerSpriteChange(IPlayerSpriteChange* listener);

    /// The designer's states; also drops the listener.
    void SO_ResetDefaultValues() override;

  private:
    bool EnsureAtlas();
    std::unique_ptr<engine::Atlas> atlas_;
    IPlayerSpriteChange* playerSpriteChange = nullptr;
};
