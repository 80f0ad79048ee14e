// Whole-game flights, headless: each jump is steered by placing the circle to land on along
// the line the character is about to fly, then tapping through the real input path.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "game/ads/YandinPanelKod.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/StarCoinManagerKod.h"
#include "tests/support/GameRun.h"

namespace {

using engine::Vec2;
using runtest::GameRun;
using State = Hareket::PlayerState;

constexpr float kPlain = 0.55f;  // sideways miss of the great-shot zone that still lands

/// The run has started and a first plain flight took the character from the first circle's
/// centre to the next circle (one point, one landing), whose recycling has finished; every
/// later tap is a flight from a circle's rim.
void ReadyOnRim(GameRun& g) {
    g.StartRun();
    g.ClearObstacles();
    const auto aim = g.JumpTo(g.next(), kPlain);
    ASSERT_TRUE(aim);
    ASSERT_TRUE(g.WaitLanding());
    ASSERT_EQ(g.current(), 1);
    ASSERT_EQ(g.manager().oyuniciScore, 1);
    ASSERT_TRUE(g.WaitRecycled());
}

Vec2 Unit(Vec2 v) {
    return v * (1.0f / v.Length());
}

/// Shows ball `k` of circle `ring` at the world point `at` (obstacles do not turn after
/// ClearObstacles).
engine::Node& BallAt(GameRun& g, int ring, int k, Vec2 at) {
    GezegenKod& p = g.planet(ring);
    p.topEngeller->SetActive(true);
    engine::Node& ball = *p.topEngel(k);
    ball.SetActive(true);
    ball.SetPosition({at.x, at.y, 0});
    return ball;
}

TEST(RunFlight, RunStartsOnTheFirstCircleCentreAndTheFirstTapLeavesAlongTheFacing) {
    GameRun g({.seed = 3});
    g.StartRun();
    Hareket& h = g.player();
    const float first = g.field()._ilkDaireBaslangicKonum;
    EXPECT_FLOAT_EQ(first, 3.0f - Manager::CameraSize);
    EXPECT_EQ(g.planetPos(0).x, 0.0f);
    EXPECT_FLOAT_EQ(g.planetPos(0).y, first);
    // Turning on the spot: the rotation changes, the position does not.
    const float before = h.node().rotationZ();
    g.Frames(6);
    EXPECT_EQ(h.playerState, State::Donuyor);
    EXPECT_NEAR((h.node().localPosition().xy() - g.planetPos(0)).Length(), 0.0f, 1e-4f);
    EXPECT_NE(h.node().rotationZ(), before);
    EXPECT_EQ(g.manager().oyuniciScore, 0);

    g.ClearObstacles();
    const auto aim = g.JumpTo(g.next(), kPlain);
    ASSERT_TRUE(aim);
    EXPECT_EQ(RunStats::Get().jumps, 1);
    // Whatever stops it, it left along the line it faced and scored nothing.
    ASSERT_TRUE(g.FramesUntil(
        [&] { return (h.node().localPosition().xy() - g.planetPos(0)).Length() > 0.1f; }, 10));
    const Vec2 moved = h.node().localPosition().xy() - g.planetPos(0);
    EXPECT_NEAR(Vec2::Dot(Unit(moved), aim->dir), 1.0f, 1e-3f);
    EXPECT_EQ(g.manager().oyuniciScore, 0);
}

// A flight from a circle's centre starts inside that circle: touching it on the way out must
// not attach the character to its rim. One tap at a random moment, obstacles in place, at run
// start and after a continue: the character lands on another circle or the run ends.
TEST(RunFlight, OneTapFromACentreReachesAnotherCircleOrEndsTheRun) {
    enum class From { RunStart, Continue };
    for (const From from : {From::RunStart, From::Continue}) {
        for (std::uint64_t seed = 50; seed < 56; ++seed) {
            SCOPED_TRACE(testing::Message() << (from == From::RunStart ? "run start" : "continue")
                                            << ", seed " << seed);
            GameRun g({.seed = seed, .width = 360, .height = 780});
            g.StartRun();
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            Manager& m = g.manager();
            if (from == From::Continue) {
                g.ClearObstacles();
                ASSERT_TRUE(g.JumpTo(g.next(), kPlain));
                ASSERT_TRUE(g.WaitLanding());
                ASSERT_TRUE(g.WaitRecycled());
                // The game-over flow waits for the continue instead of restarting.
                m.YANDIN();
                ASSERT_TRUE(m.isDead);
                YandinPanelKod::Get().StopAllRoutines();
                m.KaldiginYerdenDevamEt();
                g.Frames(3);
                ASSERT_EQ(g.player().playerState, State::Donuyor);
            }
            const int own = g.current();
            const Vec2 centre = g.planetPos(own);
            ASSERT_NEAR((g.player().node().localPosition().xy() - centre).Length(), 0.0f, 1e-4f);
            g.Frames(static_cast<int>(seed % 7) * 5);  // a different facing each time
            const std::int64_t deaths = RunStats::Get().deaths;
            g.Tap(g.ScreenCentre());
            ASSERT_EQ(g.player().playerState, State::HareketEdiyor);
            ASSERT_TRUE(g.FramesUntil(
                [&] {
                    return RunStats::Get().deaths > deaths ||
                           g.player().playerState == State::Donuyor;
                },
                300));
            if (RunStats::Get().deaths == deaths) {
                EXPECT_NE(g.current(), own);
                EXPECT_GT((g.player().node().localPosition().xy() - centre).Length(), 1.5f);
            }
        }
    }
}

TEST(RunFlight, StartingARunTouchesNothingBesideTheFirstCircle) {
    // With these seeds an obstacle of the second circle lies where the scene first placed the
    // character, before its first frame moves it down to the first circle.
    for (std::uint64_t seed : {12u, 21u}) {
        SCOPED_TRACE(seed);
        GameRun g({.seed = seed});
        g.StartRun();
        g.Frames(3);
        EXPECT_FALSE(g.manager().isDead);
        EXPECT_EQ(g.atis().tegetCarpismaKod->GetTegetPuan(), 0);
        EXPECT_FALSE(g.atis().deliksizAtisCollider->isEngel);
        EXPECT_EQ(g.current(), 0);
    }
}

TEST(RunFlight, TapLaunchesAndTheFlightLandsOnTheNextCircleForOnePoint) {
    GameRun g({.seed = 5});
    ReadyOnRim(g);
    Hareket& h = g.player();
    DaireController& f = g.field();
    const int from = g.current();
    const int to = g.next();
    const int third = f.daireList.GetNextItemNo(to);
    const int dnoThird = g.planet(third).DNo;
    const engine::Vec3 spawn = f.sonrakiPos;
    const auto aim = g.JumpTo(to, kPlain);
    ASSERT_TRUE(aim);

    // Jump steps: flying, detectors and the target's great-shot zone on.
    EXPECT_EQ(h.playerState, State::HareketEdiyor);
    EXPECT_TRUE(h.atisAnim());
    EXPECT_TRUE(g.atis().harikaAtisCollider->harikaAtisCollider2D->enabled());
    EXPECT_TRUE(g.atis().tegetCarpismaKod->collider()->enabled());
    EXPECT_TRUE(g.planet(to).daireOkCollider->enabled());

    // A straight flight at 14 units per second.
    const Vec2 start = h.node().localPosition().xy();
    const double t0 = g.app().time().time;
    g.Frames(6);
    ASSERT_EQ(h.playerState, State::HareketEdiyor);
    const Vec2 flown = h.node().localPosition().xy() - aim->from;
    EXPECT_NEAR(std::fabs(Vec2::Dot(flown, Vec2{-aim->dir.y, aim->dir.x})), 0.0f, 1e-3f);
    const float speed = (h.node().localPosition().xy() - start).Length() /
                        static_cast<float>(g.app().time().time - t0);
    EXPECT_NEAR(speed, 14.0f, 14.0f * 0.25f);  // physics steps and frames do not line up

    ASSERT_TRUE(g.WaitLanding());
    EXPECT_EQ(g.current(), to);
    EXPECT_EQ(g.manager().oyuniciScore, 1 + 1);
    EXPECT_EQ(g.atis().atisDurum(), AtisDurum::tekAtis);
    EXPECT_EQ(RunStats::Get().landings, 2);
    // Attached 0.9 from the centre, facing away from it; detectors and zone off.
    const Vec2 d = h.node().localPosition().xy() - g.planetPos(to);
    EXPECT_NEAR(d.Length(), 0.9f, 0.02f);
    EXPECT_NEAR(Vec2::Dot(Unit(d), h.node().up()), 1.0f, 1e-2f);
    EXPECT_FALSE(g.atis().tegetCarpismaKod->collider()->enabled());
    EXPECT_FALSE(g.planet(to).daireOkCollider->enabled());
    EXPECT_FLOAT_EQ(h.timerLimit, 150.0f / 140.0f);
    EXPECT_TRUE(h.seriAtisTimerActive());

    // The circle just left goes to the next free place; the third one stays.
    const int dnoFrom = g.planet(from).DNo;
    ASSERT_TRUE(g.WaitRecycled());
    EXPECT_EQ(g.planet(from).DNo, dnoFrom + 3);
    EXPECT_EQ(g.planet(third).DNo, dnoThird);
    EXPECT_NEAR(g.planetPos(from).x, spawn.x, 1e-4f);
    EXPECT_NEAR(g.planetPos(from).y, spawn.y, 1e-4f);

    // The camera keeps the current circle where the first one stood.
    CameraAspect& cam = *g.manager().cameraAspect;
    const float target = g.planetPos(to).y - f._ilkDaireBaslangicKonum;
    EXPECT_FLOAT_EQ(cam.camTargetPos(), target);
    ASSERT_TRUE(g.FramesUntil([&] { return !cam.kameraTakip(); }, 240));
    EXPECT_NEAR(cam.node().localPosition().y, target, 0.011f);
}

TEST(RunFlight, LandingTwoCirclesAheadRecyclesTwoLowerFirstAndScoresADouble) {
    GameRun g({.seed = 11});
    ReadyOnRim(g);
    DaireController& f = g.field();
    const int from = g.current();
    const int skipped = g.next();
    const int to = f.daireList.GetNextItemNo(skipped);
    const engine::Vec3 spawn = f.sonrakiPos;
    const int dnoFrom = g.planet(from).DNo;
    const int dnoSkipped = g.planet(skipped).DNo;
    // Centre aim: only the skipped circle's great-shot zone is on, and it is out of the way.
    ASSERT_TRUE(g.JumpTo(to, 0.0f));
    ASSERT_TRUE(g.WaitLanding());
    EXPECT_EQ(g.current(), to);
    EXPECT_EQ(g.manager().oyuniciScore, 1 + 2);
    EXPECT_EQ(g.atis().atisDurum(), AtisDurum::doubleAtis);
    EXPECT_EQ(g.atis().GetKomboSayi(), 0);

    ASSERT_TRUE(g.WaitRecycled());
    // The lower (the one jumped from) is placed first, at the spawn point; the skipped one a
    // gap above it.
    EXPECT_EQ(g.planet(from).DNo, dnoFrom + 3);
    EXPECT_EQ(g.planet(skipped).DNo, dnoSkipped + 3);
    EXPECT_NEAR(g.planetPos(from).y, spawn.y, 1e-4f);
    const float gap = g.planetPos(skipped).y - g.planetPos(from).y;
    EXPECT_GE(gap, f.spawnAltSinir - 1e-4f);
    EXPECT_LE(gap, f.spawnUstSinir + 1e-4f);
    EXPECT_EQ(f.daireList[from].no, dnoFrom + 3);
}

TEST(RunFlight, GreatShotsInARowBuildTheComboAndAPlainLandingEndsIt) {
    GameRun g({.seed = 17});
    ReadyOnRim(g);
    // Points of each landing: great shots 2, 3, ... 10, 10; plain 1; great again 2.
    const struct {
        float side;
        int points;
        AtisDurum kind;
    } jumps[] = {
        {0, 2, AtisDurum::komboAtis},    {0, 3, AtisDurum::komboAtis},
        {0, 4, AtisDurum::komboAtis},    {0, 5, AtisDurum::komboAtis},
        {0, 6, AtisDurum::komboAtis},    {0, 7, AtisDurum::komboAtis},
        {0, 8, AtisDurum::komboAtis},    {0, 9, AtisDurum::komboAtis},
        {0, 10, AtisDurum::komboAtis},   {0, 10, AtisDurum::komboAtis},
        {kPlain, 1, AtisDurum::tekAtis}, {0, 2, AtisDurum::komboAtis},
    };
    int total = g.manager().oyuniciScore;
    int step = 0;
    for (const auto& j : jumps) {
        SCOPED_TRACE(step++);
        ASSERT_TRUE(g.WaitRecycled());
        g.ClearObstacles();
        ASSERT_TRUE(g.JumpTo(g.next(), j.side));
        ASSERT_TRUE(g.WaitLanding());
        total += j.points;
        EXPECT_EQ(g.atis().atisPuanSkor(), j.points);
        EXPECT_EQ(g.atis().atisDurum(), j.kind);
        EXPECT_EQ(g.manager().oyuniciScore, total);
    }
    GameData& rec = GameManager::instance()->gData;
    EXPECT_EQ(rec.harikaAtisSayiIstatistik, 11);
    EXPECT_EQ(rec.maxYapilanKomboSayiIstatistik, 10);
    EXPECT_EQ(rec.normalAtisSayiIstatistik, 1 + 12);
}

TEST(RunFlight, EachObstacleGrazedCountsOncePerFlight) {
    GameRun g({.seed = 23});
    ReadyOnRim(g);
    ASSERT_TRUE(g.WaitRecycled());
    g.ClearObstacles();
    const int to = g.next();
    const auto aim = g.JumpTo(to, kPlain, 4.2f);
    ASSERT_TRUE(aim);
    IskaCarpismaKod& graze = *g.atis().tegetCarpismaKod;
    const Vec2 normal{-aim->dir.y, aim->dir.x};
    // Two balls of the current circle beside the line of flight, close enough for the graze
    // detector and too far for the body.
    const int from = g.current();
    engine::Node& a = BallAt(g, from, 0, aim->from + aim->dir * 1.2f + normal * 0.5f);
    BallAt(g, from, 1, aim->from + aim->dir * 2.8f - normal * 0.5f);
    ASSERT_TRUE(g.FramesUntil([&] { return graze.GetTegetPuan() == 1; }, 30));
    // Ball a leaves the detector and comes back beside the character: still the same obstacle.
    const engine::Vec3 back = a.position();
    a.SetPosition({back.x + 20, back.y, 0});
    g.Frames(2);
    const Vec2 here = g.player().node().localPosition().xy() + aim->dir * 0.24f + normal * 0.45f;
    a.SetPosition({here.x, here.y, 0});
    g.Frames(2);
    EXPECT_EQ(graze.GetTegetPuan(), 1);
    ASSERT_TRUE(g.WaitLanding());
    EXPECT_EQ(g.current(), to);
    EXPECT_EQ(g.atis().atisPuanSkor(), 3);
    EXPECT_EQ(g.manager().oyuniciScore, 1 + 3);
    EXPECT_EQ(graze.GetTegetPuan(), 0);
    EXPECT_EQ(GameManager::instance()->gData.tegetAtisSayiIstatistik, 2);
}

TEST(RunFlight, AnObstacleOnTheLineEndsTheRunAndTheRunRestarts) {
    GameRun g({.seed = 29});
    ReadyOnRim(g);
    ASSERT_TRUE(g.WaitRecycled());
    g.ClearObstacles();
    const auto aim = g.JumpTo(g.next(), 0.0f);
    ASSERT_TRUE(aim);
    BallAt(g, g.current(), 0, aim->from + aim->dir * 1.8f);
    Manager& m = g.manager();
    ASSERT_TRUE(g.FramesUntil([&] { return m.isDead; }, 60));
    EXPECT_FALSE(g.player().node().activeSelf());
    EXPECT_EQ(m.oyuniciScore, 1);
    EXPECT_EQ(RunStats::Get().deaths, 1);
    EXPECT_EQ(g.atis().GetKomboSayi(), 0);
    EXPECT_FALSE(g.atis().komboAtisBasarili);
    EXPECT_TRUE(m.YeniHighScore);
    EXPECT_EQ(GameManager::instance()->gData.highscore, 1);

    // After the game-over wait the scene comes back with a new run already going.
    Manager* dead = &m;
    ASSERT_TRUE(g.FramesUntil([&] { return Manager::instance && Manager::instance != dead; }, 120));
    ASSERT_TRUE(g.FramesUntil([&] { return g.player().playerState == State::Donuyor; }, 60));
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::Game);
    EXPECT_EQ(g.manager().oyuniciScore, 0);
    EXPECT_EQ(RunStats::Get().runs, 2);
}

