// The rewards' sounds as the game makes them: each is heard (not silent, not clipped), short,
// and its own (no two alike, none the same as the game's other sounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "game/state/OdulSesleri.h"

namespace {

TEST(RewardSounds, EachIsAudibleShortAndUnlikeEveryOther) {
    engine::App app(engine::AppOptions{.headless = true});
    // The system opens no audio device, so the clips can be read back on a machine without sound.
    auto& audio = app.AddSystem(
        std::make_unique<engine::AudioSystem>(engine::AudioSystemDef{.device = false}));
    OdulSesleriniEkle(audio);
    std::vector<std::vector<float>> heard;
    for (OdulSesi ses : kOdulSesleri) {
        SCOPED_TRACE(std::string(OdulSesiAdi(ses)));
        const engine::AudioClip* clip = audio.FindClip(OdulSesiAdi(ses));
        ASSERT_NE(clip, nullptr);
        const std::vector<float>& s = clip->samples();
        float peak = 0;
        double energy = 0;
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
            energy += static_cast<double>(v) * v;
        }
        EXPECT_GT(peak, 0.3f) << "too quiet to hear";
        EXPECT_LE(peak, 1.0f) << "clipped";
        // The sum of squares is divided by the sample count, so the bound does not depend on
        // length: 1e-3 is a root mean square of about 0.03. One loud peak followed by silence
        // passes the peak check but fails here.
        EXPECT_GT(energy / static_cast<double>(s.size()), 1e-3) << "mostly silence";
        EXPECT_GT(clip->lengthSeconds(), 0.2f);
        EXPECT_LT(clip->lengthSeconds(), 1.2f) << "a reward's sound must not outlast the moment";
        // Playback starts from silence, so a first sample far from zero is a jump that is heard as
        // a click; the same goes for the last one.
        EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts with a click";
        EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends with a click";
        heard.push_back(s);
    }
    for (const char* other : {"land", "coin", "graze", "death", "click"})
        heard.push_back(engine::Synthesise(engine::StandardSound(other)));
    // The rewards were pushed first, so heard[i] is the reward at i, and j runs over the later
    // rewards and then the five standard sounds. Those five are not compared with each other.
    for (std::size_t i = 0; i < kOdulSesleri.size(); ++i)
        for (std::size_t j = i + 1; j < heard.size(); ++j)
            EXPECT_NE(heard[i], heard[j]) << i << " sounds like " << j;
}

}  // namespace
