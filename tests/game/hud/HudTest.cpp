// The run's HUD in the real game, headless: the score pop, the record banner, pause and resume
// by button, back key and the application going to the background, and the ways out of a run.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/screens/AdressableKontrol.h"
#include "game/state/SaveLoad.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;

// Reads erisim again on each call, so after a scene reload the tests reach the HUD that is current
// then. A reference kept from before the reload must not be used, and erisim must not be null
// here.
inGameCanvasManagerKod& Hud() {
    return *inGameCanvasManagerKod::erisim;
}

float TimeScale(GameRun& g) {
    return g.app().time().timeScale;
}

TEST(Hud, ScoreZeroShowsAtOnceAndAPopChangesTheDigitsAtItsSmallestPoint) {
    GameRun g;
    g.StartRun();
    engine::WorldText& score = *Hud().puanTextTMP3D;
    EXPECT_EQ(score.text(), "0");
    Hud().scoreYazdir(0);
    EXPECT_EQ(score.text(), "0");
    EXPECT_EQ(score.node().localScale().x, 1) << "0 pops nothing";

    Hud().scoreYazdir(7);
    // The call itself leaves the old digits standing; the new ones are put in later by the running
    // pop.
    EXPECT_EQ(score.text(), "0") << "the digits change only at the pop's bottom";
    g.Frames(3);  // 50 ms into the 0.1 s pop
    EXPECT_LT(score.node().localScale().x, 1);
    // The 7 is still waiting for its pop's bottom when the 9 arrives, so the restart has to drop
    // it; the loop below watches every frame for a stray 7.
    Hud().scoreYazdir(9);  // restarts the pop
    bool sawSeven = false;
    // A scaleAtChange of 0 means the 9 has not been seen yet. The pop goes down only to about
    // 0.85, so no real scale can be mistaken for that mark.
    float smallest = 1, scaleAtChange = 0;
    for (int i = 0; i < 20; ++i) {
        g.Frames(1);
        sawSeven |= score.text() == "7";
        const float s = score.node().localScale().x;
        // Keeps the scale of the first frame that shows the 9. Both this and `smallest` are copies
        // of the same per-frame value, so the exact comparison below holds only if the digits
        // changed on the lowest frame of all twenty.
        if (scaleAtChange == 0 && score.text() == "9") scaleAtChange = s;
        smallest = std::min(smallest, s);
    }
    EXPECT_FALSE(sawSeven) << "two scores 50 ms apart show only the second";
    EXPECT_EQ(score.text(), "9");
    // The scale is sampled once a frame, so the lowest sample may miss the exact bottom; the
    // tolerance of 0.02 allows for that.
    EXPECT_NEAR(smallest, 0.85f, 0.02f);
    EXPECT_EQ(scaleAtChange, smallest) << "the digits change at the pop's smallest point";
    EXPECT_NEAR(score.node().localScale().x, 1, 1e-4f) << "back to full size";

    // Later scores restart the same pop: the digits come from the glyph strip, never a raster.
    for (int s = 10; s < 40; ++s) {
        // Four frames are about 67 ms, less than the 0.1 s pop, so each score lands on a pop that
        // is still running.
        Hud().scoreYazdir(s);
        g.Frames(4);
        g.app().GetSystem<engine::RenderSystem>()->Draw();
    }
    // Ten frames are about 167 ms, longer than a whole pop, so the last score, 39, has time to
    // show.
    g.Frames(10);
    EXPECT_EQ(score.text(), "39");
    EXPECT_TRUE(score.drawnFromGlyphs());
    EXPECT_EQ(score.renderCount(), 0);
}

