/*
 * Fills the character list from the designer's JSON and answers which picture belongs to the
 * selected character. Buying and selecting stay with the base class's ItemSecKontrol;
 * KarakterSecKontrol wraps it and pushes the picture to the listener. The atlas is loaded at the
 * first request for a picture, since it needs the render system and the sprite names read earlier.
 * A listener is handed the picture when it registers and after a tap on another cell.
 */
#include "game/shop/KarakterData.h"

#include <limits>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/render/RenderSystem.h"

void KarakterData::LoadDesignerValues(const engine::JsonFields& fields) {
    std::vector<CharacterSO> list;
    for (const engine::JsonFields& c : fields.Items("characters")) {
        CharacterSO so;
        so.id = c.Get<int>("id");
        so.spriteName = c.Get<std::string>("sprite");
        so.Price = c.GetOr<int>("price", 0, 0, std::numeric_limits<int>::max());
        list.push_back(std::move(so));
    }
    // Swapped in after the whole JSON is read, so an exception on the way leaves the old list in
    // place. The base's dict points into this vector, which is why the states and dict are rebuilt
    // right after.
    kData = std::move(list);
    DurumlariSifirla();
    // Until the save file's record is attached, the first character is the selection.
    AlinanItemlerIDLoad();
}

KarakterData* KarakterData::Current() {
    engine::App* app = engine::App::TryCurrent();
    if (!app) return nullptr;
    auto* reg = app->GetSystem<engine::DataAssetRegistry>();
    return reg ? reg->Get<KarakterData>() : nullptr;
}

bool KarakterData::EnsureAtlas() {
    if (atlas_) return true;
    engine::App* app = engine::App::TryCurrent();
    auto* render = app ? app->GetSystem<engine::RenderSystem>() : nullptr;
    // Nothing is stored on this path, so a later call tries again once a render system exists.
    if (!render) return false;
    const std::string folder = (engine::AssetDir() / "sprites" / "characters").string();
    atlas_ = engine::Atlas::Load(
        {.folder = folder, .pixelDensity = render->pixelDensity(), .silhouettes = false},
        render->device());
    if (!atlas_) return false;
    for (CharacterSO& c : kData) {
        c.IconSprite = atlas_->Find(c.spriteName);
        if (!c.IconSprite) engine::Log("KarakterData: no picture \"", c.spriteName, "\"");
    }
    return true;
}

engine::Sprite KarakterData::IconOf(int index) {
    if (index < 0 || index >= ItemCount() || !EnsureAtlas()) return {};
    return kData[static_cast<std::size_t>(index)].IconSprite;
}

engine::Sprite KarakterData::GetSecilenKarakterSprite() {
    if (kData.empty()) return {};
    ShopManagerSOList& r = record();
    int no = r.SecilenItemNo();
    if (no < 0 || no >= ItemCount() ||
        kData[static_cast<std::size_t>(no)].ItemDurum != SO_ItemDurum::secildi) {
        r.SetSecilenItemNoVeID(0, kData.front().id);
        no = 0;
    }
    return IconOf(no);
}

ShopTapSonucu KarakterData::KarakterSecKontrol(IitemAcKapatKontrol& yeniSk) {
    // Read before ItemSecKontrol, which moves the selection and would make the comparison below
    // meaningless.
    const int before = SecilenItemNo();
    const ShopTapSonucu sonuc = ItemSecKontrol(yeniSk);
    if (yeniSk.itemNo() != before && playerSpriteChange)
        playerSpriteChange->PlayerSpriteChange(GetSecilenKarakterSprite());
    return sonuc;
}

void KarakterData::Add_IPlayerSpriteChange(IPlayerSpriteChange* listener) {
    playerSpriteChange = listener;
    if (listener) listener->PlayerSpriteChange(GetSecilenKarakterSprite());
}

void KarakterData::Remove_IPlayerSpriteChange(IPlayerSpriteChange* listener) {
    if (playerSpriteChange == listener) playerSpriteChange = nullptr;
}

void KarakterData::SO_ResetDefaultValues() {
    ShopManagerSOBase::SO_ResetDefaultValues();
    playerSpriteChange = nullptr;
}
