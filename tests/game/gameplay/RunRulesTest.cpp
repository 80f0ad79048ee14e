// The run's rules checked one at a time on the real components of the main scene, with chosen
// inputs or with draws predicted from a seeded generator: view fit, bounds, gaps, slides, star-coin
// chance, level bonuses, obstacles, the point table, the guide line and the screen test.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/Collider.h"
#include "game/core/UpdateManager.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/DotLineCizgiKod.h"
#include "tests/support/GameRun.h"

namespace {

using engine::Vec2;
using runtest::GameRun;

/// How far apart two angles are, in degrees (0..180).
float AngleGap(float a, float b) {
    // fmod keeps the sign of the difference, hence the added turn. For 10 and 350 the difference
    // is -340, which becomes 20; for 350 and 10 it is 340, folded back to 20. Angles a full turn
    // apart therefore compare as equal.
    float d = std::fmod(a - b, 360.0f);
    if (d < 0) d += 360.0f;
    return d > 180.0f ? 360.0f - d : d;
}

/// A seed whose first draws from the global generator satisfy `want`, tried on a copy.
std::uint64_t SeedFor(const std::function<bool(engine::Random&)>& want) {
    // Each candidate gets its own local generator, so the search leaves the global one untouched.
    // The predicate must draw in the same order and with the same ranges as the code under test,
    // or the seed found predicts something else. If none matches, the test is marked as failed but
    // goes on with seed 0.
    for (std::uint64_t s = 1; s < 100000; ++s) {
        engine::Random r(s);
        if (want(r)) return s;
    }
    ADD_FAILURE() << "no seed gives the draws asked for";
    return 0;
}

// The size depends on the screen's shape and not on its pixel count: 1080x1920 and 720x1280 both
// give 5.4, and the two 3:4 screens both give 5.0. Taller shapes need a larger size, as 1080x2340
// with 6.6 shows.
TEST(RunRules, ViewFitRaisesTheDesignAreaSizeToTheNextTenth) {
    const struct {
        int w, h;
        float size;
    } cases[] = {
        {1080, 1920, 5.4f}, {1080, 2340, 6.6f}, {1080, 2400, 6.7f}, {1080, 1800, 5.0f},
        {1536, 2048, 5.0f}, {1200, 1600, 5.0f}, {720, 1280, 5.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_FLOAT_EQ(CameraAspect::FitSize(c.w, c.h), c.size);
    }
}

TEST(RunRules, TheGameMeasuresTheViewOnceAndDerivesTheBoundsFromIt) {
    {
        GameRun g({.seed = 2, .width = 1080, .height = 2340});
        // The scene loads over several frames, and the manager pointer is null until then. The
        // field is checked too because the bounds are read from it.
        ASSERT_TRUE(g.FramesUntil(
            [] { return Manager::instance && Manager::instance->daireController; }, 600));
        g.Frames(2);
        EXPECT_FLOAT_EQ(Manager::CameraSize, 6.6f);
        EXPECT_NEAR(Manager::CameraAspect, 1080.0f / 2340.0f, 1e-6f);
        EXPECT_FLOAT_EQ(CameraAspect::GetTamEkranSpriteBoyutu().y, 2 * 6.6f + 0.2f);
        DaireController& f = g.field();
        // 6.6 * 1080 / 2340 is 3.046 for the half width, and 1.6 less, 1.446, is left for
        // spawning. The first circle stands at 3.0 - 6.6 = -3.6.
        EXPECT_NEAR(f.CameraYataySinir, 3.046f, 1e-3f);
        EXPECT_NEAR(f.spawnYataySinir, 1.446f, 1e-3f);
        EXPECT_FLOAT_EQ(f._ilkDaireBaslangicKonum, -3.6f);
        EXPECT_NEAR(f.spawnUstSinir, 8.6f, 1e-5f);
        EXPECT_FLOAT_EQ(f.spawnAltSinir, 3.2f);
    }
}

TEST(RunRules, TwoGamesInOneProcessShareNoState) {
    {
        // The inner scope ends the first game before the second is built. Everything set here
        // lives in statics, which would otherwise carry over.
        GameRun g({.seed = 2, .width = 1080, .height = 2340});
        ASSERT_TRUE(g.FramesUntil([] { return Manager::instance != nullptr; }, 600));
        // Set only so that its absence in the second game shows that the links are reset as well.
        GameManager::links().sendHighScore = [](int) {};
        g.StartRun();
        g.ClearObstacles();
        ASSERT_TRUE(g.JumpTo(g.next()));
        ASSERT_TRUE(g.WaitLanding());
        EXPECT_EQ(RunStats::Get().jumps, 1);
        IskaCarpismaKod::iskaKapSolPosition = -700;  // as a graze measures it
        EXPECT_EQ(RunStats::Get().runs, 1);
        EXPECT_FLOAT_EQ(Manager::CameraSize, 6.6f);
    }
    // The next game, on another screen, measures its own view and counts from zero.
    GameRun again({.seed = 2, .width = 1536, .height = 2048});
    // Read before the test runs a frame of the second game: -1 stands for a view not measured yet,
    // and the 6.6 of the first game must not show through.
    EXPECT_EQ(Manager::CameraSize, -1);
    EXPECT_EQ(IskaCarpismaKod::iskaKapSolPosition, -1);
    EXPECT_FALSE(GameManager::links().sendHighScore);
    EXPECT_EQ(RunStats::Get().runs, 0);
    EXPECT_EQ(RunStats::Get().jumps, 0);
    ASSERT_TRUE(again.FramesUntil([] { return Manager::instance != nullptr; }, 600));
    again.Frames(2);
    EXPECT_FLOAT_EQ(Manager::CameraSize, 5.0f);
    EXPECT_FLOAT_EQ(Manager::CameraAspect, 0.75f);
    EXPECT_FLOAT_EQ(again.manager().cameraAspect->cam->orthographicSize(), 5.0f);
    EXPECT_NEAR(again.field().CameraYataySinir, 3.7f, 1e-5f);
}

TEST(RunRules, BoundsFollowTheViewAndCapTheWidth) {
    GameRun g({.seed = 2});
    ASSERT_TRUE(
        g.FramesUntil([] { return Manager::instance && Manager::instance->daireController; }, 600));
    g.Frames(2);
    DaireController& f = g.field();
    // First row: 5.4 * 9 / 16 = 3.0375 across, less 1.6 is 1.4375 for spawning, and 3.0 - 5.4 =
    // -2.4 for the first circle. The upper gap bound in each row equals twice the size less 4.6,
    // here 10.8 - 4.6 = 6.2. In the last row 5.0 * 0.75 = 3.75 exceeds the cap, so 3.7 is used and
    // 2.1 remains.
    const struct {
        float size, aspect;
        float horizontal, spawnHalfWidth, first, upper;
    } cases[] = {
        {5.4f, 9.0f / 16.0f, 3.0375f, 1.4375f, -2.4f, 6.2f},
        {6.6f, 6.0f / 13.0f, 3.0462f, 1.4462f, -3.6f, 8.6f},
        {5.0f, 0.75f, 3.7f, 2.1f, -2.0f, 5.4f},  // a wide screen: the width is capped at 3.7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Manager::CameraSize = c.size;
        Manager::CameraAspect = c.aspect;
        // The game has already computed its bounds, and the call does nothing while this flag is
        // set. Clearing it makes each row count.
        f.sinirlarHesaplandiMi = false;
        f.SinirlarHesapla();
        EXPECT_NEAR(f.CameraYataySinir, c.horizontal, 1e-3f);
        EXPECT_FLOAT_EQ(f.CameraDikeySinir, c.size);
        EXPECT_NEAR(f.spawnYataySinir, c.spawnHalfWidth, 1e-3f);
        EXPECT_NEAR(f._ilkDaireBaslangicKonum, c.first, 1e-5f);
        EXPECT_FLOAT_EQ(f.sonKonum, f._ilkDaireBaslangicKonum);
        EXPECT_NEAR(f.spawnUstSinir, c.upper, 1e-5f);
        // Computed once: a second call changes nothing.
        Manager::CameraSize = 9;
        f.SinirlarHesapla();
        EXPECT_FLOAT_EQ(f.CameraDikeySinir, c.size);
    }
}

// Tally of drawn gaps. `up`, `mid` and `down` count gaps that landed exactly one unit above, on or
// one unit below the base distance; `other` counts longer gaps that were left alone. Ordinary
// short gaps enter none of the four, so these do not add up to `n`. `min` and `max` start at
// reversed extremes so that the first draw replaces both.
struct GapShares {
    int n = 0, up = 0, down = 0, mid = 0, other = 0;
    float min = 1e9f, max = -1e9f;
    int bins[4] = {};
    int left = 0;
};

// Draws `n` gaps under the given upper bound. It overwrites the field's own bounds and does not
// restore them, and it uses the global generator, so the caller seeds that first for repeatable
// shares.
GapShares DrawGaps(DaireController& f, float upper, int n) {
    f.spawnAltSinir = 3.2f;
    f.spawnUstSinir = upper;
    f.spawnYataySinir = 1.44f;
    const float base = 2 * DaireController::daireBoyutuKaplananAlan;
    GapShares s;
    for (int i = 0; i < n; ++i) {
        // Put back before each draw, so every gap is measured from height 10 and not from the
        // circle before it.
        f.sonKonum = 10;
        f.OncekiVeSonrakiDaireHesapla(7);
        const float gap = f.sonrakiPos.y - 10;
        EXPECT_EQ(f.oncekiPos.x, 7.0f);
        EXPECT_GE(f.sonrakiPos.x, -1.44f);
        EXPECT_LE(f.sonrakiPos.x, 1.44f);
        s.left += f.sonrakiPos.x < 0;
        ++s.n;
        s.min = std::min(s.min, gap);
        s.max = std::max(s.max, gap);
        // The pulled-back gaps are exact: compare them as the field adds them to the base.
        const float y = f.sonrakiPos.y;
        if (y == (base + 1.0f) + 10.0f)
            ++s.up;
        else if (y == (base - 1.0f) + 10.0f)
            ++s.down;
        else if (y == base + 10.0f)
            ++s.mid;
        else if (gap > base)
            ++s.other;
        // Sorts the gap into quarters of the allowed range. With an upper bound of 6.2, a gap of
        // 4.0 gives 0.8 / 3.0 * 4 = 1.07 and falls in bin 1. A gap equal to the bound gives 4,
        // which the clamp keeps in the last bin.
        const int bin = static_cast<int>((gap - 3.2f) / (upper - 3.2f) * 4);
        ++s.bins[std::clamp(bin, 0, 3)];
    }
    return s;
}

TEST(RunRules, GapsAreUniformUpToTheUpperBoundAndLongGapsArePulledBack) {
    GameRun g({.seed = 2});
    ASSERT_TRUE(
        g.FramesUntil([] { return Manager::instance && Manager::instance->daireController; }, 600));
    DaireController& f = g.field();
    constexpr int n = 20000;
    engine::Random::Global().Seed(99);
    {
        SCOPED_TRACE("upper 6.2");
        const GapShares s = DrawGaps(f, 6.2f, n);
        EXPECT_GE(s.min, 3.2f);
        EXPECT_LE(s.max, 6.2f);
        // The upper bound lies below the 6.4 where pulling back starts, so the plain uniform draw
        // is visible. With 20000 draws a quarter's share strays by about 0.003, far inside the
        // tolerance.
        for (int b : s.bins) EXPECT_NEAR(b / double(n), 0.25, 0.02);
        EXPECT_NEAR(s.left / double(n), 0.5, 0.02);
    }
    {
        // Raw gaps above 6.4 come with chance 2.2 / 5.4; nine in ten of them become 7.4 (1/2),
        // 5.4 or 6.4 (1/4 each); the rest stay where they fell.
        SCOPED_TRACE("upper 8.6");
        const GapShares s = DrawGaps(f, 8.6f, n);
        const double longGap = 2.2 / 5.4;
        // 2.2 / 5.4 is 0.407, so about 0.183 of all gaps should become 7.4, 0.092 each 5.4 and
        // 6.4, and 0.041 stay long.
        EXPECT_NEAR(s.up / double(n), longGap * 0.9 * 0.5, 0.012);
        EXPECT_NEAR(s.down / double(n), longGap * 0.9 * 0.25, 0.01);
        EXPECT_NEAR(s.mid / double(n), longGap * 0.9 * 0.25, 0.01);
        EXPECT_NEAR(s.other / double(n), longGap * 0.1, 0.008);
        EXPECT_LE(s.max, 8.6f);
    }
    {
        // 7.4 does not fit under 7.0: the gap falls within one unit below the bound instead.
        SCOPED_TRACE("upper 7.0");
        const GapShares s = DrawGaps(f, 7.0f, n);
        EXPECT_EQ(s.up, 0);
        EXPECT_LE(s.max, 7.0f);
        // Raw gaps above 6.4 now take up 0.6 of a range of 3.8, or 0.158. Nine tenths of a quarter
        // of that is about 0.036.
        EXPECT_NEAR(s.down / double(n), (0.6 / 3.8) * 0.9 * 0.25, 0.008);
    }
}

TEST(RunRules, SlidesStayInsideTheBandAndUpwardSlidesKeepTheirDistance) {
    GameRun g({.seed = 4});
    g.StartRun();
    DaireController& f = g.field();
    // The rows below are chosen for this half width; with another one their expected answers would
    // not hold.
    ASSERT_NEAR(f.spawnYataySinir, 1.4375f, 1e-4f);
    const int ring = 2;
    GezegenKod& p = g.planet(ring);
    enum { Right = 0, Left = 1, Up = 2, Down = 3 };
    // A sideways slide has to end within 1.4375 of the middle. From x 1.0, going right by 1.4 ends
    // at 2.4 and is refused, while going left by 2.2 ends at -1.2 and is allowed. From -0.5, going
    // left by 1.4 ends at -1.9 and is refused. An upward slide of 1.7 must leave 3.2 to the next
    // spawn point, so 4.9 is the limit and the two rows sit 0.01 either side of it.
    const struct {
        const char* what;
        int lengthIndex, direction;
        Vec2 at;
        float spawnDistance;  // from the circle to the next spawn point, straight up
        bool slides;
    } cases[] = {
        {"right from x 1.0, 1.4", 0, Right, {1.0f, 5}, 5, false},
        {"right from x 1.0, 2.2", 3, Right, {1.0f, 5}, 5, false},
        {"left from x 1.0, 1.4", 0, Left, {1.0f, 5}, 5, true},
        {"left from x 1.0, 1.7", 1, Left, {1.0f, 5}, 5, true},
        {"left from x 1.0, 1.9", 2, Left, {1.0f, 5}, 5, true},
        {"left from x 1.0, 2.2", 3, Left, {1.0f, 5}, 5, true},
        {"right from x -1.0, 2.2", 3, Right, {-1.0f, 5}, 5, true},
        {"left from x -0.5, 1.4", 0, Left, {-0.5f, 5}, 5, false},
        {"up, spawn just far enough", 1, Up, {0, 5}, 1.7f + 3.2f + 0.01f, true},
        {"up, spawn too close", 1, Up, {0, 5}, 1.7f + 3.2f - 0.01f, false},
        {"down, never", 0, Down, {0, 5}, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Random::Global().Seed(SeedFor([&](engine::Random& r) {
            // The length is drawn before the direction, and && keeps that order. Swapping the two
            // would find seeds for different slides.
            return r.Range(0, 4) == c.lengthIndex && r.Range(0, 4) == c.direction;
        }));
        // A slide changes the flag, the end point and the threshold, so each row starts from the
        // same values.
        f._dotLineCizgiAktif = false;
        f.DotlineEndpos = {};
        f.dotLineKactaKac = 5;
        f.sonrakiPos = {c.at.x, c.at.y + c.spawnDistance, 0};
        f.HareketliDaire(c.at, ring);
        const float length = f.dotUzunlukList[static_cast<std::size_t>(c.lengthIndex)];
        EXPECT_EQ(f._dotLineCizgiAktif, c.slides);
        EXPECT_EQ(p.hareketliDaireAktif, c.slides);
        if (c.slides) {
            const Vec2 unit = c.direction == Right  ? Vec2{1, 0}
                              : c.direction == Left ? Vec2{-1, 0}
                                                    : Vec2{0, 1};
            // The end point is an offset from the circle and not a world position: left by 2.2 is
            // (-2.2, 0).
            EXPECT_EQ(f.DotlineEndpos.xy(), unit * length);
            // The threshold rises by 4..14 from where it was.
            EXPECT_GE(f.dotLineKactaKac, 9);
            EXPECT_LE(f.dotLineKactaKac, 19);
            // The character's touch stops the slide, which also leaves the circle at rest for the
            // next row.
            p.PlayerBuDaireyeDegdi();
            EXPECT_FALSE(p.hareketliDaireAktif);
        } else {
            EXPECT_EQ(f.DotlineEndpos.xy(), (Vec2{0, 0}));
            EXPECT_EQ(f.dotLineKactaKac, 5);
        }
    }
}

TEST(RunRules, StarCoinComesWhenTheRollIsAtMostTheLevelChance) {
    GameRun g({.seed = 6});
    g.StartRun();
    DaireController& f = g.field();
    GezegenKod& p = g.planet(1);
    f.sonrakiPos = {1.0f, 20.0f, 0};
    // The coin belongs halfway between the circle and the next spawn point.
    const Vec2 mid = (p.node().localPosition().xy() + Vec2{1.0f, 20.0f}) * 0.5f;
    for (int chance : {25, 35}) {
        SCOPED_TRACE(chance);
        g.manager().levelCoinSans = chance;
        int yes = 0, edgeYes = 0, edgeNo = 0;
        constexpr int n = 4000;
        for (std::uint64_t s = 1; s <= n; ++s) {
            engine::Random::Global().Seed(s);
            // Seeded like the global generator, so its first draw foretells the roll the call is
            // about to make. Nothing else may draw between the seeding and the call.
            engine::Random copy(s);
            const int r = copy.Range(0, 101);
            // Starts at a value that is neither answer, so the zero expected without a coin proves
            // that the call wrote it.
            Vec2 at{-5, -5};
            const bool coin = f.StarCoinSansHesapla(p.node(), at);
            EXPECT_EQ(coin, r <= chance) << "roll " << r;
            EXPECT_EQ(at, (coin ? mid : Vec2{0, 0}));
            yes += coin;
            edgeYes += r == chance;
            edgeNo += r == chance + 1;
        }
        // Makes sure both sides of the limit really came up. For a chance of 25, a roll of 25 must
        // give a coin and 26 must not; without these rolls a slip between "at most" and "below"
        // would pass unnoticed.
        EXPECT_GT(edgeYes, 0);
        EXPECT_GT(edgeNo, 0);
        // Rolls run from 0 to 100, so a chance of 25 accepts 26 of 101 values, about 0.257.
        EXPECT_NEAR(yes / double(n), (chance + 1) / 101.0, 0.025);
    }
}

TEST(RunRules, LevelsRaiseTheTurningSpeedAndTheCoinChance) {
    GameRun g({.seed = 8});
    g.StartRun();
    // Levels 1 to 5 add 2 per level to both numbers, so level 5 gives 140 + 10 and 25 + 10. The
    // rows for 0, 6 and -1 fall back to the base values.
    const struct {
        int level, speed, chance;
    } cases[] = {{0, 140, 25}, {1, 142, 27}, {3, 146, 31},
                 {5, 150, 35}, {6, 140, 25}, {-1, 140, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameManager::instance()->gData.level = c.level;
        // Remembered so that the wait below ends at the new scene's manager and not at the one
        // being replaced. The level is set before the reload because the new scene's components
        // are the ones checked.
        Manager* old = Manager::instance;
        GameManager::instance()->SahneyiYukle("anaSahne", MenuState::Game);
        ASSERT_TRUE(
            g.FramesUntil([&] { return Manager::instance && Manager::instance != old; }, 120));
        ASSERT_TRUE(g.FramesUntil(
            [&] { return g.player().playerState == Hareket::PlayerState::Donuyor; }, 120));
        g.Frames(2);
        // At level 3 the character turns at 146, the obstacles at 154, and the quick-jump window
        // is 150 / 146, about 1.03 seconds.
        EXPECT_EQ(g.player().PlayerDonusHizi, c.speed);
        EXPECT_EQ(g.manager().levelCoinSans, c.chance);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(g.planet(i).engelHiz, static_cast<float>(c.speed + 8));
        // The quick-jump window is the time to turn 150 degrees: exactly 1 s at 150 deg/s.
        EXPECT_FLOAT_EQ(g.player().timerLimit,
                        (360.0f / static_cast<float>(c.speed)) / (360.0f / 150.0f));
    }
}

TEST(RunRules, ObstaclesDriftByOneAndAddedBallsSpreadAQuarterTurnFromTheFirst) {
    GameRun g({.seed = 10});
    g.StartRun();
    GezegenKod& p = g.planet(2);
    const Vec2 centre = p.node().position().xy();
    // No arcs: the arc step removes until none is left, and then shows an empty arc group.
    for (int i = 0; i < 3; ++i) p.YayEngellerAc(2);
    EXPECT_EQ(p.aktifYayEngelSayi(), 0);
    EXPECT_EQ(p.engelType, EngelType::NULL_);
    EXPECT_TRUE(p.yayEngeller->activeSelf());
    EXPECT_FALSE(p.topEngeller->activeSelf());
    // No balls: removal at 0 keeps 0, the circle leaves the frame dispatch.
    for (int i = 0; i < 5; ++i) p.TopEngellerAc(10);
    EXPECT_EQ(p.aktifTopEngelSayi(), 0);
    EXPECT_EQ(p.engelType, EngelType::NULL_);
    EXPECT_FALSE(p.UpdateManagerComponent->enabled());
    EXPECT_TRUE(p.topEngeller->activeSelf());
    EXPECT_FALSE(p.yayEngeller->activeSelf());

    p.TopEngellerAc(0);
    ASSERT_EQ(p.aktifTopEngelSayi(), 1);
    EXPECT_EQ(p.engelType, EngelType::TopEngel);
    EXPECT_TRUE(p.UpdateManagerComponent->enabled());
    EXPECT_NEAR(AngleGap(p.topEngel(0)->localEulerAngles().z, 0), 0.0f, 1e-3f);
    // The first ball is moved off zero and a hidden one is left at an odd angle, so a place taken
    // from a fixed angle or from a ball's old position would show up as wrong.
    p.topEngel(0)->RotateAround(centre, 37);
    p.topEngel(2)->RotateAround(centre, 200);  // wherever a hidden ball was left
    const float radius = (p.topEngel(0)->position().xy() - centre).Length();
    for (int k : {1, 3, 2}) p.TopEngellerAc(k);  // k 0..3 adds
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Expected at 37, 127, 217 and 307 degrees, although the steps add with k 1, 3 and 2:
        // within the adding range the value of k does not choose the ball.
        const float deg = 37.0f + 90.0f * static_cast<float>(i);
        EXPECT_TRUE(p.topEngel(i)->activeSelf());
        EXPECT_NEAR(AngleGap(p.topEngel(i)->localEulerAngles().z, deg), 0.0f, 1e-3f);
        const float r = deg * 3.14159265f / 180.0f;
        // Zero degrees points straight up and angles grow counter-clockwise, so 90 degrees is (-1,
        // 0). Hence the negative sine for x.
        const Vec2 at = centre + Vec2{-std::sin(r), std::cos(r)} * radius;
        EXPECT_NEAR((p.topEngel(i)->position().xy() - at).Length(), 0.0f, 1e-3f);
    }
    // Full: adding changes nothing; k 4..8 changes nothing; k 9..11 hides the highest.
    p.TopEngellerAc(2);
    p.TopEngellerAc(6);
    EXPECT_EQ(p.aktifTopEngelSayi(), 4);
    p.TopEngellerAc(11);
    EXPECT_EQ(p.aktifTopEngelSayi(), 3);
    EXPECT_FALSE(p.topEngel(3)->activeSelf());
    EXPECT_TRUE(p.topEngel(2)->activeSelf());

    // The arc step shows only arcs; the balls keep their count while hidden.
    p.YayEngellerAc(0);
    EXPECT_EQ(p.engelType, EngelType::YayEngel);
    EXPECT_EQ(p.aktifYayEngelSayi(), 1);
    EXPECT_FALSE(p.topEngeller->activeSelf());
    EXPECT_TRUE(p.yayEngeller->activeSelf());
    EXPECT_EQ(p.aktifTopEngelSayi(), 3);
    // Arcs turn 5 degrees per second faster than balls.
    p.engelHiz = 148;
    p._donusYonuZ = -1;
    const float arcBefore = p.yayEngel(0)->localEulerAngles().z;
    // Half a second at 148 + 5 in the negative direction turns the arc by -76.5 degrees.
    p.OnUpdate(0.5f);
    EXPECT_NEAR(AngleGap(p.yayEngel(0)->localEulerAngles().z, arcBefore - (148.0f + 5.0f) * 0.5f),
                0.0f, 1e-3f);
    // This k changes no count, yet the step still swaps the visible group from arcs back to balls.
    p.TopEngellerAc(5);
    EXPECT_EQ(p.engelType, EngelType::TopEngel);
    EXPECT_TRUE(p.topEngeller->activeSelf());
    EXPECT_FALSE(p.yayEngeller->activeSelf());
    EXPECT_EQ(p.aktifTopEngelSayi(), 3);
    const float ballBefore = p.topEngel(1)->localEulerAngles().z;
    const float hiddenBefore = p.topEngel(3)->localEulerAngles().z;
    p.OnUpdate(0.5f);
    EXPECT_NEAR(AngleGap(p.topEngel(1)->localEulerAngles().z, ballBefore - 148.0f * 0.5f), 0.0f,
                1e-3f);
    // A hidden ball is left out of the turning altogether, which is why the comparison is exact.
    EXPECT_EQ(p.topEngel(3)->localEulerAngles().z, hiddenBefore);
}

// Builds by hand the contact a trigger handler receives, so rules can be checked without flying.
// `self` stays null, so this suits only handlers that do not read it. A node without a collider
// gets id 0.
engine::Contact Touch(engine::Node& n) {
    engine::Collider* c = n.GetComponent<engine::Collider>();
    return {.self = nullptr, .other = c, .otherNode = &n, .otherId = c ? c->identity() : 0};
}

TEST(RunRules, PointTableComboGrazesCleanPassesAndTheCapOfTwenty) {
    GameRun g({.seed = 12});
    g.StartRun();
    AtisController& a = g.atis();
    IskaCarpismaKod& graze = *a.tegetCarpismaKod;
    DeliksizAtisCollider& clean = *a.deliksizAtisCollider;
    // Distinct obstacles of all three circles, because a repeated one does not count. The grazes
    // helper takes the first n, so n must not exceed the list's size.
    std::vector<engine::Node*> obstacles;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < GezegenKod::maxTopEngelSayi; ++k)
            obstacles.push_back(g.planet(i).topEngel(k));
        for (int k = 0; k < GezegenKod::maxYayEngelSayi; ++k)
            obstacles.push_back(g.planet(i).yayEngel(k));
    }
    auto grazes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Each obstacle is reported twice and must count once. The check below also needs the
            // counter at zero beforehand, so a scored landing has to lie between two uses.
            graze.OnTriggerEnter(Touch(*obstacles[static_cast<std::size_t>(i)]));
            graze.OnTriggerEnter(
                Touch(*obstacles[static_cast<std::size_t>(i)]));  // the same one again
        }
        EXPECT_EQ(graze.GetTegetPuan(), n);
    };
    // Touches an obstacle and then the given circle. The circle matters only when points are
    // worked out: the bonus is paid if it is not the one landed on.
    auto cleanPass = [&](int circle) {
        clean.OnTriggerEnter(Touch(*obstacles[0]));
        clean.OnTriggerEnter(Touch(g.planet(circle).node()));
        EXPECT_TRUE(a.deliksizAtisBasarili);
    };
    const int landing = 1;
    EXPECT_EQ(a.AtisPuanKontrolEt(landing), 1);
    EXPECT_EQ(a.atisDurum(), AtisDurum::tekAtis);
    for (int n = 1; n <= 11; ++n) {
        // Scoring uses up the flag, so it is set again for each shot. The points go 2, 3 and so on
        // to 10 and then stay there, while the combo itself counts on to 11.
        a.komboAtisBasarili = true;
        EXPECT_EQ(a.AtisPuanKontrolEt(landing), 1 + std::min(n, 9)) << "combo " << n;
        EXPECT_EQ(a.GetKomboSayi(), n);
    }
    // With no flag set this is a plain landing: one point, and the combo falls from 11 to 0.
    EXPECT_EQ(a.AtisPuanKontrolEt(landing), 1);
    EXPECT_EQ(a.GetKomboSayi(), 0);
    a.komboAtisBasarili = true;
    EXPECT_EQ(a.AtisPuanKontrolEt(landing), 2);
    a.doubleAtisBasarili = true;
    EXPECT_EQ(a.AtisPuanKontrolEt(landing), 2);
    EXPECT_EQ(a.atisDurum(), AtisDurum::doubleAtis);
    EXPECT_EQ(a.GetKomboSayi(), 0);
    EXPECT_EQ(a.GetDoubleAtisSayi(), 1);

    // Brings the combo from 0 to 8, so the next great shot is the ninth and earns the full bonus
    // of 9.
    for (int n = 1; n <= 8; ++n) {
        a.komboAtisBasarili = true;
        a.AtisPuanKontrolEt(landing);
    }
    // Combo 9 with two grazes: 1 + 9 + 2.
    a.komboAtisBasarili = true;
    grazes(2);
    EXPECT_EQ(a.AtisPuanKontrolEt(landing), 12);
    EXPECT_EQ(graze.GetTegetPuan(), 0);
    // And a clean pass by another circle: + 3.
    a.komboAtisBasarili = true;
    grazes(2);
    cleanPass(0);
    // The tenth shot in a row still earns only 9 for the combo: 1 + 9 + 2 + 3 = 15.
    EXPECT_EQ(a.AtisPuanKontrolEt(landing), 15);
    // A clean pass recorded on the landing circle itself earns nothing.
    a.komboAtisBasarili = true;
    cleanPass(landing);
    EXPECT_EQ(a.AtisPuanKontrolEt(landing), 10);
    // 1 + 9 + 8 + 3 = 21 is held at 20.
    a.komboAtisBasarili = true;
    grazes(8);
    cleanPass(2);
    EXPECT_EQ(a.AtisPuanKontrolEt(landing), 20);
    EXPECT_EQ(a.atisPuanSkor(), 20);

    GameData& rec = GameManager::instance()->gData;
    // Statistics count what happened and not the points paid: grazes 2 + 2 + 8, the last eight in
    // full despite the cap. The clean pass on the landing circle is not among the two recorded,
    // and the longest combo is the twelfth shot.
    EXPECT_EQ(rec.tegetAtisSayiIstatistik, 12);
    EXPECT_EQ(rec.deliksizAtisSayiIstatistik, 2);
    EXPECT_EQ(rec.doubleAtisSayiIstatistik, 1);
    EXPECT_EQ(rec.maxYapilanKomboSayiIstatistik, 12);

    // Death ends the combo and the pending flags; grazes wait for the next scored landing.
    grazes(1);
    a.komboAtisBasarili = a.doubleAtisBasarili = true;
    a.KomboyuBitirYandınErisim();
    EXPECT_EQ(a.GetKomboSayi(), 0);
    EXPECT_FALSE(a.komboAtisBasarili || a.doubleAtisBasarili || a.deliksizAtisBasarili);
    // One point for landing and one for the graze made before the death.
    EXPECT_EQ(a.AtisPuanKontrolEt(landing), 2);
}