TEST(Hud, TheScoreStandsWhereItsAnchorLabelIsOnEveryScreenShape) {
    for (const auto& [w, h] : {std::pair{1080, 2340}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(w);
        GameRun g({.width = w, .height = h});
        g.StartRun();
        g.Frames(2);
        engine::Camera& cam = *engine::Camera::Main();
        const engine::Vec3 p = Hud().puanTextTMP3D->node().position();
        // The score is a text in the world and its anchor a label on the canvas, so the world
        // position goes through the camera first. Both are then in pixels and may differ by one.
        const engine::Vec2 onScreen = cam.WorldToScreen({p.x, p.y});
        const engine::Vec2 anchor = engine::RectOf(Hud().puanTextTMP->node())->screenPosition();
        EXPECT_NEAR(onScreen.x, anchor.x, 1);
        EXPECT_NEAR(onScreen.y, anchor.y, 1);
        // Screen y grows upwards: on the 2340 pixel screen the score has to be above 1872.
        EXPECT_GT(onScreen.y, h * 0.8f) << "near the top, under the notch";
        // The camera follows the field: the score, its child, stays on its mark.
        g.Seconds(3);
        // The world position is read anew because the score moves with the camera, while the
        // anchor's screen position from before the wait still serves as the mark.
        const engine::Vec3 q = Hud().puanTextTMP3D->node().position();
        EXPECT_NEAR(cam.WorldToScreen({q.x, q.y}).y, anchor.y, 1);
    }
}

// The graze word, even a long one, fits its box; with the pulse's 1.5 the box stays inside
// the screen's safe width on a tall phone, a short one and a tablet.
TEST(Hud, AGrazeWordOfAnyLengthStaysInsideTheScreen) {
    for (const auto& [w, h] :
         {std::pair{1080, 2340}, std::pair{720, 1280}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(w);
        GameRun g({.width = w, .height = h, .pictures = true});
        g.StartRun();
        engine::Node& box = *g.atis().tegetCarpismaKod->iskaKap;
        engine::Label& word = *box.GetComponentInChildren<engine::Label>();
        word.SetText("STREIFSCHUSS GANZ KNAPP!");
        g.Frames(1);
        g.app().GetSystem<engine::RenderSystem>()->Draw();  // lays the word out at its size
        const engine::RectTransform& rt = *engine::RectOf(box);
        // The text and the box are measured in the same layout units, with one unit of slack.
        EXPECT_LE(word.textSize().x, rt.rect().width + 1) << "the word runs past its box";
        const engine::RectTransform& hud = *engine::RectOf(*box.parent());
        // The rect does not include the pulse's scale, so the factor is applied by hand: a box 600
        // wide needs a parent at least 900 wide.
        EXPECT_LE(rt.rect().width * 1.5f, hud.rect().width) << "the pulse leaves the screen";
    }
}

TEST(Hud, TheRecordBannerPopsInHoldsAndFadesAway) {
    GameRun g;
    g.StartRun();
    engine::WorldText& banner = *Hud().OyunIcıRekorText;
    EXPECT_FALSE(banner.node().activeSelf());
    Hud().OyunIcıRekorTextAcTween();
    // Asked to close straight after opening, the banner must still play its entrance and its hold,
    // so the two calls may follow each other without a wait.
    Hud().OyunIcıRekorTextKapatTween();
    EXPECT_TRUE(g.manager().OyunIcıRekorTextAcildi);
    EXPECT_TRUE(banner.node().activeSelf());
    g.Seconds(0.45f);
    EXPECT_NEAR(banner.node().localScale().x, 1.2f, 1e-3f);
    EXPECT_NEAR(banner.color().a, 1, 1e-3f);
    // The checks fall at 0.45 s, 2.95 s and 3.95 s after the calls: fully shown, still held, and
    // gone.
    g.Seconds(2.5f);
    EXPECT_TRUE(banner.node().activeSelf()) << "held for about 3 s";
    g.Seconds(1.0f);
    EXPECT_FALSE(banner.node().activeSelf());
}

TEST(Hud, PauseAndResumeByButtonAndBackKey) {
    GameRun g;
    g.StartRun();
    engine::Node& pauseButton = *Hud().pauseButton;
    ASSERT_TRUE(pauseButton.activeInHierarchy());
    EXPECT_FALSE(Hud().ayarlarButton->activeSelf());
    g.Tap(pauseButton);
    EXPECT_TRUE(Hud().paused());
    EXPECT_EQ(TimeScale(g), 0);
    EXPECT_FALSE(pauseButton.activeSelf());
    EXPECT_TRUE(Hud().ayarlarButton->activeInHierarchy());
    // The run stands still while paused.
    const engine::Vec3 at = g.player().node().position();
    // Thirty frames are about half a second, enough for a character that was still moving to leave
    // the spot; the positions are compared exactly.
    g.Frames(30);
    EXPECT_EQ(g.player().node().position(), at);
    // The resume button is found by its path below the pause canvas, so renaming a node on that
    // path breaks this test.
    g.Tap(*Hud().pauseCanvas->node().Find("icerik/panel/DevamButton"));
    EXPECT_FALSE(Hud().paused());
    EXPECT_EQ(TimeScale(g), 1);
    EXPECT_TRUE(pauseButton.activeSelf());

    // The same key does both jobs: it pauses a running game and resumes a paused one.
    g.PressBack();
    EXPECT_TRUE(Hud().paused());
    g.PressBack();
    EXPECT_FALSE(Hud().paused());
    EXPECT_EQ(TimeScale(g), 1);
}

TEST(Hud, SettingsOpenOverThePauseAndTheBackKeyClosesThemFirst) {
    GameRun g;
    g.StartRun();
    g.PressBack();
    ASSERT_TRUE(Hud().paused());
    g.Frames(2);  // the shown button is laid out
    g.Tap(*Hud().ayarlarButton);
    g.Frames(20);
    AdressableKontrol* loader = AdressableKontrol::erisim();
    ASSERT_NE(loader, nullptr);
    // Fetched only after the tap and the twenty frames, and checked for null before it is used.
    CanvasBackStackBase* settings = loader->ayarlarCanvasKod.Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->acik());
    // The settings lie over the pause, so two presses are needed to get back to the run: the first
    // takes the top screen away, the second ends the pause.
    g.PressBack();
    g.Frames(20);
    EXPECT_FALSE(settings->acik());
    EXPECT_TRUE(Hud().paused()) << "the back key closed the settings, not the pause";
    g.PressBack();
    EXPECT_FALSE(Hud().paused());
}

TEST(Hud, NoPauseOverADeath) {
    GameRun g;
    g.StartRun();
    g.manager().YANDIN();
    g.PressBack();
    EXPECT_FALSE(Hud().paused());
    // Called directly as well, because the refusal has to hold for every caller of pauseGame and
    // not just for the back key.
    Hud().pauseGame();
    EXPECT_FALSE(Hud().paused());
    // A refused pause must not leave the time stopped either.
    EXPECT_EQ(TimeScale(g), 1);
    EXPECT_FALSE(Hud().pauseButton->activeSelf()) << "the button goes with the run";
}

TEST(Hud, GoingToTheBackgroundPausesSavesAndSilencesAndComingBackLeavesItPaused) {
    GameRun g;
    g.StartRun();
    const auto save = g.dataDir() / "gData.txt";
    // Removed first, so that a file found after the pause can only have been written by it.
    std::filesystem::remove(save);
    g.app().SetApplicationPaused(true);
    EXPECT_TRUE(Hud().paused());
    EXPECT_EQ(TimeScale(g), 0);
    EXPECT_TRUE(std::filesystem::exists(save)) << "the pause saves";
    // There may be no current audio system in a headless run; the sound checks are then left out.
    if (auto* audio = engine::AudioSystem::Current()) {
        EXPECT_TRUE(audio->paused());
    }
    g.Frames(5);
    g.app().SetApplicationPaused(false);
    g.Frames(5);
    EXPECT_TRUE(Hud().paused()) << "coming back finds the pause screen";
    // The sound comes back with the application but the time scale stays 0: the two are paused
    // together and resumed separately.
    EXPECT_EQ(TimeScale(g), 0);
    if (auto* audio = engine::AudioSystem::Current()) {
        EXPECT_FALSE(audio->paused());
    }
}

TEST(Hud, HomeResetsTheTimeScaleAndKeepsTheRunsBest) {
    GameRun g;
    g.StartRun();
    Hud().pauseGame();
    // Makes sure time really stood still, so the 1 expected after anaMenu is its doing.
    ASSERT_EQ(TimeScale(g), 0);
    g.manager().oyuniciScore = 42;
    Hud().anaMenu();
    // No frame has run since the call, so the reset, the record and the menu state must all be set
    // inside anaMenu itself.
    EXPECT_EQ(TimeScale(g), 1) << "before the scene changes";
    EXPECT_EQ(GameManager::instance()->gData.highscore, 42);
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::MainMenu);
    g.Seconds(3);  // the fade and the reload
    g.WaitMenu();
    EXPECT_FALSE(Hud().node().activeInHierarchy());
    EXPECT_EQ(TimeScale(g), 1);
}

TEST(Hud, RestartStartsARunAtOnceWithTheContinueFlagClear) {
    GameRun g;
    g.StartRun();
    // Set by hand, so finding it false after the reload shows that the restart cleared it.
    Hud().ReklamIzleDevamKULLANILDI = true;
    Hud().yandinYenidenBasla();
    g.Seconds(3);  // the fade and the reload
    // Hud() dereferences this pointer, so it is checked once the scene has been loaded again.
    ASSERT_NE(inGameCanvasManagerKod::erisim, nullptr);
    EXPECT_TRUE(Hud().node().activeInHierarchy());
    EXPECT_TRUE(g.player().node().activeInHierarchy());
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::Game);
    EXPECT_FALSE(Hud().ReklamIzleDevamKULLANILDI);
    EXPECT_FALSE(Hud().paused());
}

}  // namespace
