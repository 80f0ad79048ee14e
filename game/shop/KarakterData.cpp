/*
 * Reads the character list from designer data and finds the selected character's sprite.
 * SelectedSprite loads the shared atlas on first need, and Add_IPlayerSpriteChange hands its
 * result to each listener as it registers.
 */
#include "game/shop/KarakterData.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/render/RenderSystem.h"

void KarakterData::LoadDesignerValues(const engine::JsonFields& fields) {
    std::vector<Karakter> list;
    const nlohmann::json& items = fields.json().at("characters");
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::JsonFields c(items[i], fields.file(), "characters[" + std::to_string(i) + "]");
        list.push_back({c.Get<int>("id"), c.Get<std::string>("sprite")});
    }
    if (list.empty())
        throw engine::DataAssetError(fields.file() + ": member 'characters' is empty");
    // Replaced only after the whole list has parsed, so an exception leaves the old catalogue
    // intact.
    KData = std::move(list);
    selectedId = fields.GetOr<int>("selectedId", KData.front().id);
}

KarakterData* KarakterData::Current() {
    engine::App* app = engine::App::TryCurrent();
    if (!app) return nullptr;
    auto* reg = app->GetSystem<engine::DataAssetRegistry>();
    return reg ? reg->Get<KarakterData>() : nullptr;
}

// A failed load leaves atlas_ empty, so the next call tries again.
bool KarakterData::EnsureAtlas() {
    if (atlas_) return true;
    auto* render = engine::App::Current().GetSystem<engine::RenderSystem>();
    if (!render) return false;
    const std::string folder = (engine::AssetDir() / "sprites" / "characters").string();
    atlas_ = engine::Atlas::Load(
        {.folder = folder, .pixelDensity = render->pixelDensity(), .silhouettes = false},
        render->device());
    return static_cast<bool>(atlas_);
}

engine::Sprite KarakterData::SelectedSprite() {
    if (!EnsureAtlas() || KData.empty()) return {};
    auto it = std::find_if(KData.begin(), KData.end(),
                           [this](const Karakter& k) { return k.id == selectedId; });
    // An id that matches no character falls back to the first: with ids 1 and 2, selectedId 7
    // gives character 1.
    const Karakter& k = it == KData.end() ? KData.front() : *it;
    return atlas_->Find(k.spriteName);
}

void KarakterData::Add_IPlayerSpriteChange(IPlayerSpriteChange* listener) {
    if (!listener) return;
    // A listener added twice is stored once but still gets the picture again. The pointers are not
    // owned, so a listener must be removed before it is destroyed.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
    listener->PlayerSpriteChange(SelectedSprite());
}

void KarakterData::Remove_IPlayerSpriteChange(IPlayerSpriteChange* listener) {
    std::erase(listeners_, listener);
}