/// Flies sideways with nothing in the way until the run ends; `lastAlive` is the farthest
/// the character was from the middle while alive, and the result where it died.
float FlySidewaysUntilOut(GameRun& g, float& lastAlive) {
    const int cur = g.current();
    for (int i = 0; i < DaireController::daireListSayisi; ++i)
        if (i != cur)
            g.PlacePlanet(i, {0, g.planetPos(cur).y + 40.0f + 5.0f * static_cast<float>(i)});
    EXPECT_TRUE(g.FramesUntil([&] { return std::fabs(g.NextLaunch().dir.x) > 0.98f; }, 600));
    const float side = g.NextLaunch().dir.x > 0 ? 1.0f : -1.0f;
    g.Tap(g.ScreenCentre());
    Hareket& h = g.player();
    lastAlive = 0;
    EXPECT_TRUE(g.FramesUntil(
        [&] {
            if (!g.manager().isDead) lastAlive = h.node().localPosition().x * side;
            return g.manager().isDead;
        },
        120));
    return h.node().localPosition().x * side;
}

TEST(RunFlight, LeavingTheViewEndsTheRun) {
    GameRun g({.seed = 31});
    ReadyOnRim(g);
    ASSERT_TRUE(g.WaitRecycled());
    g.ClearObstacles();
    const float edge = Manager::CameraSize * Manager::CameraAspect + 0.5f;
    float last = 0;
    const float out = FlySidewaysUntilOut(g, last);
    EXPECT_LT(last, edge);
    EXPECT_GE(out, edge);
    EXPECT_EQ(g.player().playerState, State::Pasif);
    EXPECT_EQ(RunStats::Get().deaths, 1);
}

