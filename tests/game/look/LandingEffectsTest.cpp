// Landing effects and shot texts in real runs: the ring, flash and pop at the landing circle,
// the shake and background flash by shot kind, the floating texts and their stagger, and the
// reduced-motion setting that leaves out shakes, the zoom pulse and full-screen flashes only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/ads/YandinPanelKod.h"
#include "game/gameplay/DaireTweenler.h"
#include "game/gameplay/FlashGroundSpriteKod.h"
#include "game/gameplay/HarikaAtis3D.h"
#include "game/hud/FlashGroundKodUI.h"
#include "game/state/StateServices.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;

constexpr int kW = 360, kH = 780;  // the screen of runs that need no particular size

constexpr float kPlain = 0.55f;  // sideways miss of the great-shot zone that still lands

DaireTweenler& Tweenler(GameRun& g) {
    return *g.player().daireTweenler;
}
DaireAnimasyonlariManager& Anim(GameRun& g) {
    return *Tweenler(g).daireAnimasyonlari;
}
HarikaAtis3D& Texts(GameRun& g) {
    return *Tweenler(g).harikaAtis3D;
}
engine::SpriteRenderer& FlashGround(GameRun& g) {
    return *Tweenler(g).flashGroundSpriteKod->flashSprite;
}
engine::SpriteRenderer& Ring(GameRun& g) {
    return *Anim(g).dropAnimSpr;
}
float CameraX(GameRun& g) {
    return g.camera().node().position().x;
}
std::string GreatWord() {
    return StateServices::Current()->localization().Text("StringLangTable", "PERPECT_ATIS");
}

/// The run has started and a first plain flight took the character off the first circle's
/// centre; every later tap is a flight from a rim.
void ReadyOnRim(GameRun& g) {
    g.StartRun();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    g.ClearObstacles();
    ASSERT_TRUE(g.JumpTo(g.next(), kPlain));
    ASSERT_TRUE(g.WaitLanding());
    ASSERT_TRUE(g.WaitRecycled());
    g.Seconds(0.6f);  // the first landing's effects and texts have finished
}

/// One steered flight and its landing. `skip` lands on the circle after the next (a double).
void Land(GameRun& g, float side, bool skip = false) {
    ASSERT_TRUE(g.WaitRecycled());
    g.ClearObstacles();
    const int to = skip ? g.field().daireList.GetNextItemNo(g.next()) : g.next();
    ASSERT_TRUE(g.JumpTo(to, side));
    ASSERT_TRUE(g.WaitLanding());
    ASSERT_EQ(g.current(), to);
}

TEST(LandingEffects, RingFlashAndPopPlayAtTheLandingCircleAndReset) {
    GameRun g({.seed = 21, .width = kW, .height = kH});
    ReadyOnRim(g);
    Land(g, kPlain);
    GezegenKod& landed = g.planet(g.current());
    DaireAnimasyonlariManager& anim = Anim(g);
    // The circle handed its picture over before the effects started.
    ASSERT_EQ(anim.currentDaireSpr(), landed.daireSprite);
    EXPECT_NEAR((anim.node().position().xy() - landed.node().position().xy()).Length(), 0.0f,
                1e-4f);
    EXPECT_TRUE(Ring(g).enabled());
    EXPECT_GT(landed.daireSprite->flashAmount(), 0.5f);

    float maxPop = 1, minFlash = 1;
    float maxRing = 0;
    for (int i = 0; i < 24; ++i) {  // 0.4 s
        g.Frames(1);
        maxPop = std::max(maxPop, landed.daireSpriteHolder->localScale().x);
        minFlash = std::min(minFlash, landed.daireSprite->flashAmount());
        maxRing = std::max(maxRing, anim.node().localScale().x);
    }
    EXPECT_GT(maxPop, 1.05f);
    EXPECT_LE(maxPop, 1.2f);  // InBack overshoots 1.15 a little
    EXPECT_FLOAT_EQ(minFlash, 0.0f);
    EXPECT_NEAR(maxRing, 1.5f, 0.03f);
    EXPECT_LT(Ring(g).color().a, 0.2f);
    g.Seconds(0.2f);
    // Done: the ring is hidden, back at (1, 1, 0) and opaque for the next landing; the pop
    // ended where it began.
    EXPECT_FALSE(Ring(g).enabled());
    EXPECT_EQ(anim.node().localScale(), (engine::Vec3{1, 1, 0}));
    EXPECT_FLOAT_EQ(Ring(g).color().a, 1.0f);
    EXPECT_NEAR(landed.daireSpriteHolder->localScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(anim.sequence().IsPlaying());
}

TEST(LandingEffects, ASecondLandingWithinHalfASecondRestartsTheSequenceAtTheNewCircle) {
    GameRun g({.seed = 22, .width = kW, .height = kH});
    ReadyOnRim(g);
    Land(g, kPlain);
    GezegenKod& first = g.planet(g.current());
    GezegenKod& second = g.planet(g.next());
    g.Seconds(0.2f);
    ASSERT_TRUE(Ring(g).enabled());
    const float firstFlash = first.daireSprite->flashAmount();
    const engine::Vec3 firstPop = first.daireSpriteHolder->localScale();
    ASSERT_GT(firstFlash, 0.0f);

    // What the character does at a scoring landing on the second circle.
    second.PlayerBuDaireyeDegdi();
    Hareket::simdikiDairePos = second.node().position().xy();
    Tweenler(g).DaireTweenlerBaslat();
    ASSERT_EQ(Anim(g).currentDaireSpr(), second.daireSprite);
    g.Frames(1);
    EXPECT_NEAR((Anim(g).node().position().xy() - second.node().position().xy()).Length(), 0.0f,
                1e-4f);
    EXPECT_GT(second.daireSprite->flashAmount(), 0.6f);
    EXPECT_GT(Ring(g).color().a, 0.9f);

    g.Seconds(0.4f);  // 0.6 s after the first landing: an unrestarted sequence would be done
    EXPECT_TRUE(Ring(g).enabled());
    EXPECT_TRUE(Anim(g).sequence().IsPlaying());
    // The first circle keeps what it had reached when the sequence moved on.
    EXPECT_FLOAT_EQ(first.daireSprite->flashAmount(), firstFlash);
    EXPECT_EQ(first.daireSpriteHolder->localScale(), firstPop);
    g.Seconds(0.15f);
    EXPECT_FALSE(Ring(g).enabled());
    EXPECT_FLOAT_EQ(second.daireSprite->flashAmount(), 0.0f);
}

// The shake and the background flash by shot kind, with reduced motion off and on. Nothing
// else may change with the setting: the ring, the texts and the particles still play, and a
// death still bursts and brings the death panel's flow.
struct MotionCase {
    bool reduced;
    const char* name;
    friend void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }
};

