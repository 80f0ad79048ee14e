#include "game/layout/AnaSahne.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/YandinPanelKod.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/BgParallax.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/DaireTweenler.h"
#include "game/gameplay/DotLineCizgiKod.h"
#include "game/gameplay/FlashGroundSpriteKod.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/HarikaAtis3D.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/SpriteFitContent.h"
#include "game/gameplay/StarCoinManagerKod.h"
#include "game/gameplay/Tags.h"
#include "game/gameplay/UltraParallax.h"
#include "game/hud/UiAtlas.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/layout/AlanAyarlari.h"
#include "game/layout/Effects.h"
#include "game/layout/EkranCapasi.h"
#include "game/screens/AyarlarEkrani.h"
#include "game/screens/UIManager.h"
#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"
#include "game/shop/TemaSwitcher.h"

using namespace engine;
namespace A = AlanAyarlari;

namespace yorunge {
namespace {

void SetLayers() {
    PhysicsSystem& physics = PhysicsSystem::Of(App::Current());
    for (int a = 0; a < PhysicsSystem::kLayerCount; ++a)
        for (int b = a; b < PhysicsSystem::kLayerCount; ++b) physics.SetLayersCollide(a, b, false);
    physics.SetLayersCollide(Layers::Player, Layers::Gezegen, true);
    physics.SetLayersCollide(Layers::Player, Layers::Engel, true);
    physics.SetLayersCollide(Layers::Player, Layers::Star, true);
    physics.SetLayersCollide(Layers::Detector, Layers::Engel, true);
    physics.SetLayersCollide(Layers::Detector, Layers::Gezegen, true);
    physics.SetLayersCollide(Layers::Detector, Layers::AtisZone, true);
}

SpriteRenderer& Picture(Node& n, int layer, int order = 0) {
    auto& r = n.AddComponent<SpriteRenderer>();
    r.SetSortingLayer(layer);
    r.SetSortingOrder(order);
    return r;
}

/// A sound player that follows the sound setting.
AudioController* Sound(Node& parent, const char* name, const char* clip, float volume) {
    AudioSystem* audio = AudioSystem::Current();
    Node& n = parent.CreateChild(name);
    auto& s = n.AddComponent<AudioSource>();
    if (audio) s.SetClip(audio->FindClip(clip));
    s.SetVolume(volume);
    return &n.AddComponent<AudioController>();
}

ParticleSystem& Fx(Node& n, ParticleSettings settings) {
    auto& p = n.AddComponent<ParticleSystem>(std::move(settings));
    p.SetSortingLayer(SortLayers::Effects);
    return p;
}

WorldText& Text(Node& n, int size, Color color, int order = 0) {
    auto& t = n.AddComponent<WorldText>();
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetSortingLayer(SortLayers::Text);
    t.SetSortingOrder(order);
    return t;
}

/// Keeps a text in the selected language through `set`.
template <class F>
void Localized(Node& n, const char* key, F set) {
    auto& binder = n.AddComponent<LocalizedTextBinder>();
    binder.setText = std::move(set);
    binder.SetEntry("StringLangTable", key);
}

/// Binds `redraw` to theme changes on `n`.
template <class F>
void OnTheme(Node& n, F redraw) {
    n.AddComponent<TemaSwitcher>().temaSwitchEvent.AddListener(std::move(redraw));
}

}  // namespace

Node& MakeGezegen(Node& parent, int index) {
    Node& g = parent.CreateChild(std::to_string(index));
    g.SetTag(Tags::gezegenTag);
    g.AddComponent<Rigidbody>(RigidbodyDef{.type = BodyType::Kinematic, .constraints = kFreezeAll});
    g.AddComponent<CircleCollider>(
        CircleColliderDef{.radius = A::kGezegenYaricap, .layer = Layers::Gezegen});
    auto& kod = g.AddComponent<GezegenKod>();
    kod.UpdateManagerComponent = &g.AddComponent<Kivra::UpdateComponent>();
    OnTheme(g, [&kod] { kod.TemaSwitchAyarla(); });

    Node& holder = g.CreateChild("daireSpriteHolder");
    Node& pic = holder.CreateChild("daireSprite");
    const float s = A::kGezegenYaricap / A::kGezegenResimYaricap;
    pic.SetLocalScale({s, s, 1});
    kod.daireSpriteHolder = &holder;
    kod.daireSprite = &Picture(pic, SortLayers::Field);

    Node& zone = g.CreateChild("daireOk");
    zone.SetTag(Tags::atisTag);
    auto& zoneCol =
        zone.AddComponent<CircleCollider>(CircleColliderDef{.radius = A::kAtisZoneYaricap,
                                                            .offset = {0, A::kAtisZoneMesafe},
                                                            .isTrigger = true,
                                                            .layer = Layers::AtisZone});
    zoneCol.SetEnabled(false);
    kod.daireOkCollider = &zoneCol;
    Node& marker = zone.CreateChild("daireOkalt");
    marker.SetLocalPosition({0, A::kAtisZoneMesafe, 0});
    kod.daireOkaltSprite = &Picture(marker, SortLayers::Obstacles);
    if (TemaData* tema = TemaData::Current())
        kod.daireOkaltSprite->SetSprite(tema->GetDaireOkaltSprite());

    // Balls: all four wait at the top of the orbit; the template shows the first one.
    Node& balls = g.CreateChild("topEngeller");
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
        a.SetLocalPosition({0, A::kYayResimMerkezAltta * A::kYayOlcek, 0});
        a.SetLocalScale({A::kYayOlcek, A::kYayOlcek, 1});
        std::vector<Vec2> chain;
        for (float deg = A::kYayBaslangicDerece; deg <= A::kYayBitisDerece + 0.01f; deg += 10.0f) {
            const float r = deg * kDeg2Rad;
            chain.push_back({A::kYayResimYaricap * std::cos(r),
                             A::kYayResimYaricap * std::sin(r) - A::kYayResimMerkezAltta});
        }
        a.AddComponent<EdgeCollider>(EdgeColliderDef{.points = chain, .layer = Layers::Engel});
        Picture(a, SortLayers::Obstacles);
        a.SetActive(i == 0);
    }
    arcs.SetActive(false);
    kod.topEngeller = &balls;
    kod.yayEngeller = &arcs;
    return g;
}

