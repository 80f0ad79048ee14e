/*
 * Builds the manager nodes and gives the game manager its handles to them. Each sound has its own
 * child node with a source and a controller that SoundManager points to. Without an audio system
 * the nodes are still built, but their sources get no clip.
 */
#include "game/state/GlobalStateObjects.h"

#include "engine/audio/AudioSystem.h"
#include "game/state/GameManager.h"

GameManager& BuildGlobalStateObjects(engine::Scene& scene) {
    SOManager& so = scene.CreateNode("SOManager").AddComponent<SOManager>();
    engine::Node& gmNode = scene.CreateNode("GameManager");
    // Under the game manager, which outlives the global scene: the buttons of every later scene
    // click through it.
    engine::Node& soundNode = gmNode.CreateChild("SoundManager");
    SoundManager& sound = soundNode.AddComponent<SoundManager>();
    engine::Node& click = soundNode.CreateChild("sfx_buttonClick");
    engine::AudioSource& source = click.AddComponent<engine::AudioSource>();
    if (engine::AudioSystem* audio = engine::AudioSystem::Current())
        source.SetClip(audio->FindClip("click"));
    sound.sfx_buttonClick = &click.AddComponent<AudioController>();
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (audio) OdulSesleriniEkle(*audio);
    for (OdulSesi ses : kOdulSesleri) {
        engine::Node& n = soundNode.CreateChild(std::string(OdulSesiAdi(ses)));
        engine::AudioSource& s = n.AddComponent<engine::AudioSource>();
        if (audio) s.SetClip(audio->FindClip(OdulSesiAdi(ses)));
        // The enum's numeric value is the slot, so odulSesleri needs room for the largest value in
        // kOdulSesleri.
        sound.odulSesleri[static_cast<std::size_t>(ses)] = &n.AddComponent<AudioController>();
    }
    GameManager& gm = gmNode.AddComponent<GameManager>();
    gm.soManager = &so;
    // GameManager falls back to a live instance for the other two handles but not for this one:
    // left unset, OdulSesiCal plays nothing.
    gm.soundManager = &sound;
    if (Kivra::UpdateManager* um = scene.FindComponent<Kivra::UpdateManager>())
        gm.updateManager = um;
    return gm;
}