class ShotKindEffects : public ::testing::TestWithParam<MotionCase> {};

TEST_P(ShotKindEffects, ShakeAndFlashByKindAndReducedMotionLeavesOutOnlyThose) {
    const bool reduced = GetParam().reduced;
    GameRun g({.seed = 23, .width = kW, .height = kH, .reducedMotion = reduced});
    ReadyOnRim(g);
    ASSERT_EQ(ReducedMotion::On(), reduced);

    struct Jump {
        float side;
        bool skip;
        AtisDurum kind;
        bool shakes, flashes;
    } jumps[] = {
        {kPlain, false, AtisDurum::tekAtis, false, false},
        {0.0f, true, AtisDurum::doubleAtis, true, false},
        {0.0f, false, AtisDurum::komboAtis, true, true},
    };
    for (const Jump& j : jumps) {
        SCOPED_TRACE(static_cast<int>(j.kind));
        Land(g, j.side, j.skip);
        ASSERT_EQ(g.atis().atisDurum(), j.kind);
        float shake = std::fabs(CameraX(g));
        bool flashed = FlashGround(g).enabled();
        EXPECT_TRUE(Ring(g).enabled());
        EXPECT_TRUE(Tweenler(g).parcaParticle->isAlive());
        EXPECT_TRUE(Tweenler(g).daireSplashEffect->isAlive());
        for (int i = 0; i < 30; ++i) {
            g.Frames(1);
            shake = std::max(shake, std::fabs(CameraX(g)));
            flashed = flashed || FlashGround(g).enabled();
        }
        EXPECT_EQ(Texts(g).artiText(), "+" + std::to_string(g.atis().atisPuanSkor()));
        EXPECT_EQ(shake > 0.05f, j.shakes && !reduced) << shake;
        EXPECT_LE(shake, 0.12f + 1e-4f);
        EXPECT_EQ(flashed, j.flashes && !reduced);
        EXPECT_FLOAT_EQ(CameraX(g), 0.0f);
        g.Seconds(0.6f);
        EXPECT_FALSE(FlashGround(g).enabled());
    }

    // Death: the zoom pulse and the red flash are motion; the burst and the panel are not.
    const float size = g.camera().cam->orthographicSize();
    const engine::Image& red =
        *YandinPanelKod::Get().YandinFlashGroundVinyet->node().GetComponent<engine::Image>();
    auto redOn = [&red] { return red.enabled() && red.color().a > 0.01f; };
    g.manager().YANDIN();
    EXPECT_TRUE(g.manager().yandinParticle->isAlive());
    float minSize = size;
    bool redShown = redOn();
    for (int i = 0; i < 20; ++i) {
        g.Frames(1);
        minSize = std::min(minSize, g.camera().cam->orthographicSize());
        redShown = redShown || redOn();
    }
    EXPECT_EQ(minSize < size - 0.2f, !reduced) << minSize;
    EXPECT_EQ(redShown, !reduced);
    EXPECT_FLOAT_EQ(g.camera().cam->orthographicSize(), size);
    EXPECT_TRUE(g.manager().isDead);
}