void BuildAnaSahne(Scene& scene) {
    SetLayers();

    // Camera with the full-view pictures, which move with it.
    Node& camNode = scene.CreateNode("Main Camera");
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

    Node& parallax = scene.CreateNode("BgParallax");
    auto& bgP = parallax.AddComponent<BgParallax>();
    for (int i = 0; i < BgParallax::BgBparallaxSayisi; ++i) {
        Node& tile = parallax.CreateChild("tile" + std::to_string(i));
        bgP.bgBtransform[static_cast<std::size_t>(i)] = &Picture(tile, SortLayers::Parallax);
    }
    camKod.parallaxErisim = &bgP;
    OnTheme(parallax, [&bgP] { bgP.BgB_Ata(); });
    Node& ultra = scene.CreateNode("UltraParallax");
    auto& ultraKod = ultra.AddComponent<UltraParallax>();
    ultraKod.sortingLayer = SortLayers::Parallax;
    camKod.testParallax = &ultraKod;
    OnTheme(ultra, [&ultraKod] { ultraKod.BgBUltraParallaxSpritesAta(); });

    // Run manager.
    Node& mgrNode = scene.CreateNode("Manager");
    mgrNode.SetTag(Tags::managerTag);
    auto& manager = mgrNode.AddComponent<Manager>();
    manager.cameraAspect = &camKod;
    manager.sfx_playerDead = Sound(mgrNode, "sfx_playerDead", "death", 0.8f);
    manager.confettiEffectLeftTemplate = [&scene](Vec2 at, float degrees) {
        SpawnConfetti(scene, at, degrees);
    };
    Node& deathBurst = scene.CreateNode("yandinParticle");
    manager.yandinParticle = &Fx(deathBurst, DeathBurstSettings());

    // Effects of a landing.
    Node& animNode = scene.CreateNode("DaireAnimasyonlariManager");
    auto& anim = animNode.AddComponent<DaireAnimasyonlariManager>();
    Node& ring = animNode.CreateChild("dropAnimSpr");
    ring.SetLocalScale({1.05f, 1.05f, 1});
    anim.dropAnimSpr = &Picture(ring, SortLayers::Effects);
    anim.dropAnimSpr->SetColor(Color::Hex(0xFFF1D6));
    manager.daireAnimasyonlariManager = &anim;
    OnTheme(animNode, [&anim] { anim.DropAnimSpriteAta(); });

    // Circle field with the three circles already in place.
    Node& fieldNode = scene.CreateNode("DaireController");
    auto& field = fieldNode.AddComponent<DaireController>();
    field.cameraAspect = &camKod;
    field.dairePref = [](Node& parent) -> Node& { return MakeGezegen(parent, 9); };
    for (int i = 0; i < DaireController::daireListSayisi; ++i)
        field.daireList[i].dairePos = &MakeGezegen(fieldNode, i);
    manager.daireController = &field;

    Node& dotNode = scene.CreateNode("DotLine");
    auto& dots = dotNode.AddComponent<DotLineCizgiKod>();
    Node& dotPref = dotNode.CreateChild("dotPref");
    dots.dotPref = &Picture(dotPref, SortLayers::Field, -1);
    dots.dotPref->SetDrawMode(SpriteDrawMode::Sliced);
    dots.dotPref->SetSize({A::kDotBoyut, A::kDotBoyut});
    dots.dotPref->SetColor(Color::White().WithAlpha(0.85f));
    field.dotLineCizgiKod = &dots;
    OnTheme(dotNode, [&dots] { dots.DotlineSpriteAta(); });

    // Star coins.
    Node& coinsNode = scene.CreateNode("StarCoinManager");
    auto& coins = coinsNode.AddComponent<StarCoinManagerKod>();
    OnTheme(coinsNode, [&coins] { coins.StarCoinSpriteAta(); });
    for (int i = 0; i < 3; ++i) {
        Node& slot = coinsNode.CreateChild("starCoin" + std::to_string(i));
        slot.SetTag(Tags::starTag);
        slot.SetPosition({0, -100, 0});
        slot.AddComponent<CircleCollider>(
            CircleColliderDef{.radius = A::kStarYaricap, .isTrigger = true, .layer = Layers::Star});
        auto& kod = slot.AddComponent<StarCoinKod>();
        Node& pic = slot.CreateChild("starPic");
        pic.SetLocalScale({A::kStarResimOlcek, A::kStarResimOlcek, 1});
        kod.starCoin = &Picture(pic, SortLayers::Coins);
        kod.starCoinManagerKod = &coins;
        coins.starCoin_Kap[static_cast<std::size_t>(i)] = &kod;
    }
    Node& starDrop = coinsNode.CreateChild("starDrop");
    coins.starDropSprite = &Picture(starDrop, SortLayers::Effects);
    coins.starDropSprite->SetColor(Color::Hex(0xFFD166));
    Node& coinBurst = coinsNode.CreateChild("starCoinPatlama");
    coins.starCoinPatlamaEfect = &Fx(coinBurst, CoinBurstSettings());

    // The character, hidden until a run starts.
    Node& player = scene.CreateNode("Player");
    player.SetTag(Tags::Player);
    player.AddComponent<Rigidbody>(RigidbodyDef{.type = BodyType::Dynamic, .interpolate = true});
    auto& capsule = player.AddComponent<CapsuleCollider>(
        CapsuleColliderDef{.size = {A::kKarakterGenislikPx / 100, A::kKarakterYukseklikPx / 100},
                           .offset = {0, A::kKarakterOrta},
                           .layer = Layers::Player});
    auto& hareket = player.AddComponent<Hareket>();
    player.AddComponent<Kivra::UpdateComponent>();
    player.AddComponent<Kivra::FixedStepComponent>();
    auto& atis = player.AddComponent<AtisController>();
    hareket.atisController = &atis;
    hareket.daireController = &field;
    hareket.bodyCollider = &capsule;
    hareket.KData = KarakterData::Current();
    Node& fit = player.CreateChild("spriteFit");
    auto& fitKod = fit.AddComponent<SpriteFitContent>();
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
    Node& dust = scene.CreateNode("jumpToz");
    hareket.jumpTozParticle = &Fx(dust, JumpDustSettings());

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
    clean.AddComponent<EdgeCollider>(
        EdgeColliderDef{.points = {{-A::kDeliksizCizgiYariGenislik, A::kKarakterOrta},
                                   {A::kDeliksizCizgiYariGenislik, A::kKarakterOrta}},
                        .isTrigger = true,
                        .layer = Layers::Detector});
    auto& cleanKod = clean.AddComponent<DeliksizAtisCollider>();
    cleanKod.atisController = &atis;
    atis.harikaAtisCollider = &greatKod;
    atis.tegetCarpismaKod = &grazeKod;
    atis.deliksizAtisCollider = &cleanKod;
    manager.player = &hareket;
    manager.atisController = &atis;
    player.SetActive(false);

    // Landing effects and shot texts.
    Node& tweenNode = scene.CreateNode("DaireTweenler");
    auto& tweenler = tweenNode.AddComponent<DaireTweenler>();
    tweenler.atisController = &atis;
    tweenler.camKod = &camKod;
    tweenler.flashGroundSpriteKod = &flashKod;
    tweenler.daireAnimasyonlari = &anim;
    tweenler.parcaParticle = &Fx(tweenNode.CreateChild("parca"), LandingPiecesSettings());
    tweenler.daireSplashEffect = &Fx(tweenNode.CreateChild("splash"), LandingSplashSettings());
    Node& texts = tweenNode.CreateChild("HarikaAtis3D");
    texts.SetLocalPosition({0, A::kGezegenYaricap + 0.35f, 0});
    auto& harika = texts.AddComponent<HarikaAtis3D>();
    harika.atisController = &atis;
    harika.artiSCORETextTMP = &Text(texts.CreateChild("artiScore"), 44, Color::White(), 2);
    // The word floats on a line of its own above the points, which follow it 0.4 s later.
    Node& wordLine = texts.CreateChild("kelimeSatiri");
    wordLine.SetLocalPosition({0, 0.5f, 0});
    harika.komboAtisTextTMP = &Text(wordLine.CreateChild("kombo"), 40, Color::Hex(0xFFD166), 1);
    harika.doubleAtisTextTMP = &Text(wordLine.CreateChild("double"), 40, Color::Hex(0x9BE6D2), 1);
    Localized(texts.CreateChild("metinler"), "PERPECT_ATIS",
              [&harika](const std::string& s) { harika.LOCALIZE_HarikaAtisTextGuncelle(s); });
    Localized(harika.doubleAtisTextTMP->node(), "DOUBLE_ATIS",
              [t = harika.doubleAtisTextTMP](const std::string& s) { t->SetText(s); });
    tweenler.harikaAtis3D = &harika;
    hareket.daireTweenler = &tweenler;

    // Score, record banner and the game-over flow.
    Node& hud = CreateCanvas(scene, "inGameCanvas", {.sortOrder = 5});
    auto& hudKod = hud.AddComponent<inGameCanvasManagerKod>();
    Node& iskaKap = CreateUiNode(hud, "iskaKap", AnchoredAt({0.5f, 0.62f}, {520, 110}));
    iskaKap.AddComponent<CanvasGroup>();
    Label& iskaText = CreateLabel(iskaKap, "iskaText", Stretched(), "", 72, Color::Hex(0x9BE6FF));
    Localized(iskaText.node(), "TEGET_ATIS",
              [&iskaText](const std::string& s) { iskaText.SetText(s); });
    grazeKod.iskaKap = &iskaKap;
    Node& score = camNode.CreateChild("puanText3D");
    hudKod.puanTextTMP3D = &Text(score, 110, Color::White(), 5);
    Node& rekor = camNode.CreateChild("oyunIciRekorText");
    hudKod.oyunIciRekorText = &Text(rekor, 56, Color::Hex(0xFFD166), 6);
    Localized(rekor, "YENI_REKOR",
              [t = hudKod.oyunIciRekorText](const std::string& s) { t->SetText(s); });
    hudKod.managerErisim = &manager;
    manager.igCanvasErisim = &hudKod;
    manager.puanText3D = &score;
    Node& yandin = scene.CreateNode("YandinPanel");
    auto& yandinKod = yandin.AddComponent<YandinPanelKod>();
    Node& yandinFlash = camNode.CreateChild("yandinFlash");
    yandinKod.yandinFlash = &Picture(yandinFlash, SortLayers::Flash, 1);
    yandinKod.yandinFlash->SetColor(Color::Hex(0xFF4F6D, 0));
    yandinKod.yandinFlash->SetEnabled(false);
    manager.yandinPanelKod = &yandinKod;

    // Main menu: a canvas over the idle field with the title, the best score and a play button
    // in the middle of the screen.
    Node& menu = CreateCanvas(scene, "AnaMenuCanvas", {.sortOrder = 10});
    CreateLabel(menu, "baslik", AnchoredAt({0.5f, 0.76f}, {1000, 260}), "Yörünge", 170)
        .SetOverflow(TextOverflow::ShrinkToFit);
    Label& best = CreateLabel(menu, "enIyi", AnchoredAt({0.5f, 0.66f}, {900, 90}), "", 56,
                              Color::White().WithAlpha(0.9f));
    Node& play = CreateUiNode(menu, "playButton", AnchoredAt({0.5f, 0.5f}, {300, 300}));
    play.AddComponent<Image>().SetSprite(UiAtlas::Get("button_round"));
    play.GetComponent<Image>()->SetColor(Color::White());
    CreateImage(play, "icon", AnchoredAt({0.5f, 0.5f}, {150, 150}, {8, 0}), Color::Hex(0xE0709A),
                UiAtlas::Get("icon_play"))
        .SetRaycastTarget(false);
    auto& playButton = play.AddComponent<Button>();
    Label& hint = CreateLabel(menu, "ipucu", AnchoredAt({0.5f, 0.36f}, {900, 90}), "", 48,
                              Color::White().WithAlpha(0.85f));
    Localized(hint.node(), "MENU_IPUCU", [&hint](const std::string& s) { hint.SetText(s); });
    // The settings button sits in the top-right corner, clear of the play button.
    Image& ayarlar = CreateImage(menu, "ayarlarButton", AnchoredAt({1, 1}, {150, 150}, {-48, -60}),
                                 Color::White(), UiAtlas::Get("button_round"));
    CreateImage(ayarlar.node(), "icon", AnchoredAt({0.5f, 0.5f}, {84, 84}, {0, 5}),
                Color::Hex(0xE0709A), UiAtlas::Get("icon_settings"))
        .SetRaycastTarget(false);
    auto& ayarlarButton = ayarlar.node().AddComponent<Button>();
    AyarlarEkrani& ayarlarEkrani =
        BuildAyarlarEkrani(scene, {.sortOrder = 20, .anaPanel = &menu.AddComponent<CanvasGroup>()});
    Node& uiNode = scene.CreateNode("UIManager");
    auto& ui = uiNode.AddComponent<UIManager>();
    ui.anaMenu = &menu;
    // The run manager hides and shows the menu itself; it knows the menu only as a node, so
    // gameplay never includes the screens that call into it.
    manager.anaMenuCanvas = &menu;
    ui.playButton = &playButton;
    ui.enIyiSkor = &best;
    ui.ayarlarButton = &ayarlarButton;
    ui.ayarlarEkrani = &ayarlarEkrani;

    score.AddComponent<EkranCapasi>().dikey = 0.78f;
    rekor.AddComponent<EkranCapasi>().dikey = 0.6f;
    yandinFlash.AddComponent<EkranCapasi>().tamEkranDuzRenk = true;
}

}  // namespace yorunge
