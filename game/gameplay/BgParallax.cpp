/*
 * Stacks two copies of the theme's picture and moves them at a fraction of the camera's height.
 * BgB_Ata lays them out and records startPos_ and length_, which BgParallaxUpdate then relies on
 * at each camera move. The layout needs the CameraAspect that Start takes from the main camera's
 * node.
 */
#include "game/gameplay/BgParallax.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/gameplay/CameraAspect.h"
#include "game/shop/TemaData.h"

void BgParallax::Start() {
    if (engine::Camera* main = engine::Camera::Main())
        cameraAspect = main->node().GetComponent<CameraAspect>();
    BgB_Ata();
}

void BgParallax::BgB_Ata() {
    TemaData* tema = TemaData::Current();
    if (!tema || tema->currentTemaUltraParallaxBGbMi()) {
        // Hidden, they keep nothing of the previous theme, whose textures are released.
        for (auto* tile : bgBtransform)
            if (tile) {
                tile->SetSprite({});
                tile->node().SetActive(false);
            }
        return;
    }
    engine::Camera* main = engine::Camera::Main();
    if (!main || !cameraAspect) return;
    const engine::Sprite p = tema->GetBgParallaxSprite();
    const float c = main->node().localPosition().y;
    float sum = 0;
    for (std::size_t i = 0; i < bgBtransform.size(); ++i) {
        engine::SpriteRenderer* tile = bgBtransform[i];
        if (!tile) continue;
        tile->SetSprite(p);
        cameraAspect->CamSpriteTamEkranYatayFitScale(*tile);
        const float drawnHeight = tile->drawnSize().y * tile->node().localScale().y;
        // The first tile's lower edge meets the bottom of the view and the second sits one height
        // above: height 12, half view 5 and camera at 0 give 1 and 13.
        const float y = sum != 0 ? sum : drawnHeight * 0.5f - main->orthographicSize() + c;
        tile->node().SetLocalPosition({0, y, 0});
        // Takes out the parallax share, so an update at this same camera height puts the tile back
        // at y.
        startPos_[i] = y - parallaxSpeed * c;
        length_ = drawnHeight;
        tile->node().SetActive(true);
        sum += length_ + y;
    }
}

void BgParallax::BgParallaxUpdate(float cPosY) {
    for (std::size_t i = 0; i < bgBtransform.size(); ++i) {
        if (!bgBtransform[i]) continue;
        bgBtransform[i]->node().SetLocalPosition({0, parallaxSpeed * cPosY + startPos_[i], 0});
        const float t = (1 - parallaxSpeed) * cPosY;
        // t minus startPos_ is the camera's height above the tile's centre. Past one tile height
        // the tile leaps two, over its neighbour; the next call places it there.
        if (t > startPos_[i] + length_)
            startPos_[i] += 2 * length_;
        else if (t < startPos_[i] - length_)
            startPos_[i] -= 2 * length_;
    }
}

void BgParallax::RequireLinks(engine::LinkCheck& check) const {
    check.RequireEach(bgBtransform, "BgParallax.bgBtransform");
}
