// The character catalogue: the selected character's picture, pushed to whoever shows it.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/scene/DataAsset.h"

/// Told when the selected character's picture changes.
class IPlayerSpriteChange {
  public:
    virtual ~IPlayerSpriteChange() = default;
    virtual void PlayerSpriteChange(const engine::Sprite& sprite) = 0;
};

/// Application-lifetime catalogue of characters ("KarakterData.json").
class KarakterData : public engine::DataAsset {
  public:
    KarakterData() : DataAsset("KarakterData") {}
    bool HasDesignerFile() const override { return true; }
    void LoadDesignerValues(const engine::JsonFields& fields) override;
    static KarakterData* Current();

    struct Karakter {
        int id = 0;
        std::string spriteName;
    };
    std::vector<Karakter> KData;
    int selectedId = 0;

    /// Registers `listener` and pushes the selected picture to it at once.
    void Add_IPlayerSpriteChange(IPlayerSpriteChange* listener);
    void Remove_IPlayerSpriteChange(IPlayerSpriteChange* listener);
    engine::Sprite SelectedSprite();

  private:
    bool EnsureAtlas();
    std::unique_ptr<engine::Atlas> atlas_;
    std::vector<IPlayerSpriteChange*> listeners_;
};
