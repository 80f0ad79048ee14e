/*
 * Builds the play field: the landing ring, the circles with their shot zone and obstacles, the
 * guide dots and the star coins. One circle template serves both the circles placed at once and
 * those the field controller makes later through its factory. Parts of a circle that are not in
 * use yet exist from the start but are switched off, and the circle's own component holds pointers
 * to them. The manager and the camera code must already be in the shared struct; the field and the
 * landing ring are left there for the character's builder.
 */
#include <cmath>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/core/UpdateManager.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/DaireTweenler.h"
#include "game/gameplay/DotLineCizgiKod.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/StarCoinManagerKod.h"
#include "game/gameplay/Tags.h"
#include "game/layout/AlanAyarlari.h"
#include "game/layout/AnaSahne.h"
#include "game/layout/AnaSahneParcalari.h"
#include "game/layout/Effects.h"
#include "game/shop/TemaData.h"

using namespace engine;
using namespace yorunge::parca;
namespace A = AlanAyarlari;

namespace yorunge {

// `index` only names the node. The body sits on the root, and the zone, balls and arcs are
// children, so they move with the circle.
Node& MakeGezegen(Node& parent, int index) {
    Node& g = parent.CreateChild(std::to_string(index));
    g.SetTag(Tags::gezegenTag);
    // Interpolated: a sliding circle moves in the 50 Hz physics step and is drawn at the
    // display's rate.
    g.AddComponent<Rigidbody>(
        RigidbodyDef{.type = BodyType::Kinematic, .interpolate = true, .constraints = kFreezeAll});
    g.AddComponent<CircleCollider>(
        CircleColliderDef{.radius = A::kGezegenYaricap, .layer = Layers::Gezegen});
    auto& kod = g.AddComponent<GezegenKod>();
    kod.UpdateManagerComponent = &g.AddComponent<Kivra::UpdateComponent>();
    OnTheme(g, [&kod] { kod.TemaSwitchAyarla(); });

    Node& holder = g.CreateChild("daireSpriteHolder");
    Node& pic = holder.CreateChild("daireSprite");
    // 0.85 / 0.72 is about 1.18: the picture is enlarged until its drawn edge lies on the landing
    // collider.
    const float s = A::kGezegenYaricap / A::kGezegenResimYaricap;
    pic.SetLocalScale({s, s, 1});
    kod.daireSpriteHolder = &holder;
    kod.daireSprite = &Picture(pic, SortLayers::Field);

    Node& zone = g.CreateChild("daireOk");
    zone.SetTag(Tags::atisTag);
    // The collider's offset and the marker's position use the same distance, so what the player
    // sees is what counts. The zone reaches from 0.81 to 1.29 from the circle's centre (1.05 ±
    // 0.24). The node itself stays at the centre, so turning it would swing both around the circle
    // together.
    auto& zoneCol =
        zone.AddComponent<CircleCollider>(CircleColliderDef{.radius = A::kAtisZoneYaricap,
                                                            .offset = {0, A::kAtisZoneMesafe},
                                                            .isTrigger = true,
                                                            .layer = Layers::AtisZone});
    // Off in a fresh circle: no great shot can be detected until the collider is enabled.
    zoneCol.SetEnabled(false);
    kod.daireOkCollider = &zoneCol;
    Node& marker = zone.CreateChild("daireOkalt");
    marker.SetLocalPosition({0, A::kAtisZoneMesafe, 0});
    kod.daireOkaltSprite = &Picture(marker, SortLayers::Obstacles);
    if (TemaData* tema = TemaData::Current())
        kod.daireOkaltSprite->SetSprite(tema->GetDaireOkaltSprite());

    // Balls: all four wait at the top of the orbit; the template shows the first one.
    Node& balls = g.CreateChild("topEngeller");
    // The inner edge of a ball is at 1.6 - 0.15 = 1.45, just outside the 1.38 that the character's
    // head reaches, so a standing character can turn beneath it.
    for (int i = 0; i < GezegenKod::maxTopEngelSayi; ++i) {
        Node& b = balls.CreateChild("top" + std::to_string(i));
        b.SetTag(Tags::engelTag);
        b.SetLocalPosition({0, A::kTopEngelYorunge, 0});
        b.AddComponent<CircleCollider>(
            CircleColliderDef{.radius = A::kTopEngelYaricap, .layer = Layers::Engel});
        Picture(b, SortLayers::Obstacles);
        b.SetActive(i == 0);
    }
    // Arcs: a chain along the drawn arc; the template shows the first one (group hidden).
    Node& arcs = g.CreateChild("yayEngeller");
    for (int i = 0; i < GezegenKod::maxYayEngelSayi; ++i) {
        Node& a = arcs.CreateChild("yay" + std::to_string(i));
        a.SetTag(Tags::engelTag);
        // Lifts the picture by 1.05 × 1.23, about 1.29, so that the centre of the drawn arc falls
        // on the centre of the circle.
        a.SetLocalPosition({0, A::kYayResimMerkezAltta * A::kYayOlcek, 0});
        a.SetLocalScale({A::kYayOlcek, A::kYayOlcek, 1});
        std::vector<Vec2> chain;
        // Steps of 10° from 40° to 140° give 11 points; the 0.01 keeps the last one even if the
        // sum rounds slightly high.
        for (float deg = A::kYayBaslangicDerece; deg <= A::kYayBitisDerece + 0.01f; deg += 10.0f) {
            const float r = deg * kDeg2Rad;
            // Points are in the unscaled space of the picture, because the node's scale applies to
            // them too. The top one, at 90°, is 1.3 - 1.05 = 0.25 high; scaled by 1.23 and lifted
            // by 1.29 it lands at 1.6, on the ball orbit.
            chain.push_back({A::kYayResimYaricap * std::cos(r),
                             A::kYayResimYaricap * std::sin(r) - A::kYayResimMerkezAltta});
        }
        a.AddComponent<EdgeCollider>(EdgeColliderDef{.points = chain, .layer = Layers::Engel});
        Picture(a, SortLayers::Obstacles);
        a.SetActive(i == 0);
    }
    // Hides the group while its first arc stays active inside, so switching the group on is enough
    // to show one arc.
    arcs.SetActive(false);
    kod.topEngeller = &balls;
    kod.yayEngeller = &arcs;
    return g;
}

void BuildAlan(AnaSahneParcalari& p) {
    // The ring that grows out of a circle at a landing.
    Node& animNode = p.scene.CreateNode("DaireAnimasyonlariManager");
    auto& anim = animNode.AddComponent<DaireAnimasyonlariManager>();
    Node& ring = animNode.CreateChild("dropAnimSpr");
    ring.SetLocalScale({1.05f, 1.05f, 1});
    anim.dropAnimSpr = &Picture(ring, SortLayers::Effects);
    anim.dropAnimSpr->SetColor(ArayuzRenk::kCream);
    p.manager->daireAnimasyonlariManager = &anim;
    OnTheme(animNode, [&anim] { anim.DropAnimSpriteAta(); });

    // The circle field with its three circles already in place.
    Node& fieldNode = p.scene.CreateNode("DaireController");
    auto& field = fieldNode.AddComponent<DaireController>();
    field.cameraAspect = p.camKod;
    // Circles made later are all named "9", which keeps them apart from the starting ones, named
    // from 0 up.
    field.dairePref = [](Node& parent) -> Node& { return MakeGezegen(parent, 9); };
    for (int i = 0; i < DaireController::daireListSayisi; ++i)
        field.daireList[i].dairePos = &MakeGezegen(fieldNode, i);
    p.manager->daireController = &field;

    Node& dotNode = p.scene.CreateNode("DotLine");
    auto& dots = dotNode.AddComponent<DotLineCizgiKod>();
    Node& dotPref = dotNode.CreateChild("dotPref");
    // Order -1 draws the dots behind the circle pictures, which share the Field layer.
    dots.dotPref = &Picture(dotPref, SortLayers::Field, -1);
    dots.dotPref->SetDrawMode(SpriteDrawMode::Sliced);
    dots.dotPref->SetSize({A::kDotBoyut, A::kDotBoyut});
    dots.dotPref->SetColor(Color::White().WithAlpha(0.85f));
    field.dotLineCizgiKod = &dots;
    OnTheme(dotNode, [&dots] { dots.DotlineSpriteAta(); });

    Node& coinsNode = p.scene.CreateNode("StarCoinManager");
    auto& coins = coinsNode.AddComponent<StarCoinManagerKod>();
    OnTheme(coinsNode, [&coins] { coins.StarCoinSpriteAta(); });
    for (int i = 0; i < 3; ++i) {
        Node& slot = coinsNode.CreateChild("starCoin" + std::to_string(i));
        slot.SetTag(Tags::starTag);
        // Parks each coin 100 units below the origin, where nothing can touch it until it is
        // placed.
        slot.SetPosition({0, -100, 0});
        slot.AddComponent<CircleCollider>(
            CircleColliderDef{.radius = A::kStarYaricap, .isTrigger = true, .layer = Layers::Star});
        auto& kod = slot.AddComponent<StarCoinKod>();
        // The picture is a child so that its 0.9 scale does not shrink the 0.3 trigger on the
        // slot.
        Node& pic = slot.CreateChild("starPic");
        pic.SetLocalScale({A::kStarResimOlcek, A::kStarResimOlcek, 1});
        kod.starCoin = &Picture(pic, SortLayers::Coins);
        kod.starCoinManagerKod = &coins;
        coins.starCoin_Kap[static_cast<std::size_t>(i)] = &kod;
    }
    Node& starDrop = coinsNode.CreateChild("starDrop");
    coins.starDropSprite = &Picture(starDrop, SortLayers::Effects);
    coins.starDropSprite->SetColor(ArayuzRenk::kWarm);
    Node& coinBurst = coinsNode.CreateChild("starCoinPatlama");
    coins.starCoinPatlamaEfect = &Fx(coinBurst, CoinBurstSettings());

    p.alan = &field;
    p.anim = &anim;
}

}  // namespace yorunge
