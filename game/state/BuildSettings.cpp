/*
 * Builds one map of text values in layers: built-in defaults, then the JSON file's entries, then
 * environment variables, each layer replacing the one before. The typed getters parse the stored
 * text at every call and give the caller's fallback when it does not parse, so a bad value stays
 * as written until asked for. Problems relies on this: its numeric checks pass a fallback that
 * lies outside the accepted range, so unreadable text and out-of-range numbers are reported alike.
 */
#include "game/state/BuildSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/JsonText.h"

std::filesystem::path BuildSettings::DefaultFile() {
    return std::filesystem::path(YORUNGE_ASSET_DIR) / "config" / "settings.json";
}

std::string BuildSettings::EnvironmentName(const std::string& name) {
    std::string out = "YORUNGE_";
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast matters because isupper and toupper are undefined for a negative char, which a
        // non-ASCII byte can be.
        const auto c = static_cast<unsigned char>(name[i]);
        // Every capital after the first character starts a new word, so a run of capitals is split
        // letter by letter: "adURL" gives YORUNGE_AD_U_R_L.
        if (std::isupper(c) && i > 0) out.push_back('_');
        out.push_back(static_cast<char>(std::toupper(c)));
    }
    return out;
}

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
    BuildSettings settings;
    settings.values_[kSaveKeyText] = kDefaultSaveKeyText;
    settings.values_[kTargetFrameRate] = kFollowDisplay;
    settings.values_[kHighScoreBoardId] = "yorunge_best_score";
    settings.values_[kTotalScoreBoardId] = "yorunge_total_score";
    settings.values_[kGameServicesSignIn] = "on";
    settings.values_[kContinueAdUnitId] = "sim-rewarded-continue";
    settings.values_[kRewardedAdUnitId] = "sim-rewarded";
    settings.values_[kSimulatedAdLoadDelayMs] = "1500";
    settings.values_[kSimulatedAdFillRate] = "0.9";
    settings.values_[kSimulatedAdWatchSeconds] = "5";
    settings.values_[kSimulatedAdClock] = "game";
    settings.values_[kWorldTimeConnectTimeoutMs] = "3000";
    settings.values_[kWorldTimeTimeoutMs] = "4000";
    settings.values_[kDailyRunDay] = "";
    if (const auto text = engine::ReadWholeFile(file)) {
        const nlohmann::json doc = engine::ParseJson(*text);
        // Valid JSON whose top level is not an object, such as an array, takes the same path as
        // broken text: logged, defaults kept.
        if (doc.is_object()) {
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                // Numbers are turned back into text so that file and environment values go through
                // the same parsers: 60 is stored as "60". Booleans, nulls, arrays and nested
                // objects are skipped and leave the default in place.
                if (it.value().is_string())
                    settings.values_[it.key()] = it.value().get<std::string>();
                else if (it.value().is_number_integer())
                    settings.values_[it.key()] = std::to_string(it.value().get<long long>());
                else if (it.value().is_number_float())
                    settings.values_[it.key()] = it.value().dump();
            }
        } else {
            engine::Log("build settings: ", file.filename().string(),
                        " does not parse; using the defaults");
        }
    }
    // Only names already in the map are looked up, so a setting needs a default above or an entry
    // in the file for its variable to be read.
    for (auto& [name, value] : settings.values_) {
        const char* env = std::getenv(EnvironmentName(name).c_str());
        if (!env) continue;
        // An empty variable does not replace the value; its name is kept so that Problems can
        // report it.
        if (env[0] == '\0')
            settings.emptyOverrides_.push_back(name);
        else
            value = env;
    }
    return settings;
}

