#include "game/gameplay/HayaletKod.h"

#include <cmath>
#include <limits>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/SpriteFitContent.h"
#include "game/rewards/GunlukKosu.h"
#include "game/state/GameManager.h"
#include "game/state/HayaletAyari.h"
#include "game/state/StateServices.h"

namespace {

// Tracks are written off the main thread: a long run's file is most of a MiB, and a death's
// frames must not wait for the disk. One writer for the process; a newer track replaces one
// not yet started.
engine::LatestJobWorker& Yazici() {
    static auto* w = new engine::LatestJobWorker();
    return *w;
}

float AciLerp(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return a + d * t;
}

}  // namespace

void HayaletKod::Awake() {
    instance = this;
}

void HayaletKod::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HayaletKod::Start() {
    if (gorunum) gorunum->SetActive(false);
    GameManager* gm = GameManager::instance();
    aktif_ = GunlukKosu::Aktif() && gm && gm->menuState == MenuState::Game;
    if (!aktif_) return;
    // Ten minutes of steps up front, so that recording allocates nothing in a usual run.
    kayit_.reserve(30'000);
    StartRoutine(Adimlar());
    if (!HayaletAyari::On()) return;
    const StateServices* services = StateServices::Current();
    if (!services) return;
    // A track still on its way to the disk (the last try's) is the one to race.
    YazmayiBitir();
    yaris_ = HayaletDosyalari::Oku(services->dataFolder(), HayaletIzi::Kimin::Kendi,
                                   GunlukKosu::AktifGun().tarih.Metin());
}

engine::Routine HayaletKod::Adimlar() {
    for (;;) {
        co_await engine::NextPhysicsStep();
        Adim();
    }
}

void HayaletKod::Adim() {
    if (player && kayit_.size() < HayaletIzi::kEnFazlaAdim) {
        HayaletIzi::Adim a{std::numeric_limits<float>::quiet_NaN(), 0, 0};
        // The body's pose as the step left it, not the node's drawn (interpolated) one, which
        // depends on the frame's timing.
        if (player->node().activeInHierarchy()) {
            if (const engine::Rigidbody* rb = player->body()) {
                const engine::Vec2 p = rb->position();
                a = {p.x, p.y, rb->rotation()};
            } else {
                const engine::Vec3 p = player->node().position();
                a = {p.x, p.y, player->node().rotationZ()};
            }
        }
        kayit_.push_back(a);
    }
    ++adim_;
}

void HayaletKod::Update() {
    if (!yaris_ || !gorunum) return;
    const std::vector<HayaletIzi::Adim>& track = yaris_->adimlar;
    const engine::Time& t = engine::App::Current().time();
    // As bodies are drawn: between the pose before the frame's last step and the one after it.
    const float alpha = std::clamp(
        static_cast<float>((t.time - t.fixedTime) / engine::Time::fixedDeltaTime), 0.0f, 1.0f);
    if (adim_ < 2 || adim_ > track.size()) {
        // Its run ended here (or has not begun): the ghost goes and does not come back.
        if (gorunum->activeSelf()) gorunum->SetActive(false);
        return;
    }
    Goster(adim_ - 2, alpha);
}

void HayaletKod::Goster(std::size_t i, float alpha) {
    const HayaletIzi::Adim& a = yaris_->adimlar[i];
    const HayaletIzi::Adim& b = yaris_->adimlar[i + 1];
    if (std::isnan(a.x) || std::isnan(b.x)) {
        if (gorunum->activeSelf()) gorunum->SetActive(false);
        return;
    }
    if (!gorunum->activeSelf()) gorunum->SetActive(true);
    // The character's picture as it is now (the shop may have changed it since Start).
    if (resim && player && player->playerSpriteView &&
        !(resim->sprite().texture == player->playerSpriteView->sprite().texture &&
          resim->sprite().u0 == player->playerSpriteView->sprite().u0 &&
          resim->sprite().v0 == player->playerSpriteView->sprite().v0)) {
        resim->SetSprite(player->playerSpriteView->sprite());
        if (player->spriteFitContent && resim->node().parent()) {
            engine::Node& fit = *resim->node().parent();
            fit.SetLocalPosition(player->spriteFitContent->node().localPosition());
            fit.SetLocalScale(player->spriteFitContent->node().localScale());
            resim->node().SetLocalPosition(player->playerSpriteView->node().localPosition());
            resim->node().SetLocalScale(player->playerSpriteView->node().localScale());
        }
    }
    const float z = gorunum->position().z;
    gorunum->SetPosition({a.x + (b.x - a.x) * alpha, a.y + (b.y - a.y) * alpha, z});
    gorunum->SetRotationZ(AciLerp(a.aci, b.aci, alpha));
}

void HayaletKod::KosuBitti(int skor, bool gununEnIyisi) {
    if (!aktif_ || !gununEnIyisi) return;
    const StateServices* services = StateServices::Current();
    if (!services || services->dataFolder().empty()) return;
    HayaletIzi iz;
    iz.gun = GunlukKosu::AktifGun().tarih.Metin();
    iz.tohum = GunlukKosu::GunlukTohum(GunlukKosu::AktifGun().tarih);
    iz.skor = skor;
    iz.kimin = HayaletIzi::Kimin::Kendi;
    // The steps after the death are not the run's: the ghost ends where it died.
    std::size_t n = kayit_.size();
    while (n > 0 && std::isnan(kayit_[n - 1].x)) --n;
    iz.adimlar.assign(kayit_.begin(), kayit_.begin() + static_cast<std::ptrdiff_t>(n));
    Yazici().Post([folder = services->dataFolder(), iz = std::move(iz)] {
        HayaletDosyalari::Yaz(folder, iz);
    });
}

void HayaletKod::YazmayiBitir() {
    Yazici().Flush();
}
