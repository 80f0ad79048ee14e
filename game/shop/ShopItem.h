// One item of a shop catalogue (a character or a theme), its state, and the cell that shows it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"
#include "game/core/DataAssetBases.h"

/// The state of one item; rebuilt from the saved record at load, changed only by the tap rule.
enum class SO_ItemDurum : std::uint8_t {
    kilitli = 0,      ///< not bought
    satinAlindi = 1,  ///< bought, not in use
    secildi = 2,      ///< bought and selected
};

/// Which list of the shop screen a catalogue's cells live in.
enum class ShopItemType : std::uint8_t { Null = 0, karakterItem = 1, temaItem = 2 };

/// An item of a catalogue: its id (`id`, from DataAssetWithID), picture and price in coins.
class ShopItemSOBase : public Kivra::DataAssetItemBase {
  public:
    ShopItemSOBase() : DataAssetItemBase("ShopItem") {}
    /// The item's picture; for a character also the sprite the player flies as, for a theme its
    /// cover while the shop has the covers loaded.
    engine::Sprite IconSprite;
    int Price = 0;
    SO_ItemDurum ItemDurum = SO_ItemDurum::kilitli;
};

/// A character: a shop item with nothing added (its picture's name in the character atlas).
class CharacterSO : public ShopItemSOBase {
  public:
    std::string spriteName;
};

/// A shop cell, as the tap rule sees it: the index of its item in the catalogue, and a redraw
/// from the item's current state.
class IitemAcKapatKontrol {
  public:
    virtual ~IitemAcKapatKontrol() = default;
    virtual int itemNo() const = 0;
    virtual void ItemAcKapatKontrol() = 0;
};