std::vector<std::string> BuildSettings::Problems() const {
    std::vector<std::string> out;
    for (const std::string& name : emptyOverrides_)
        out.push_back(EnvironmentName(name) + " is set but empty; unset it or give " + name +
                      " a value");
    // size() counts bytes, so a non-ASCII character in the key text counts as two or more.
    if (saveKeyText().size() != 32)
        out.push_back(std::string(kSaveKeyText) + " (" + EnvironmentName(kSaveKeyText) +
                      ") must be exactly 32 bytes");
    const std::string rate = String(kTargetFrameRate, kFollowDisplay);
    const int r = Int(kTargetFrameRate, -1);
    // Comparing the number's text with the original refuses other spellings: "060" parses to 60,
    // but "60" differs from it. Unreadable text becomes -1 and fails the same way.
    if (rate != kFollowDisplay &&
        (std::to_string(r) != rate || (r != 0 && (r < kMinFrameRate || r > kMaxFrameRate))))
        out.push_back(std::string(kTargetFrameRate) + " (" + EnvironmentName(kTargetFrameRate) +
                      ") must be \"" + kFollowDisplay +
                      "\" (the display's refresh rate), 0 (not paced) or a whole number from " +
                      std::to_string(kMinFrameRate) + " to " + std::to_string(kMaxFrameRate));
    const std::string signIn = String(kGameServicesSignIn, "on");
    if (signIn != "on" && signIn != "off")
        out.push_back(std::string(kGameServicesSignIn) + " (" +
                      EnvironmentName(kGameServicesSignIn) + ") must be on or off");
    const std::string high = String(kHighScoreBoardId), total = String(kTotalScoreBoardId);
    if (high.empty() || total.empty() || high == total)
        out.push_back(std::string(kHighScoreBoardId) + " and " + kTotalScoreBoardId +
                      " must name two different boards");
    if (Int(kSimulatedAdLoadDelayMs, -1) < 0)
        out.push_back(std::string(kSimulatedAdLoadDelayMs) + " (" +
                      EnvironmentName(kSimulatedAdLoadDelayMs) +
                      ") must be a whole number of milliseconds, 0 or more");
    // The negated range refuses whatever does not compare as inside it, including the -1 given for
    // unreadable text.
    if (const double f = Double(kSimulatedAdFillRate, -1); !(f >= 0 && f <= 1))
        out.push_back(std::string(kSimulatedAdFillRate) + " (" +
                      EnvironmentName(kSimulatedAdFillRate) + ") must be a number from 0 to 1");
    if (const std::string c = String(kSimulatedAdClock, "game"); c != "game" && c != "wall")
        out.push_back(std::string(kSimulatedAdClock) + " (" + EnvironmentName(kSimulatedAdClock) +
                      ") must be game or wall");
    if (Int(kSimulatedAdWatchSeconds, 0) < 1)
        out.push_back(std::string(kSimulatedAdWatchSeconds) + " (" +
                      EnvironmentName(kSimulatedAdWatchSeconds) +
                      ") must be a whole number of seconds, 1 or more");
    if (const std::string day = String(kDailyRunDay); !day.empty()) {
        // The length is tested first, so positions 4 and 7 exist when read. Only the form is
        // checked, not the calendar: 2031-99-99 passes.
        bool shape = day.size() == 10 && day[4] == '-' && day[7] == '-';
        for (std::size_t i = 0; shape && i < day.size(); ++i)
            shape = i == 4 || i == 7 || (day[i] >= '0' && day[i] <= '9');
        if (!shape)
            out.push_back(std::string(kDailyRunDay) + " (" + EnvironmentName(kDailyRunDay) +
                          ") must be empty or a UTC date YYYY-MM-DD");
    }
    for (const char* name : {kWorldTimeConnectTimeoutMs, kWorldTimeTimeoutMs})
        if (const int ms = Int(name, -1); ms < 1 || ms > kMaxTimeoutMs)
            out.push_back(std::string(name) + " (" + EnvironmentName(name) +
                          ") must be a whole number of milliseconds from 1 to " +
                          std::to_string(kMaxTimeoutMs));
    return out;
}

// Does not check the range; that is left to Problems. Text that is not an integer gives the
// display's rate through the fallback.
int BuildSettings::targetFrameRate() const {
    const int r = Int(kTargetFrameRate, engine::AppOptions::kFollowDisplay);
    return String(kTargetFrameRate, kFollowDisplay) == kFollowDisplay
               ? engine::AppOptions::kFollowDisplay
               : r;
}

std::string BuildSettings::String(const std::string& name, const std::string& fallback) const {
    const auto it = values_.find(name);
    // An entry that is present but empty is returned as it is; the fallback is for absent names
    // only.
    return it == values_.end() ? fallback : it->second;
}

int BuildSettings::Int(const std::string& name, int fallback) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    int v = 0;
    const char* end = it->second.data() + it->second.size();
    const auto [ptr, ec] = std::from_chars(it->second.data(), end, v);
    // The whole text must be one integer that fits: "60fps" stops at the f, and an overflowing
    // number sets ec, so both give the fallback.
    return ec == std::errc() && ptr == end ? v : fallback;
}

double BuildSettings::Double(const std::string& name, double fallback) const {
    const auto it = values_.find(name);
    // Empty text is caught here because strtod would stop at its start, which is also its end, and
    // the 0 would pass as a number.
    if (it == values_.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    // strtod accepts "inf" and "nan", hence the isfinite test; trailing characters, as in "0.9x",
    // give the fallback.
    return end == it->second.c_str() + it->second.size() && std::isfinite(v) ? v : fallback;
}
