/*
 * Checks when a play request counts as a play, and that the synthesised standard sounds have a
 * clean shape. Most playback tests run without an audio device and judge by the play counters,
 * while one opens a device through SDL's dummy driver. A source goes through its clip to the audio
 * system, and loads the clip's data on the way; a direct call to the system needs that data loaded
 * beforehand. The parameterised test looks at raw samples and needs no App.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;

AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    return o;
}

TEST(AudioHeadless, NoSoundStartsWhileTheApplicationIsInTheBackground) {
    App app(Headless());
    auto& audio = app.AddSystem(std::make_unique<AudioSystem>(AudioSystemDef{.device = false}));
    AddStandardSounds(audio);
    AudioClip* coin = audio.FindClip("coin");
    ASSERT_NE(coin, nullptr);
    auto& source = app.scenes().CreateScene("a").CreateNode("coin").AddComponent<AudioSource>();
    source.SetClip(coin);
    app.SetApplicationPaused(true);
    EXPECT_TRUE(audio.paused());
    source.Play();
    // The request made in the background is dropped, not kept for later: after the resume and one
    // more Play the count is 1, not 2.
    EXPECT_EQ(audio.playCount(), 0);
    app.SetApplicationPaused(false);
    EXPECT_FALSE(audio.paused());
    source.Play();
    EXPECT_EQ(audio.playCount(), 1);
}

TEST(AudioHeadless, SourcesCountPlaysOnlyWhileEnabledWithAClip) {
    App app(Headless());
    auto& audio = app.AddSystem(std::make_unique<AudioSystem>(AudioSystemDef{.device = false}));
    EXPECT_FALSE(audio.hasDevice());
    AddStandardSounds(audio);
    AudioClip* coin = audio.FindClip("coin");
    ASSERT_NE(coin, nullptr);

    auto& source = app.scenes().CreateScene("a").CreateNode("player").AddComponent<AudioSource>();
    source.Play();  // no clip yet
    EXPECT_EQ(audio.playCount(), 0);
    source.SetClip(coin);
    source.Play();  // loads the clip's data first
    source.Play();
    EXPECT_TRUE(coin->loaded());
    EXPECT_EQ(coin->playCount(), 2);
    // A disabled component and an inactive node each silence the source on their own, so each is
    // tried with the other switch left on. Neither call may raise the count above 2.
    source.SetEnabled(false);
    source.Play();
    source.SetEnabled(true);
    source.node().SetActive(false);
    source.Play();
    EXPECT_EQ(audio.playCount(), 2);

    // The source unloads the clip it shares with the system, so the direct play below finds no
    // data.
    source.UnloadAudioData();
    EXPECT_FALSE(coin->loaded());
    audio.Play(*coin);  // the system plays loaded data only
    EXPECT_EQ(audio.playCount(), 2);
}

TEST(AudioDevice, TheDummyDriverOpensConvertsAndPlays) {
    // Must be set before the AudioSystem is made, since that is when the device is opened.
    // Overwriting keeps a driver chosen in the environment from being used.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    App app(Headless());
    auto& audio = app.AddSystem(std::make_unique<AudioSystem>(AudioSystemDef{.device = true}));
    ASSERT_TRUE(audio.hasDevice());
    AddStandardSounds(audio);
    for (const char* name : {"land", "coin", "graze", "death", "click"}) {
        AudioClip* clip = audio.FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        // Loaded explicitly because the system, unlike a source, does not load on Play.
        EXPECT_TRUE(clip->LoadAudioData()) << name;
        audio.Play(*clip, 0.5f);
    }
    EXPECT_EQ(audio.playCount(), 5);
}

// Each standard sound: reaches its peak, starts without a click (soft attack), ends silent,
// and stays short.
class StandardSounds : public ::testing::TestWithParam<const char*> {};

TEST_P(StandardSounds, AreSoftAtBothEndsAndNormalised) {
    SoundDef def = StandardSound(GetParam());
    ASSERT_FALSE(def.voices.empty());
    std::vector<float> s = Synthesise(def);
    ASSERT_FALSE(s.empty());
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // The loudest sample, of either sign, must match the peak the definition asks for.
    EXPECT_NEAR(peak, def.peak, 1e-4f);
    EXPECT_LT(std::fabs(s.front()), 0.02f);
    EXPECT_LT(std::fabs(s.back()), 0.02f);
    // No step at the start: the first 0.5 ms stays well under the peak.
    for (std::size_t i = 0; i < 22 && i < s.size(); ++i)
        EXPECT_LT(std::fabs(s[i]), 0.5f * peak) << i;
    // Sample count divided by sample rate is the length in seconds.
    EXPECT_LT(static_cast<float>(s.size()) / static_cast<float>(def.sampleRate), 1.0f);
    // The same parameters give the same samples.
    EXPECT_EQ(Synthesise(def), s);
}

INSTANTIATE_TEST_SUITE_P(Names, StandardSounds,
                         ::testing::Values("land", "coin", "graze", "death", "click"));

}  // namespace
