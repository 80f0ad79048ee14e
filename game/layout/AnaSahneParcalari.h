// The parts of the main scene "anaSahne" and their builders. Each builder makes one part and
// links it to the parts built before it; the scene load then checks every required link
// (Component::RequireLinks), so a part left out fails the load, naming what it should have set.
#pragma once

#include <functional>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"

class AtisController;
class CameraAspect;
class DaireAnimasyonlariManager;
class DaireController;
class FlashGroundSpriteKod;
class Hareket;
class IskaCarpismaKod;
class Manager;
class AudioController;
class inGameCanvasManagerKod;

namespace yorunge {

/// What the builders of the main scene hand on to the ones after them, in build order.
struct AnaSahneParcalari {
    engine::Scene& scene;
    /// BuildKamera: the camera node (the HUD's world texts ride on it) and its parts.
    engine::Node* kamera = nullptr;
    CameraAspect* camKod = nullptr;
    FlashGroundSpriteKod* flash = nullptr;
    /// BuildYonetici: the run manager, which the later parts report to.
    Manager* manager = nullptr;
    /// BuildAlan: the circle field and the landing ring.
    DaireController* alan = nullptr;
    DaireAnimasyonlariManager* anim = nullptr;
    /// BuildKarakter: the character, its shot scoring and its graze detector.
    Hareket* hareket = nullptr;
    AtisController* atis = nullptr;
    IskaCarpismaKod* iska = nullptr;
};

/// The camera with the full-view pictures and the two parallax backgrounds.
void BuildKamera(AnaSahneParcalari& p);
/// The run manager with its death sound, death burst and confetti.
void BuildYonetici(AnaSahneParcalari& p);
/// The circle field with its three circles, the guide line, the star coins and the landing ring.
void BuildAlan(AnaSahneParcalari& p);
/// The character (hidden until a run starts), its detectors, landing effects and shot texts.
void BuildKarakter(AnaSahneParcalari& p);
/// The score, the record banner, the graze word and the game-over flow.
void BuildHud(AnaSahneParcalari& p);
/// The game-over flow: its flash, the sheet over the play field, the high-score panel and the
/// two game-over screens (called by BuildHud, whose score they keep above the sheet).
void BuildYandinPanel(AnaSahneParcalari& p, inGameCanvasManagerKod& hud);
/// The main menu over the idle field with its UIManager, the exit panel and the loader of the
/// on-demand screens.
void BuildMenu(AnaSahneParcalari& p);
/// The ad service, and the simulated network's screen looks.
void BuildReklam(AnaSahneParcalari& p);

/// Small makers shared by the builders.
namespace parca {

engine::SpriteRenderer& Picture(engine::Node& n, int layer, int order = 0);
/// A sound player that follows the sound setting.
AudioController* Sound(engine::Node& parent, const char* name, const char* clip, float volume);
engine::ParticleSystem& Fx(engine::Node& n, engine::ParticleSettings settings);
engine::WorldText& Text(engine::Node& n, int size, engine::Color color, int order = 0);
/// The dark ring around the feedback texts that float over the sky (the shot words, the points,
/// the graze word): light yellows and cyans on pastel skies read only with it. Widths are a
/// tenth of the font size.
inline constexpr engine::Color kGeriBildirimKontur = engine::Color::Hex(0x24122E);
inline constexpr float kGeriBildirimKonturOrani = 0.1f;
/// `text` with that ring.
engine::WorldText& Outlined(engine::WorldText& text);
/// Keeps a text in the selected language through `set`.
void Localized(engine::Node& n, const char* key, std::function<void(const std::string&)> set);
/// Binds `redraw` to theme changes on `n`.
void OnTheme(engine::Node& n, std::function<void()> redraw);

}  // namespace parca

}  // namespace yorunge
