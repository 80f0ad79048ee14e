// Genuine runs for the board server: the bot plays a seeded run headless and records it, cut
// at the frame its first run is over (what a player's game sends). The tests and the load
// tool (tools/load) both use it; YORUNGE_BINARY names the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameProcess.h"

namespace testutil {

/// A run the bot played headless with `seed`, recorded, cut where its first run is over:
/// the recording, the frames it ran and its score.
struct RecordedRun {
    std::string recording;
    std::int64_t frames = 0;
    std::int64_t score = 0;
};

inline RecordedRun RecordRun(std::uint64_t seed, const std::filesystem::path& folder) {
    // The same seeded session cut at more and more frames is a longer prefix of one run: the
    // first frame count at which the bot's run has ended is found by doubling, then halving
    // (a good run can last minutes; the game over shows a while before the bot plays again).
    struct Probe {
        bool ok = false;
        bool over = false;
        RecordedRun run;
        int runs = 0;
    };
    auto probe = [&](int frames) {
        Probe p;
        const auto base = folder / ("rec-" + std::to_string(frames));
        const auto script = folder / ("rec-" + std::to_string(frames) + ".jsonl");
        testutil::GameProcess game(
            {"--headless", "--seed", std::to_string(seed), "--autoplay", "--frames",
             std::to_string(frames), "--record", script.string(), "--summary", "--data-dir",
             (folder / ("data-" + std::to_string(frames))).string()},
            base, {"YORUNGE_WORLD_TIME_HOST=127.0.0.1:9"});
        if (game.Wait(std::chrono::seconds(120)) != 0) return p;
        const auto summary = nlohmann::json::parse(game.Out(), nullptr, false);
        if (!summary.is_object()) return p;
        p.ok = true;
        p.runs = summary["runs"].get<int>();
        p.over = p.runs > 1 || summary["deaths"].get<int>() > summary["continues"].get<int>();
        p.run = {testutil::ReadText(script), frames, summary["best_score"].get<std::int64_t>()};
        return p;
    };
    int before = 0, after = 0;
    for (int frames = 400; frames <= 200'000; frames *= 2) {
        const Probe p = probe(frames);
        if (!p.ok) return {};
        if (p.over) {
            after = frames;
            break;
        }
        before = frames;
    }
    if (after == 0) return {};
    while (after - before > 8) {
        const int mid = (before + after) / 2;
        const Probe p = probe(mid);
        if (!p.ok) return {};
        (p.over ? after : before) = mid;
    }
    const Probe p = probe(after);
    if (!p.ok || p.runs != 1) return {};
    return p.run;
}

}  // namespace testutil
