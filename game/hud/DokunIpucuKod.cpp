#include "game/hud/DokunIpucuKod.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/core/PerApp.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/Manager.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {

/// The explanation waits for the run after the short one (the scene reloads in between).
struct KisaTurBekliyor {
    bool bekliyor = false;
};

constexpr float kGecis = 5.0f;   // alpha per second as the hint comes and goes
constexpr float kBuyume = 2.0f;  // scale per second as it grows and settles

}  // namespace

bool DokunIpucuKod::KisaTuruAcikla() {
    GameManager* gm = GameManager::instance();
    if (!gm || gm->gData.kisaTurAciklamaSayisi >= kKisaTurAciklamaSiniri) return false;
    ++gm->gData.kisaTurAciklamaSayisi;
    Kivra::PerApp<KisaTurBekliyor>().bekliyor = true;
    return true;
}

bool DokunIpucuKod::IpucuGerekli() const {
    const GameManager* gm = GameManager::instance();
    const Manager* m = Manager::instance;
    if (!gm || !m || m->isDead || gm->menuState != MenuState::Game) return false;
    return gm->gData.inisSayisi < kIpucuInisSiniri && m->turInisSayisi < kTurInisSiniri;
}

bool DokunIpucuKod::SiradakiGezegeneBakiyor(float yaricap) {
    const Manager* m = Manager::instance;
    if (!m || !m->player || !m->daireController) return false;
    const Hareket& player = *m->player;
    if (player.playerState != Hareket::PlayerState::Donuyor) return false;
    DaireController& field = *m->daireController;
    const GezegenKod* target = field.daireList.NextCurrentItem().gezegenKod;
    if (!target) return false;
    const Vec2 dir = player.node().up();
    const Vec2 from = player.node().position().xy();
    const Vec2 to = target->node().position().xy() - from;
    const float along = Vec2::Dot(to, dir);
    if (along <= 0) return false;
    const float off = std::sqrt(std::max(0.0f, to.SqrLength() - along * along));
    return off < yaricap;
}

void DokunIpucuKod::OnEnable() {
    ipucuAlfa_ = 0;
    ipucuBoy_ = 1;
    if (ipucu) ipucu->SetAlpha(0);
    KisaTurBekliyor& k = Kivra::PerApp<KisaTurBekliyor>();
    kisaTurKalan_ = k.bekliyor ? kKisaTurSure : 0;
    k.bekliyor = false;
    if (kisaTur) kisaTur->SetAlpha(kisaTurKalan_ > 0 ? 1 : 0);
}

void DokunIpucuKod::Update() {
    const float dt = App::Current().time().unscaledDeltaTime;
    // Shown whole (a faded text would not read on a pale sky); timed to the orbit, it grows
    // while a tap now would fly at the next planet and settles back between.
    const bool gerekli = IpucuGerekli();
    const float hedef = gerekli ? 1.0f : 0.0f;
    if (ipucuAlfa_ < hedef)
        ipucuAlfa_ = std::min(hedef, ipucuAlfa_ + kGecis * dt);
    else
        ipucuAlfa_ = std::max(hedef, ipucuAlfa_ - kGecis * dt);
    const float hedefBoy = gerekli && SiradakiGezegeneBakiyor(hedefYaricap) ? kBuyuk : 1.0f;
    if (ipucuBoy_ < hedefBoy)
        ipucuBoy_ = std::min(hedefBoy, ipucuBoy_ + kBuyume * dt);
    else
        ipucuBoy_ = std::max(hedefBoy, ipucuBoy_ - kBuyume * dt);
    if (ipucu) {
        if (ipucu->alpha() != ipucuAlfa_) ipucu->SetAlpha(ipucuAlfa_);
        ipucu->node().SetLocalScale({ipucuBoy_, ipucuBoy_, 1});
    }
    if (kisaTurKalan_ > 0) {
        kisaTurKalan_ -= dt;
        // The last half second fades it out.
        if (kisaTur) kisaTur->SetAlpha(std::clamp(kisaTurKalan_ / 0.5f, 0.0f, 1.0f));
    }
}
