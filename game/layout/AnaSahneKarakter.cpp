/*
 * Builds the player character and what belongs to it: the physics body, the three shot detectors,
 * the picture and trail, the landing effects and the ghost. The work is mostly wiring, as each
 * component gets plain pointers to the others, and later builders reach them through the shared
 * AnaSahneParcalari. That struct must already hold the manager, the circle field, the circle
 * animations, and the camera script and flash that BuildKamera stores. BuildHud writes through
 * p.iska, so it has to come after BuildKarakter.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/core/UpdateManager.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/DaireTweenler.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/HarikaAtis3D.h"
#include "game/gameplay/HayaletKod.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/SpriteFitContent.h"
#include "game/gameplay/Tags.h"
#include "game/layout/AlanAyarlari.h"
#include "game/layout/AnaSahneParcalari.h"
#include "game/layout/Effects.h"
#include "game/layout/RewardsKurulum.h"
#include "game/shop/KarakterData.h"

using namespace engine;
using namespace yorunge::parca;
namespace A = AlanAyarlari;

namespace yorunge {
namespace {

/// The three shot detectors riding on the character: great shot, graze and clean pass.
void BuildDedektorler(Node& player, AtisController& atis) {
    // This circle is centred a full character height above the player's origin, while the graze
    // circle and the clean-pass line sit at kKarakterOrta, the capsule's own centre.
    Node& great = player.CreateChild("HarikaAtisCollider");
    great.AddComponent<CircleCollider>(
        CircleColliderDef{.radius = A::kHarikaAtisDedektorYaricap,
                          .offset = {0, A::kKarakterYukseklikPx / 100},
                          .isTrigger = true,
                          .layer = Layers::Detector});
    auto& greatKod = great.AddComponent<HarikaAtisCollider>();
    greatKod.atisController = &atis;
    Node& graze = player.CreateChild("IskaCarpisma");
    graze.AddComponent<CircleCollider>(CircleColliderDef{.radius = A::kTegetDedektorYaricap,
                                                         .offset = {0, A::kKarakterOrta},
                                                         .isTrigger = true,
                                                         .layer = Layers::Detector});
    auto& grazeKod = graze.AddComponent<IskaCarpismaKod>();
    grazeKod.sfx_iskaAtis = Sound(graze, "sfx_iskaAtis", "graze", 0.6f);
    Node& grazeSpark = graze.CreateChild("tegetParticle");
    grazeSpark.SetLocalPosition({0, A::kKarakterOrta, 0});
    grazeKod.tegetParticle = &Fx(grazeSpark, GrazeSparkSettings());
    Node& clean = player.CreateChild("DeliksizAtis");
    // Both points share one height, so the edge is a level line reaching
    // kDeliksizCizgiYariGenislik to each side of the character's middle.
    clean.AddComponent<EdgeCollider>(
        EdgeColliderDef{.points = {{-A::kDeliksizCizgiYariGenislik, A::kKarakterOrta},
                                   {A::kDeliksizCizgiYariGenislik, A::kKarakterOrta}},
                        .isTrigger = true,
                        .layer = Layers::Detector});
    auto& cleanKod = clean.AddComponent<DeliksizAtisCollider>();
    cleanKod.atisController = &atis;
    // BuildKarakter reads tegetCarpismaKod back from here to fill p.iska, so these links must be
    // set before this function returns.
    atis.harikaAtisCollider = &greatKod;
    atis.tegetCarpismaKod = &grazeKod;
    atis.deliksizAtisCollider = &cleanKod;
    WireMissionSources(player, atis, grazeKod);
}

/// The landing effects and the shot texts over the circle landed on.
void BuildInisEfektleri(AnaSahneParcalari& p) {
    // A scene root and not a child of the player, so the effects neither move with the character
    // nor go inactive with it.
    Node& tweenNode = p.scene.CreateNode("DaireTweenler");
    auto& tweenler = tweenNode.AddComponent<DaireTweenler>();
    tweenler.atisController = p.atis;
    tweenler.camKod = p.camKod;
    tweenler.flashGroundSpriteKod = p.flash;
    tweenler.daireAnimasyonlari = p.anim;
    tweenler.parcaParticle = &Fx(tweenNode.CreateChild("parca"), LandingPiecesSettings());
    tweenler.daireSplashEffect = &Fx(tweenNode.CreateChild("splash"), LandingSplashSettings());
    Node& texts = tweenNode.CreateChild("HarikaAtis3D");
    // The texts start 0.35 above a circle's radius. The word line adds 0.5 more, which puts the
    // words at radius + 0.85 from the tweener's node.
    texts.SetLocalPosition({0, A::kGezegenYaricap + 0.35f, 0});
    auto& harika = texts.AddComponent<HarikaAtis3D>();
    harika.atisController = p.atis;
    harika.artiSCORETextTMP =
        &Outlined(Text(texts.CreateChild("artiScore"), 44, Color::White(), 2));
    // The word floats on a line of its own above the points, which follow it 0.4 s later.
    Node& wordLine = texts.CreateChild("kelimeSatiri");
    wordLine.SetLocalPosition({0, 0.5f, 0});
    harika.komboAtisTextTMP =
        &Outlined(Text(wordLine.CreateChild("kombo"), 40, ArayuzRenk::kWarm, 1));
    harika.doubleAtisTextTMP =
        &Outlined(Text(wordLine.CreateChild("double"), 40, Color::Hex(0x9BE6D2), 1));
    // The great-shot word goes through the component's own method instead of straight into a
    // label, so its binding sits on a separate node.
    Localized(texts.CreateChild("metinler"), "PERPECT_ATIS",
              [&harika](const std::string& s) { harika.LOCALIZE_HarikaAtisTextGuncelle(s); });
    Localized(harika.doubleAtisTextTMP->node(), "DOUBLE_ATIS",
              [t = harika.doubleAtisTextTMP](const std::string& s) { t->SetText(s); });
    tweenler.harikaAtis3D = &harika;
    p.hareket->daireTweenler = &tweenler;
}

/// The daily run's ghost: a picture of the character under the player's, and nothing else (no
/// body, no collider): it cannot touch anything.
void BuildHayalet(AnaSahneParcalari& p, Hareket& hareket) {
    Node& ghost = p.scene.CreateNode("Hayalet");
    Node& fit = ghost.CreateChild("fit");
    // Order -2 keeps the ghost behind the player's trail too, which is drawn at -1 in the same
    // layer.
    auto& resim = Picture(fit.CreateChild("resim"), SortLayers::Player, -2);
    resim.SetColor(Color::White().WithAlpha(HayaletKod::kSaydamlik));
    ghost.SetActive(false);
    // The script has a node of its own because the ghost's node starts inactive: switching the
    // picture off leaves the script's node active.
    auto& kod = p.scene.CreateNode("HayaletKod").AddComponent<HayaletKod>();
    kod.player = &hareket;
    kod.gorunum = &ghost;
    kod.resim = &resim;
    p.manager->hayalet = &kod;
}

}  // namespace

// Wires the components first, then the detectors, then switches the player off, and fills the
// shared pointers before the landing effects are built from them.
void BuildKarakter(AnaSahneParcalari& p) {
    Node& player = p.scene.CreateNode("Player");
    player.SetTag(Tags::Player);
    // Interpolation draws the body between fixed physics steps, so motion stays smooth when the
    // frame rate and the step rate differ.
    player.AddComponent<Rigidbody>(RigidbodyDef{.type = BodyType::Dynamic, .interpolate = true});
    // Sizes in pixels are divided by 100 to give world units: 150 pixels would make 1.5 units.
    auto& capsule = player.AddComponent<CapsuleCollider>(
        CapsuleColliderDef{.size = {A::kKarakterGenislikPx / 100, A::kKarakterYukseklikPx / 100},
                           .offset = {0, A::kKarakterOrta},
                           .layer = Layers::Player});
    auto& hareket = player.AddComponent<Hareket>();
    player.AddComponent<Kivra::UpdateComponent>();
    player.AddComponent<Kivra::FixedStepComponent>();
    auto& atis = player.AddComponent<AtisController>();
    hareket.atisController = &atis;
    hareket.daireController = p.alan;
    hareket.bodyCollider = &capsule;
    hareket.KData = KarakterData::Current();
    Node& fit = player.CreateChild("spriteFit");
    auto& fitKod = fit.AddComponent<SpriteFitContent>();
    // The picture is fitted to the same pixel constants that size the capsule, so changing them
    // alters the look and the collision shape together.
    fitKod._targetWidth = A::kKarakterGenislikPx;
    fitKod._targetHeight = A::kKarakterYukseklikPx;
    Node& pic = fit.CreateChild("playerSprite");
    hareket.playerSpriteView = &Picture(pic, SortLayers::Player);
    fitKod.spriteView = hareket.playerSpriteView;
    hareket.spriteFitContent = &fitKod;
    hareket.sfx_coinCollect = Sound(player, "sfx_coinCollect", "coin", 0.7f);
    hareket.sfx_normalAtisCarpisma = Sound(player, "sfx_normalAtisCarpisma", "land", 0.6f);
    Node& trail = player.CreateChild("seriAtisTrail");
    trail.SetLocalPosition({0, A::kKarakterOrta, 0});
    hareket.seriAtisTrailTest = &trail.AddComponent<TrailRenderer>(QuickJumpTrailSettings());
    hareket.seriAtisTrailTest->SetSortingLayer(SortLayers::Player);
    hareket.seriAtisTrailTest->SetSortingOrder(-1);
    // The dust is a scene root, so it can stay where it is placed while the character flies on.
    Node& dust = p.scene.CreateNode("jumpToz");
    hareket.jumpTozParticle = &Fx(dust, JumpDustSettings());
    BuildDedektorler(player, atis);
    p.manager->player = &hareket;
    p.manager->atisController = &atis;
    // Comes after the detectors are attached, so the whole character starts inactive as one.
    player.SetActive(false);

    BuildHayalet(p, hareket);

    // BuildInisEfektleri reads p.atis and writes through p.hareket, so both must be set before
    // that call.
    p.hareket = &hareket;
    p.atis = &atis;
    p.iska = atis.tegetCarpismaKod;
    BuildInisEfektleri(p);
}

}  // namespace yorunge