TEST(RunFlight, AfterTheScreenTurnsTheViewAndTheEdgesAreTheNewScreens) {
    GameRun g({.seed = 31, .width = 1080, .height = 2340});
    ReadyOnRim(g);
    ASSERT_TRUE(g.WaitRecycled());
    g.ClearObstacles();
    const float oldEdge = Manager::CameraSize * Manager::CameraAspect + 0.5f;
    // The phone turns mid-run: the game goes on in a 3:4 column of the landscape screen.
    ASSERT_TRUE(g.app().GetSystem<engine::RenderSystem>()->ResizeOutput({2340, 1080}));
    g.Frames(1);
    EXPECT_FLOAT_EQ(Manager::CameraSize, 5.0f);
    EXPECT_FLOAT_EQ(Manager::CameraAspect, 0.75f);
    EXPECT_FLOAT_EQ(g.camera().cam->orthographicSize(), 5.0f);
    EXPECT_FLOAT_EQ(CameraAspect::GetTamEkranSpriteBoyutu().x, 2 * 5.0f * 0.75f + 0.2f);
    // The background's scale is kept to a tenth, so it covers the new view to within that.
    EXPECT_NEAR(
        g.camera().BG_Arenderer->node().localScale().y * g.camera().BG_Arenderer->sprite().size.y,
        CameraAspect::GetTamEkranSpriteBoyutu().y, 0.5f);
    EXPECT_NEAR(g.field().CameraYataySinir, 3.7f, 1e-5f);
    EXPECT_FLOAT_EQ(g.field().CameraDikeySinir, 5.0f);
    const float edge = 5.0f * 0.75f + 0.5f;
    float last = 0;
    const float out = FlySidewaysUntilOut(g, last);
    EXPECT_GT(last, oldEdge) << "alive beyond the edge of the screen before it turned";
    EXPECT_LT(last, edge);
    EXPECT_GE(out, edge);
}

