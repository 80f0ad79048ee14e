#include "tools/game/AutoPlayBot.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/services/SimulatedAds.h"
#include "game/ads/ReklamliYandinCanvasKod.h"
#include "game/ads/ReklamsizYandinCanvasKod.h"
#include "game/ads/YandinPanelKod.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/Manager.h"
#include "game/layout/AlanAyarlari.h"
#include "game/layout/Kontroller.h"
#include "game/state/GameManager.h"

namespace A = AlanAyarlari;

namespace yorunge {
namespace {

/// Distance from `q` to the segment from `a` along `dir` for `length` units.
float SegmentDistance(engine::Vec2 a, engine::Vec2 dir, float length, engine::Vec2 q) {
    float t = engine::Vec2::Dot(q - a, dir);
    t = t < 0 ? 0 : (t > length ? length : t);
    return (a + dir * t - q).Length();
}

engine::Vec2 Turned(engine::Vec2 p, engine::Vec2 centre, float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    const engine::Vec2 d = p - centre;
    return {centre.x + std::cos(r) * d.x - std::sin(r) * d.y,
            centre.y + std::sin(r) * d.x + std::cos(r) * d.y};
}

/// Whether the flight from `from` along `dir` for `length` units passes a visible obstacle of
/// `planet`, where it stands now or where it will have turned to when the character gets
/// there (flying at `speed`, after `lead` seconds before the tap takes effect).
bool Blocked(const GezegenKod& planet, engine::Vec2 from, engine::Vec2 dir, float length,
             float speed, float lead) {
    constexpr float margin = 0.26f;  // half the character's width, and a little more
    const engine::Vec2 centre = planet.node().position().xy();
    auto hits = [&](engine::Vec2 p, float radius, float degreesPerSecond) {
        if (SegmentDistance(from, dir, length, p) < radius + margin) return true;
        const float t = lead + std::max(0.0f, engine::Vec2::Dot(p - from, dir)) / speed;
        return SegmentDistance(from, dir, length, Turned(p, centre, degreesPerSecond * t)) <
               radius + margin;
    };
    if (planet.engelType == EngelType::TopEngel)
        for (int i = 0; i < planet.aktifTopEngelSayi(); ++i) {
            const engine::Node* ball = planet.topEngel(i);
            if (ball && ball->activeInHierarchy() &&
                hits(ball->position().xy(), A::kTopEngelYaricap,
                     planet.engelHiz * planet._donusYonuZ))
                return true;
        }
    if (planet.engelType == EngelType::YayEngel)
        for (int i = 0; i < planet.aktifYayEngelSayi(); ++i) {
            const engine::Node* arc = planet.yayEngel(i);
            if (!arc || !arc->activeInHierarchy()) continue;
            if (auto* edge = arc->GetComponent<engine::EdgeCollider>())
                for (engine::Vec2 p : edge->points())
                    if (hits(arc->TransformPoint(p), 0.0f,
                             (planet.engelHiz + 5) * planet._donusYonuZ))
                        return true;
        }
    return false;
}

}  // namespace

bool AutoPlayBot::YolAcik(const Hareket& player, const GezegenKod& from, const GezegenKod& target) {
    const engine::Vec2 dir = player.node().up();
    const engine::Vec2 start = player.node().position().xy() + dir * A::kKarakterOrta;
    const engine::Vec2 centre = target.node().position().xy();
    const float t = engine::Vec2::Dot(centre - start, dir);
    if (t <= 0) return false;
    const float off = std::sqrt(std::max(0.0f, (centre - start).SqrLength() - t * t));
    if (off > A::kGezegenYaricap - 0.1f) return false;
    const float reach =
        t - std::sqrt(std::max(0.0f, A::kGezegenYaricap * A::kGezegenYaricap - off * off));
    const float lead = 2.0f / 60.0f;  // the tap reaches the game a frame or two later
    return !Blocked(from, start, dir, reach, player.PlayerAtisHizi, lead) &&
           !Blocked(target, start, dir, reach, player.PlayerAtisHizi, lead);
}

void AutoPlayBot::Awake() {
    const engine::AppOptions& o = engine::App::Current().options();
    rng_.Seed(o.seed ^ 0xB07B07B07ull);
}

void AutoPlayBot::Tap(engine::Vec2 screenPoint) {
    if (engine::Input* input = engine::Input::Current()) {
        input->PointerDown(0, screenPoint);
        releasePending_ = true;
    }
}

bool AutoPlayBot::TapKontrol(const char* path) {
    const std::optional<Kontrol> k = KontrolBul(engine::App::Current(), path);
    if (!k || !k->interactable) return false;
    Tap({k->rect.x + k->rect.width / 2, k->rect.y + k->rect.height / 2});
    return true;
}

void AutoPlayBot::Geri() {
    if (engine::Input* input = engine::Input::Current()) {
        input->BackKeyDown();
        backReleasePending_ = true;
    }
}

bool AutoPlayBot::ReklamOyna() {
    auto* ads = dynamic_cast<engine::SimulatedAds*>(engine::RewardedAds::Current());
    if (!ads || !ads->showing()) {
        reklamKapat_ = -1;
        return false;
    }
    if (reklamKapat_ < 0) {
        // Mostly watched to the end; now and then closed early, which pays nothing.
        reklamErkenKapat_ = rng_.Range(0, 100) < 12;
        reklamKapat_ = reklamErkenKapat_ ? rng_.Range(30, 150) : rng_.Range(10, 60);
    }
    if (!reklamErkenKapat_ && ads->secondsLeft() > 0) return true;
    if (reklamKapat_ > 0) {
        --reklamKapat_;
        return true;
    }
    TapKontrol("SimulatedAdScreen/CloseButton");
    reklamKapat_ = 30;
    return true;
}

bool AutoPlayBot::YandinOyna() {
    YandinPanelKod* yandin = YandinPanelKod::instance();
    if (!yandin) return false;
    const ReklamliYandinCanvasKod* teklif = yandin->reklamliYandinCanvasKod;
    const ReklamsizYandinCanvasKod* bitti = yandin->reklamsizYandinCanvasKod;
    const void* ekran = teklif->acik()  ? static_cast<const void*>(teklif)
                        : bitti->acik() ? static_cast<const void*>(bitti)
                                        : nullptr;
    if (ekran != ekran_) {
        // A new screen: a person looks at it for a moment, then chooses.
        ekran_ = ekran;
        secim_ = Secim::Yok;
        if (ekran == teklif) {
            const int r = rng_.Range(0, 100);
            secim_ = r < 55   ? Secim::Izle
                     : r < 75 ? Secim::Reddet
                     : r < 88 ? Secim::Geri
                              : Secim::Bekle;
            // Declining waits for the button (it comes after 2 s); watching does not.
            secimBekle_ = secim_ == Secim::Izle ? rng_.Range(30, 90) : rng_.Range(150, 300);
        } else if (ekran == bitti) {
            const int r = rng_.Range(0, 100);
            secim_ = r < 78 ? Secim::YenidenBasla : r < 92 ? Secim::AnaMenu : Secim::GeriGeri;
            altinIzle_ = rng_.Range(0, 100) < 15;
            // The back key may come while the pieces still pop in (it then only hurries them).
            secimBekle_ = secim_ == Secim::GeriGeri ? rng_.Range(5, 40) : rng_.Range(40, 120);
        }
    }
    if (!ekran) return false;
    if (secimBekle_ > 0) {
        --secimBekle_;
        return true;
    }
    if (ekran == bitti && altinIzle_) {
        // The extra gold first: the advertisement loads, shows and is watched (ReklamOyna);
        // then the bot makes its choice.
        altinIzle_ = false;
        TapKontrol("ReklamsizYandinCanvas/icerik/AltinReklamButton");
        secimBekle_ = 150;
        return true;
    }
    switch (secim_) {
        case Secim::Izle:
            // Once the advertisement has been asked for, the offer just waits.
            TapKontrol("ReklamliYandinCanvas/icerik/panel/ReklamIzleDevamButton");
            secim_ = Secim::Bekle;
            break;
        case Secim::Reddet:
            if (!TapKontrol("ReklamliYandinCanvas/icerik/panel/ReddetButton")) secimBekle_ = 10;
            break;
        case Secim::Geri:
        case Secim::GeriGeri:
            Geri();
            secimBekle_ = 20;
            break;
        case Secim::YenidenBasla:
            TapKontrol("ReklamsizYandinCanvas/icerik/YenidenBaslaButtonHucre/YenidenBaslaButton");
            secimBekle_ = 60;
            break;
        case Secim::AnaMenu:
            TapKontrol("ReklamsizYandinCanvas/icerik/AnaMenuButtonHucre/AnaMenuButton");
            secimBekle_ = 60;
            break;
        case Secim::Bekle:
        case Secim::Yok:
            break;
    }
    return true;
}

void AutoPlayBot::Update() {
    engine::Input* input = engine::Input::Current();
    if (!input) return;
    if (releasePending_) {
        input->PointerUp(0, input->touchCount() > 0 ? input->GetTouch(0).position : engine::Vec2{});
        releasePending_ = false;
        return;
    }
    if (backReleasePending_) {
        input->BackKeyUp();
        backReleasePending_ = false;
        return;
    }
    if (ReklamOyna()) return;
    // A first start asks for a leaderboard name. The answer to the silent sign-in comes from the
    // boards' thread, so the screen may open over the menu or, after a quick Play, over the run;
    // the bot declines it as a player who just wants to play would (looked for twice a second).
    if (++nameCheck_ >= 30) {
        nameCheck_ = 0;
        if (TapKontrol("OyuncuAdiCanvas/icerik/panel/SimdiDegil")) return;
    }
    GameManager* gm = GameManager::instance();
    Manager* m = Manager::instance;
    if (!gm || !m || !m->player || !m->daireController) return;
    if (!m->isDead) ekran_ = nullptr;
    if (m->isDead && YandinOyna()) return;
    engine::Camera* cam = engine::Camera::Main();
    const engine::Vec2 middle =
        cam ? cam->WorldToScreen(cam->node().position().xy()) : engine::Vec2{100, 100};
    if (gm->menuState == MenuState::MainMenu) {
        if (++menuCooldown_ > 20) {
            menuCooldown_ = 0;
            if (!gunluk)
                Tap(middle);
            else
                TapKontrol("AnaMenu/GunlukButton");
        }
        return;
    }
    Hareket& player = *m->player;
    if (gm->menuState != MenuState::Game || !player.node().activeInHierarchy() ||
        player.playerState != Hareket::PlayerState::Donuyor) {
        waitFrames_ = -1;
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (waitFrames_ == 0) {
        waitFrames_ = -1;
        Tap(middle);
        return;
    }
    DaireController& field = *m->daireController;
    const GezegenKod* from = field.daireList[field.daireList.CurrentItemIndex()].gezegenKod;
    const GezegenKod* target = field.daireList.NextCurrentItem().gezegenKod;
    if (from && target && YolAcik(player, *from, *target))
        waitFrames_ = rng_.Range(0, maxDelayFrames + 1);
}

void InstallAutoPlay(engine::App& app, bool daily) {
    engine::Node& n = app.scenes().PersistentScene().CreateNode("AutoPlayBot");
    n.AddComponent<AutoPlayBot>().gunluk = daily;
}

namespace {

/// Presses the daily button once it is shown on the first menu and releases it a frame later.
class GunlukBaslatici : public engine::Component {
  protected:
    void Update() override {
        engine::Input* input = engine::Input::Current();
        if (!input || bitti_) return;
        if (basili_) {
            input->PointerUp(0, at_);
            bitti_ = true;
            return;
        }
        GameManager* gm = GameManager::instance();
        if (!gm || gm->menuState != MenuState::MainMenu) return;
        const std::optional<Kontrol> k = KontrolBul(engine::App::Current(), "AnaMenu/GunlukButton");
        if (!k || !k->interactable) return;
        at_ = {k->rect.x + k->rect.width / 2, k->rect.y + k->rect.height / 2};
        input->PointerDown(0, at_);
        basili_ = true;
    }

  private:
    engine::Vec2 at_;
    bool basili_ = false;
    bool bitti_ = false;
};

}  // namespace

void InstallDailyStart(engine::App& app) {
    app.scenes().PersistentScene().CreateNode("GunlukBaslatici").AddComponent<GunlukBaslatici>();
}

}  // namespace yorunge
