/*
 * Turns the argument list into a ParseResult in one pass from left to right. Each flag either sets
 * a switch or takes the argument after it, so a repeated flag keeps its last value. The first
 * mistake fills `error` and returns at once, with the options read so far left in the result. main
 * therefore looks at `help`, then `error`, and uses the options only when neither is set.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdint>

#include "engine/render/RendererChoice.h"

namespace yorunge {

// main prints this as it stands, so the text carries its own line breaks. A flag added to the
// chain below must be added here by hand.
const char* const kUsage =
    "usage: yorunge [--headless] [--frames N] [--seed S] [--size WxH] [--data-dir DIR]\n"
    "               [--scene NAME] [--autoplay] [--daily] [--summary] [--dump-state FILE]\n"
    "               [--screenshot FILE] [--replay FILE] [--record FILE]\n"
    "               [--renderer auto|gl|software]\n";

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Without the end check `12x` would pass as 12, since from_chars stops at the first character
    // it can't use. An out-of-range number fails through `ec`.
    return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    LaunchOptions& launch = r.options;
    engine::AppOptions& o = launch.app;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // An empty value is a mistake, never a choice: `--data-dir ''` would otherwise
            // mean the default folder and `--dump-state ''` no dump, without a word.
            if (args[i + 1].empty()) {
                r.error = a + " needs a value, not an empty one";
                return false;
            }
            // Moving `i` keeps the loop from reading the value as a flag. `a` still refers to the
            // flag itself.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            launch.autoplay = true;
        } else if (a == "--daily") {
            launch.daily = true;
        } else if (a == "--summary") {
            launch.summary = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a later mistake can set `error` as well; main answers help
            // first.
            r.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // `-5` parses as a number, so the sign needs its own test.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                r.error = "--frames wants a whole number of frames, not '" + v + "'";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.seed)) {
                r.error = "--seed wants an unsigned whole number, not '" + v + "'";
                return r;
            }
            o.seedGiven = true;
        } else if (a == "--size") {
            if (!value(v)) return r;
            auto x = v.find('x');
            int w = 0, h = 0;
            // `1080x2340` splits at index 4 into 1080 and 2340; `10x20x30` fails because `20x30`
            // isn't a number. The options change only once both sides pass.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                r.error = "--size wants WIDTHxHEIGHT in pixels (16 to 16384), not '" + v + "'";
                return r;
            }
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--scene") {
            if (!value(launch.scene)) return r;
        } else if (a == "--dump-state") {
            if (!value(launch.dumpState)) return r;
        } else if (a == "--replay") {
            if (!value(launch.replay)) return r;
        } else if (a == "--record") {
            if (!value(launch.record)) return r;
        } else if (a == "--renderer") {
            if (!value(v)) return r;
            const auto request = engine::ParseRendererRequest(v);
            if (!request) {
                r.error = "--renderer wants auto, gl or software, not '" + v + "'";
                return r;
            }
            o.renderer = *request;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else {
            r.error = "unknown argument '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace yorunge
