#include "engine/render/Camera.h"
#include "game/core/UpdateManager.h"
#include "game/gameplay/BgParallax.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/FlashGroundSpriteKod.h"
#include "game/gameplay/Tags.h"
#include "game/gameplay/UltraParallax.h"
#include "game/layout/AnaSahneParcalari.h"
#include "game/shop/DarkModeElements.h"

using namespace engine;
using namespace yorunge::parca;

namespace yorunge {

void BuildKamera(AnaSahneParcalari& p) {
    // The full-view pictures are children of the camera, so they move with it.
    Node& camNode = p.scene.CreateNode("Main Camera");
    auto& cam = camNode.AddComponent<Camera>();
    auto& camKod = camNode.AddComponent<CameraAspect>();
    camNode.AddComponent<Kivra::UpdateComponent>();
    camKod.cam = &cam;
    OnTheme(camNode, [&camKod] { camKod.TemaSwitch(); });
    Node& bgA = camNode.CreateChild("BG_A");
    camKod.BG_Arenderer = &Picture(bgA, SortLayers::Background);
    Node& bgDark = camNode.CreateChild("YandinBgSiyah");
    camKod.YandinBgSiyah = &Picture(bgDark, SortLayers::Background, 1);
    Node& flash = camNode.CreateChild("FlashGround");
    Picture(flash, SortLayers::Flash).SetColor(Color::White());
    auto& flashKod = flash.AddComponent<FlashGroundSpriteKod>();
    flashKod.flashSprite = flash.GetComponent<SpriteRenderer>();
    camKod.flashGroundSpriteKod = &flashKod;
    // The sky has a dark picture of its own: a flip of the colour mode re-reads it. Made after
    // the pictures it sets, so its first call (when it is enabled) finds them awake.
    Node& gokModu = camNode.CreateChild("GokKaranlikModu");
    auto& gok = gokModu.AddComponent<UIDarkModeSprite>();
    gok.sprite = camKod.BG_Arenderer;
    gok.getSetSpriteEvent.AddListener([&camKod] { camKod.TemaSwitch(); });

    Node& parallax = p.scene.CreateNode("BgParallax");
    auto& bgP = parallax.AddComponent<BgParallax>();
    for (int i = 0; i < BgParallax::BgBparallaxSayisi; ++i) {
        Node& tile = parallax.CreateChild("tile" + std::to_string(i));
        bgP.bgBtransform[static_cast<std::size_t>(i)] = &Picture(tile, SortLayers::Parallax);
    }
    camKod.parallaxErisim = &bgP;
    OnTheme(parallax, [&bgP] { bgP.BgB_Ata(); });
    Node& ultra = p.scene.CreateNode("UltraParallax");
    auto& ultraKod = ultra.AddComponent<UltraParallax>();
    ultraKod.sortingLayer = SortLayers::Parallax;
    camKod.testParallax = &ultraKod;
    OnTheme(ultra, [&ultraKod] { ultraKod.BgBUltraParallaxSpritesAta(); });

    p.kamera = &camNode;
    p.camKod = &camKod;
    p.flash = &flashKod;
}

}  // namespace yorunge
