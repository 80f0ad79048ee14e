/*
 * Builds the main scene step by step, from the collision rules and the camera to the HUD, the menu
 * and the advertisements. One AnaSahneParcalari is passed through the build functions, and a part
 * left in it by one, such as camKod, is read by a later one, so their order matters. The parca
 * helpers set up the components that go on the nodes.
 */
#include "game/layout/AnaSahne.h"

#include "engine/audio/AudioSystem.h"
#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/SimulatedAds.h"
#include "game/ads/AdMobManager.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/Tags.h"
#include "game/layout/AnaSahneParcalari.h"
#include "game/layout/Effects.h"
#include "game/rewards/GunlukKosu.h"
#include "game/screens/UiAtlas.h"
#include "game/shop/TemaSwitcher.h"
#include "game/state/AudioController.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace yorunge {
namespace {

void SetLayers() {
    PhysicsSystem& physics = PhysicsSystem::Of(App::Current());
    // Starts from no collisions at all, so of the pairs set here only those named below meet. b
    // starts at a, so each pair is visited once, a layer with itself included.
    for (int a = 0; a < PhysicsSystem::kLayerCount; ++a)
        for (int b = a; b < PhysicsSystem::kLayerCount; ++b) physics.SetLayersCollide(a, b, false);
    physics.SetLayersCollide(Layers::Player, Layers::Gezegen, true);
    physics.SetLayersCollide(Layers::Player, Layers::Engel, true);
    physics.SetLayersCollide(Layers::Player, Layers::Star, true);
    physics.SetLayersCollide(Layers::Detector, Layers::Engel, true);
    physics.SetLayersCollide(Layers::Detector, Layers::Gezegen, true);
    physics.SetLayersCollide(Layers::Detector, Layers::AtisZone, true);
}

}  // namespace

namespace parca {

SpriteRenderer& Picture(Node& n, int layer, int order) {
    auto& r = n.AddComponent<SpriteRenderer>();
    r.SetSortingLayer(layer);
    r.SetSortingOrder(order);
    return r;
}

// Without an audio system the node, source and controller are still made, just without a clip, so
// the caller gets a non-null pointer either way.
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

WorldText& Text(Node& n, int size, Color color, int order) {
    auto& t = n.AddComponent<WorldText>();
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetSortingLayer(SortLayers::Text);
    t.SetSortingOrder(order);
    return t;
}

WorldText& Outlined(WorldText& text) {
    // The width is worked out from the font size at this moment, so the size has to be set first.
    text.SetOutline(kGeriBildirimKontur,
                    static_cast<float>(text.fontSize()) * kGeriBildirimKonturOrani);
    return text;
}

void Localized(Node& n, const char* key, std::function<void(const std::string&)> set) {
    auto& binder = n.AddComponent<LocalizedTextBinder>();
    // Set before the entry, so that the binder already has somewhere to put the text when it
    // learns the key.
    binder.setText = std::move(set);
    binder.SetEntry("StringLangTable", key);
}

void OnTheme(Node& n, std::function<void()> redraw) {
    n.AddComponent<TemaSwitcher>().temaSwitchEvent.AddListener(std::move(redraw));
}

}  // namespace parca

void BuildYonetici(AnaSahneParcalari& p) {
    Node& mgrNode = p.scene.CreateNode("Manager");
    mgrNode.SetTag(Tags::managerTag);
    auto& manager = mgrNode.AddComponent<Manager>();
    manager.cameraAspect = p.camKod;
    manager.sfx_playerDead = parca::Sound(mgrNode, "sfx_playerDead", "death", 0.8f);
    // Captures the scene rather than p, which refers to a local of BuildAnaSahne and is gone once
    // the build returns, while this callback stays with the manager.
    manager.confettiEffectLeftTemplate = [&scene = p.scene](Vec2 at, float degrees) {
        SpawnConfetti(scene, at, degrees);
    };
    Node& deathBurst = p.scene.CreateNode("yandinParticle");
    manager.yandinParticle = &parca::Fx(deathBurst, DeathBurstSettings());
    p.manager = &manager;
}

// The looks go only to the simulated ad service: the cast gives null for another one or for none.
void BuildReklam(AnaSahneParcalari& p) {
    p.scene.CreateNode("AdMobManager").AddComponent<AdMobManager>();
    // The simulated network's screen in the interface's shapes.
    if (auto* sim = dynamic_cast<SimulatedAds*>(RewardedAds::Current()))
        sim->SetLooks(UiAtlas::Get("button_pill"), UiAtlas::Get("button_round"));
}

void BuildAnaSahne(Scene& scene) {
    // First: the field below draws from the generator, which a daily run seeds with its day.
    GameManager* gm = GameManager::instance();
    // Without a GameManager the build counts as not being a run.
    GunlukKosu::SahneKuruluyor(gm && gm->menuState == MenuState::Game);
    SetLayers();
    AnaSahneParcalari parts{.scene = scene};
    BuildKamera(parts);
    BuildYonetici(parts);
    BuildAlan(parts);
    BuildKarakter(parts);
    BuildHud(parts);
    BuildMenu(parts);
    BuildReklam(parts);
}

}  // namespace yorunge