TEST(RunRules, DotCountForEachSlideLength) {
    // The rows fit a dot every 0.22 plus one at the start, rounded to the nearest: 1.7 / 0.22 is
    // 7.7, so 8 + 1 = 9. A length of 3.0 would need 15 and is held at 11, and a length of 0 still
    // has its first dot.
    const struct {
        float length;
        int dots;
    } cases[] = {{1.4f, 7}, {1.7f, 9}, {1.9f, 10}, {2.2f, 11}, {3.0f, 11}, {0.0f, 1}, {0.44f, 3}};
    for (const auto& c : cases) EXPECT_EQ(DotLineCizgiKod::DotCount(c.length), c.dots) << c.length;
}

TEST(RunRules, GuideLineGrowsADotAFrameAndFoldsAway) {
    GameRun g({.seed = 14});
    g.StartRun();
    DaireController& f = g.field();
    DotLineCizgiKod& line = *f.dotLineCizgiKod;
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < DotLineCizgiKod::_maxDotSayisi; ++i)
            n += line.dot(i)->node().activeSelf();
        return n;
    };
    ASSERT_EQ(shown(), 0);
    // Set by hand because the routine is started directly here. The wait for the fold below relies
    // on the flag being cleared at its end.
    f._dotLineCizgiAktif = true;
    f.StartRoutine(line.DotLineCiz({1, 2}, 2.2f, DotLineYon::yukariya));
    g.Frames(1);
    // The first frame only turns the line upwards; dots follow from the second frame on.
    EXPECT_EQ(shown(), 0);
    EXPECT_FLOAT_EQ(line.node().localEulerAngles().z, 90.0f);
    for (int i = 1; i <= 11; ++i) {
        g.Frames(1);
        EXPECT_EQ(shown(), i);
    }
    g.Frames(3);
    EXPECT_EQ(shown(), 11);
    // The eleventh dot sits at the far end: start height 2 plus the length 2.2.
    EXPECT_NEAR((line.dot(10)->node().position().xy() - Vec2{1, 4.2f}).Length(), 0.0f, 1e-4f);

    line.DotLineKapat();
    float largest = 0;
    ASSERT_TRUE(g.FramesUntil(
        [&] {
            largest = std::max(largest, line.dot(0)->node().localScale().x);
            return !f._dotLineCizgiAktif;
        },
        60));
    EXPECT_GT(largest, 1.0f);  // the fold first swells a little
    EXPECT_EQ(shown(), 0);
    for (int i = 0; i < DotLineCizgiKod::_maxDotSayisi; ++i) {
        const engine::Vec3 s = line.dot(i)->node().localScale();
        // After folding, the hidden dots have their scale put back, so the next line does not
        // start with shrunken dots.
        EXPECT_EQ(s.x, 1.0f);
        EXPECT_EQ(s.y, 1.0f);
        EXPECT_EQ(s.z, 0.0f);
    }
}