INSTANTIATE_TEST_SUITE_P(Motion, ShotKindEffects,
                         ::testing::Values(MotionCase{false, "Full"}, MotionCase{true, "Reduced"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReducedMotionSetting, IsOffByDefaultAndStoredUnderItsKey) {
    GameRun g({.seed = 24, .width = kW, .height = kH});
    EXPECT_FALSE(ReducedMotion::On());
    ReducedMotion::Set(true);
    EXPECT_EQ(StateServices::Current()->store().GetInt("reducedMotionBool", 0), 1);
    EXPECT_TRUE(ReducedMotion::On());
    StateServices::Current()->store().SetInt("reducedMotionBool", 2);
    EXPECT_FALSE(ReducedMotion::On()) << "only exactly 1 means on";
}

TEST(ShotTexts, PointsGreatShotWordAndComboCountFloatWithTheStagger) {
    GameRun g({.seed = 25, .width = kW, .height = kH});
    ReadyOnRim(g);
    HarikaAtis3D& t = Texts(g);
    engine::WorldText& points = *t.artiSCORETextTMP;
    engine::WorldText& combo = *t.komboAtisTextTMP;
    const std::string word = GreatWord();
    ASSERT_FALSE(word.empty());

    // A plain jump floats "+1" at once.
    Land(g, kPlain);
    EXPECT_EQ(points.text(), "+1");
    EXPECT_FLOAT_EQ(points.color().a, 1.0f);
    EXPECT_NEAR(points.node().localPosition().y, 0.0f, 0.05f);
    g.Seconds(0.6f);
    EXPECT_GT(points.node().localPosition().y, 0.3f);  // rising to 0.4
    EXPECT_LT(points.color().a, 0.9f);
    g.Seconds(0.8f);
    EXPECT_FLOAT_EQ(points.node().localPosition().y, 0.4f);
    EXPECT_FLOAT_EQ(points.color().a, 0.0f);

    // Great shots 1 to 4: the word first, the points 0.4 s later.
    const char* suffix[] = {"!", " X2", " X3", " X4"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        Land(g, 0.0f);
        ASSERT_EQ(g.atis().GetKomboSayi(), k + 1);
        EXPECT_EQ(combo.text(), word + suffix[k]);
        EXPECT_FLOAT_EQ(combo.color().a, 1.0f);
        const std::string before = points.text();
        g.Seconds(0.3f);
        EXPECT_EQ(points.text(), before) << "the points wait for the word";
        EXPECT_GT(combo.node().localPosition().y, 0.2f);
        g.Seconds(0.15f);
        EXPECT_EQ(points.text(), "+" + std::to_string(k + 2));
        EXPECT_GT(points.color().a, 0.9f);
        g.Seconds(1.4f);
    }
}

TEST(ShotTexts, DoubleTextThenPlusTwoAndARestartWhileWaitingStartsOver) {
    GameRun g({.seed = 26, .width = kW, .height = kH});
    ReadyOnRim(g);
    HarikaAtis3D& t = Texts(g);
    engine::WorldText& points = *t.artiSCORETextTMP;
    engine::WorldText& dbl = *t.doubleAtisTextTMP;
    EXPECT_EQ(dbl.text(),
              StateServices::Current()->localization().Text("StringLangTable", "DOUBLE_ATIS"));

    Land(g, 0.0f, true);
    ASSERT_EQ(g.atis().atisDurum(), AtisDurum::doubleAtis);
    EXPECT_FLOAT_EQ(dbl.color().a, 1.0f);
    const std::string before = points.text();
    ASSERT_NE(before, "+2");
    g.Seconds(0.3f);
    EXPECT_EQ(points.text(), before);
    EXPECT_GT(dbl.node().localPosition().y, 0.2f);
    g.Seconds(0.15f);
    EXPECT_EQ(points.text(), "+2");
    EXPECT_GT(points.color().a, 0.9f);
    g.Seconds(1.4f);
    EXPECT_FLOAT_EQ(dbl.color().a, 0.0f);

    // A great shot, and the same landing reported again 0.2 s later while the routine waits:
    // the word's float is finished at once and everything starts over from the second call.
    Land(g, 0.0f);
    ASSERT_EQ(g.atis().GetKomboSayi(), 1);
    g.Seconds(0.2f);
    ASSERT_TRUE(t.staggering());
    t.KomboKontrolTweenAc();
    EXPECT_FLOAT_EQ(t.komboAtisTextTMP->color().a, 1.0f);
    EXPECT_NEAR(t.komboAtisTextTMP->node().localPosition().y, 0.0f, 1e-4f);
    g.Seconds(0.3f);
    EXPECT_EQ(points.text(), "+2") << "not yet: 0.3 s after the restart";
    EXPECT_LT(points.color().a, 0.5f);
    g.Seconds(0.15f);
    EXPECT_GT(points.color().a, 0.9f);
    EXPECT_NEAR(points.node().localPosition().y, 0.0f, 0.1f);
}

}  // namespace