TEST(RunFlight, ContinuePutsTheCharacterBackOnItsLastCircleAndBanksTheGrazesLater) {
    GameRun g({.seed = 37});
    ReadyOnRim(g);
    ASSERT_TRUE(g.WaitRecycled());
    g.ClearObstacles();
    ASSERT_TRUE(g.JumpTo(g.next(), kPlain));
    ASSERT_TRUE(g.WaitLanding());
    ASSERT_EQ(g.manager().oyuniciScore, 2);
    const int last = g.current();
    ASSERT_TRUE(g.WaitRecycled());
    g.ClearObstacles();
    const int target = g.next();
    const auto aim = g.JumpTo(target, kPlain);
    ASSERT_TRUE(aim);
    const Vec2 normal{-aim->dir.y, aim->dir.x};
    BallAt(g, last, 0, aim->from + aim->dir * 1.0f + normal * 0.5f);  // grazed
    BallAt(g, last, 1, aim->from + aim->dir * 2.2f);                  // hit
    Manager& m = g.manager();
    ASSERT_TRUE(g.FramesUntil([&] { return m.isDead; }, 60));
    const int grazes = g.atis().tegetCarpismaKod->GetTegetPuan();
    EXPECT_GE(grazes, 1);
    // The game-over flow waits for the continue instead of restarting.
    YandinPanelKod::Get().StopAllRoutines();
    g.ClearObstacles();
    m.KaldiginYerdenDevamEt();
    EXPECT_FALSE(m.isDead);
    Hareket& h = g.player();
    EXPECT_TRUE(h.node().activeSelf());
    EXPECT_EQ(h.playerState, State::Donuyor);
    EXPECT_EQ(h.node().localPosition().xy(), g.planetPos(last));
    g.Frames(20);
    EXPECT_EQ(h.playerState, State::Donuyor);
    EXPECT_EQ(g.current(), last);
    EXPECT_EQ(m.oyuniciScore, 2);
    EXPECT_NEAR((h.node().localPosition().xy() - g.planetPos(last)).Length(), 0.0f, 1e-4f);

    // From the centre straight on to the circle it was flying to: the grazes of the fatal
    // flight count now.
    ASSERT_TRUE(g.JumpTo(target, kPlain));
    ASSERT_TRUE(g.WaitLanding());
    EXPECT_EQ(g.current(), target);
    EXPECT_EQ(m.oyuniciScore, 2 + 1 + grazes);
}

