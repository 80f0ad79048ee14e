/*
 * Scatters pictures around the camera and moves them by a share of its height. Each picture keeps
 * a base height, and its position is base plus parallaxSpeed times the camera's y, so
 * BgItemHareket accumulates no drift. A picture that leaves the view has its base shifted by a
 * full view height. If the theme has no such background nothing is built and the movement does
 * nothing.
 */
#include "game/gameplay/UltraParallax.h"

#include "engine/app/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/shop/TemaData.h"

void BgItem::BgItemAtamaYap(float randomScale) {
    bgTransform->SetLocalScale({randomScale, randomScale, 0});
    bgLocalScale = randomScale;
    bgStartPos = bgTransform->localPosition().xy();
    // Scale 0.5 gives 0.9 and scale 1 gives 0.4, the share of the camera's climb that the picture
    // follows.
    parallaxSpeed = 1 - (randomScale - 0.4f);
}

void UltraParallax::Awake() {
    BgOlustur();
}

void UltraParallax::BgBUltraParallaxSpritesAta() {
    for (BgItem& item : bgItem) {
        if (item.bgTransform) item.bgTransform->Destroy();
        item = BgItem{};
    }
    // Cleared before building, because BgOlustur returns early for a theme without this background
    // and BgItemHareket must then stay idle.
    localYeniBackgroundAcik = false;
    BgOlustur();
}

void UltraParallax::BgOlustur() {
    TemaData* tema = TemaData::Current();
    engine::Camera* main = engine::Camera::Main();
    if (!tema || !main || !tema->currentTemaUltraParallaxBGbMi()) return;
    localYeniBackgroundAcik = true;
    camSize = main->orthographicSize();
    engine::Random& rng = engine::Random::Global();
    // The layout is drawn from a seed of its own so that it can be rebuilt as it was.
    RandomSeed = rng.Range(0, 9999);
    rng.Seed(static_cast<std::uint64_t>(RandomSeed));
    const int n = tema->GetBgbUltraParallaxCount();
    const engine::Sprite shared =
        n == 1 ? tema->GETBG_BUltraParallaxRandomTema() : engine::Sprite{};
    const float c = main->node().localPosition().y;
    for (int k = 0; k < itemSayi; ++k) {
        const float x = rng.Range(-camSize / 2, camSize / 2);
        const float y = rng.Range(-camSize, camSize);
        const float angle = rng.Range(0.0f, 360.0f);
        engine::Node& pic = node().CreateChild("ultraParallax_" + std::to_string(k));
        pic.SetLocalPosition({x, c + y, 0});
        pic.SetLocalEulerAngles({0, 0, angle});
        auto& r = pic.AddComponent<engine::SpriteRenderer>();
        r.SetSortingLayer(sortingLayer);
        r.SetSortingOrder(sortingOrder);
        r.SetSprite(n == 1 ? shared : tema->GETBG_BUltraParallaxRandomTema());
        if (tema->isRandomColorVarMi()) r.SetColor(tema->GETBG_BUltraParallaxRandomColor());
        BgItem& item = bgItem[static_cast<std::size_t>(k)];
        item.bgTransform = &pic;
        item.BgItemAtamaYap(rng.Range(0.5f, 1.0f));
        // Must follow BgItemAtamaYap, which sets the speed and a raw start position. Taking off c
        // times the speed keeps the picture in place on the first move: with c 10, y 12 and speed
        // 0.9 the base is 3, and 3 + 0.9 * 10 is 12 again.
        item.bgStartPos.y = pic.localPosition().y - c * item.parallaxSpeed;
    }
}

void UltraParallax::BgItemHareket(float cPosY) {
    if (!localYeniBackgroundAcik) return;
    for (BgItem& item : bgItem) {
        if (!item.bgTransform) continue;
        item.bgTransform->SetLocalPosition({item.bgTransform->localPosition().x,
                                            item.bgStartPos.y + item.parallaxSpeed * cPosY, 0});
        // The picture lies at base minus t relative to the camera, so t above base + camSize means
        // it is more than a half-height below. With camSize 5, base 0 and speed 0.9 that happens
        // once the camera passes 50; the base becomes 10, and the next call draws the picture near
        // the top.
        const float t = (1 - item.parallaxSpeed) * cPosY;
        if (t > item.bgStartPos.y + camSize)
            item.bgStartPos.y += 2 * camSize;
        else if (t < item.bgStartPos.y - camSize)
            item.bgStartPos.y -= 2 * camSize;
    }
}