TEST(RunRules, TheCharacterIsOutHalfAUnitBeyondAnEdge) {
    // The view size is static and no game is built here, so the old values are restored for
    // whatever runs next in the process.
    const float keepSize = Manager::CameraSize, keepAspect = Manager::CameraAspect;
    Manager::CameraSize = 5.4f;
    Manager::CameraAspect = 0.5625f;
    // The camera's height, so the upper and lower edges lie around 10 while the side edges lie
    // around x 0. The top is 10 + 5.4 and the limit 15.9: a distance of exactly half a unit is
    // already out, 0.49 is not. At the side the limit is 3.0375 + 0.5.
    const float c = 10;
    const float h = 5.4f, w = 5.4f * 0.5625f;
    const struct {
        Vec2 p;
        bool out;
    } cases[] = {
        {{0, c + h + 0.49f}, false}, {{0, c + h + 0.5f}, true}, {{0, c - h - 0.49f}, false},
        {{0, c - h - 0.5f}, true},   {{w + 0.49f, c}, false},   {{w + 0.5f, c}, true},
        {{-(w + 0.49f), c}, false},  {{-(w + 0.5f), c}, true},  {{0, c}, false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(Hareket::EkranDisinaCiktiMi(k.p, c), k.out) << k.p.x << ", " << k.p.y;
    Manager::CameraSize = keepSize;
    Manager::CameraAspect = keepAspect;
}

TEST(RunRules, CameraFollowClosesInWithoutOvershootAndStops) {
    GameRun g({.seed = 16});
    ASSERT_TRUE(
        g.FramesUntil([] { return Manager::instance && Manager::instance->cameraAspect; }, 600));
    g.Frames(2);
    CameraAspect& cam = *g.manager().cameraAspect;
    const float y0 = cam.node().localPosition().y;
    const float target = y0 + 3;
    cam.KameraTakipCalistir(target, true);
    const double t0 = g.app().time().time;
    float last = y0;
    bool monotone = true, over = false;
    ASSERT_TRUE(g.FramesUntil(
        [&] {
            // The wait condition also samples the camera, so a step backwards or past the target
            // on the way is caught and not just a wrong final position.
            const float y = cam.node().localPosition().y;
            monotone = monotone && y >= last;
            over = over || y > target;
            last = y;
            return !cam.kameraTakip();
        },
        300));
    const double took = g.app().time().time - t0;
    EXPECT_TRUE(monotone);
    EXPECT_FALSE(over);
    // Following stops once the camera is within about 0.01 of the target, so the last height need
    // not equal it.
    EXPECT_NEAR(last, target, 0.0101f);
    // A critically damped spring with 0.26 s smoothing needs about a second for 3 units.
    EXPECT_GT(took, 0.8);
    EXPECT_LT(took, 1.4);
}

}  // namespace