TEST(RunFlight, AStarCoinOnTheLineIsCollectedOnceAndCredited) {
    GameRun g({.seed = 41});
    ReadyOnRim(g);
    ASSERT_TRUE(g.WaitRecycled());
    g.ClearObstacles();
    GameData& rec = GameManager::instance()->gData;
    const int before = rec.Altin();
    const auto aim = g.JumpTo(g.next(), kPlain);
    ASSERT_TRUE(aim);
    StarCoinManagerKod& coins = *GezegenKod::starCoinManagerKod.Get();
    StarCoinKod& slot = *coins.starCoin_Kap[0];
    for (StarCoinKod* s : coins.starCoin_Kap) s->StarCoinAktifPasif(false);
    coins.CoinAktifEt(aim->from + aim->dir * 1.6f + Vec2{0, 0.24f}, 0);
    const int shown = coins.aktifCoinStarSayisi();
    ASSERT_TRUE(g.WaitLanding());
    EXPECT_FALSE(slot.coinAktifMi);
    EXPECT_EQ(coins.aktifCoinStarSayisi(), shown - 1);
    EXPECT_EQ(rec.Altin(), before + rec.CoinAdedi());
    // The game-over screens show what the run earned.
    EXPECT_EQ(g.manager().turCoin, rec.CoinAdedi());
    g.manager().oyuniciScore = 5;
    g.manager().YANDIN();
    g.Seconds(1.0f);
    YandinPanelKod* panel = YandinPanelKod::instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->HighScorePanel->activeInHierarchy());
    EXPECT_EQ(panel->turCoinText->text(), "+" + std::to_string(rec.CoinAdedi()));
}

}  // namespace
