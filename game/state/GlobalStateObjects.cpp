#include "game/state/GlobalStateObjects.h"

#include "engine/audio/AudioSystem.h"
#include "game/state/GameManager.h"

GameManager& BuildGlobalStateObjects(engine::Scene& scene) {
    SOManager& so = scene.CreateNode("SOManager").AddComponent<SOManager>();
    engine::Node& soundNode = scene.CreateNode("SoundManager");
    SoundManager& sound = soundNode.AddComponent<SoundManager>();
    engine::Node& click = soundNode.CreateChild("sfx_buttonClick");
    engine::AudioSource& source = click.AddComponent<engine::AudioSource>();
    if (engine::AudioSystem* audio = engine::AudioSystem::Current())
        source.SetClip(audio->FindClip("click"));
    sound.sfx_buttonClick = &click.AddComponent<AudioController>();
    GameManager& gm = scene.CreateNode("GameManager").AddComponent<GameManager>();
    gm.soManager = &so;
    gm.soundManager = &sound;
    if (Kivra::UpdateManager* um = scene.FindComponent<Kivra::UpdateManager>())
        gm.updateManager = um;
    return gm;
}
