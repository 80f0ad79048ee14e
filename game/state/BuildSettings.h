// The build's settings: assets/config/settings.json, each value overridable by an environment
// variable YORUNGE_<NAME IN UPPER SNAKE CASE> (saveKeyText -> YORUNGE_SAVE_KEY_TEXT).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

/// Read once; values are never logged (the save-file key text is one of them).
class BuildSettings {
  public:
    static constexpr const char* kSaveKeyText = "saveKeyText";
    static constexpr const char* kPrivacyPolicyUrl = "privacyPolicyUrl";
    static constexpr const char* kTargetFrameRate = "targetFrameRate";
    /// The identifiers of the best-score and the total-score boards.
    static constexpr const char* kHighScoreBoardId = "highScoreBoardId";
    static constexpr const char* kTotalScoreBoardId = "totalScoreBoardId";
    /// "on", or "off": every sign-in to the game services fails (tests; players who do not
    /// want the boards).
    static constexpr const char* kGameServicesSignIn = "gameServicesSignIn";
    /// The board server, "name[:port]"; empty: the local boards only. When set, the network
    /// clock asks it too (it answers /api/ip), so the game talks to one host.
    static constexpr const char* kGameServicesHost = "gameServicesHost";
    /// The ad units of the continue advertisement and of the rewarded-ad slots.
    static constexpr const char* kContinueAdUnitId = "continueAdUnitId";
    static constexpr const char* kRewardedAdUnitId = "rewardedAdUnitId";
    /// The simulated ad network of the desktop: milliseconds from a load to its answer, the
    /// share of loads that fill (0 to 1), and the seconds an advertisement must be watched.
    static constexpr const char* kSimulatedAdLoadDelayMs = "simulatedAdLoadDelayMs";
    static constexpr const char* kSimulatedAdFillRate = "simulatedAdFillRate";
    static constexpr const char* kSimulatedAdWatchSeconds = "simulatedAdWatchSeconds";
    /// The simulated network's clock: "game" (in step with the frames when headless, so seeded
    /// runs repeat; the wall clock in a window) or "wall" (always the wall clock, its events
    /// racing the frames: the ThreadSanitizer tests).
    static constexpr const char* kSimulatedAdClock = "simulatedAdClock";
    /// The network clock's time limits in milliseconds: to connect, and for the whole request.
    static constexpr const char* kWorldTimeConnectTimeoutMs = "worldTimeConnectTimeoutMs";
    static constexpr const char* kWorldTimeTimeoutMs = "worldTimeTimeoutMs";
    /// "YYYY-MM-DD": the daily run plays that UTC day's field, as an official day, whatever the
    /// clocks say (re-runs of a recorded daily run, tests); empty: the game's clock's day.
    static constexpr const char* kDailyRunDay = "dailyRunDay";
    /// The longest network time limit a start accepts (ten minutes).
    static constexpr int kMaxTimeoutMs = 600000;

    /// The example key text; files written with one key text only open with the same one.
    static constexpr const char* kDefaultSaveKeyText = "3D9C1B7E2F8A4C6D0E5B9F1A7C3E8D2B";

    /// Loads `file` (a missing or broken file gives the built-in defaults) and applies the
    /// environment overrides.
    static BuildSettings Load(const std::filesystem::path& file = DefaultFile());
    static std::filesystem::path DefaultFile();

    /// The text value, or fallback when absent.
    std::string String(const std::string& name, const std::string& fallback = {}) const;
    /// The integer value, or fallback when absent or not an integer.
    int Int(const std::string& name, int fallback) const;
    /// The number value, or fallback when absent or not a number.
    double Double(const std::string& name, double fallback) const;

    std::string saveKeyText() const { return String(kSaveKeyText, kDefaultSaveKeyText); }
    std::string privacyPolicyUrl() const { return String(kPrivacyPolicyUrl); }
    bool gameServicesSignInOff() const { return String(kGameServicesSignIn, "on") == "off"; }

    /// Frame-rate targets a start accepts besides "display" (the display's refresh rate) and 0
    /// (frames not paced).
    static constexpr int kMinFrameRate = 20;
    static constexpr int kMaxFrameRate = 500;
    static constexpr const char* kFollowDisplay = "display";
    /// The frame-rate target for the App: engine::AppOptions::kFollowDisplay for "display"
    /// (also when absent or unreadable), else the number.
    int targetFrameRate() const;

    /// What must stop a start, one sentence each: an override set but empty, a save key text
    /// that is not 32 bytes, a frame-rate target that is not "display", 0 or within
    /// kMinFrameRate to kMaxFrameRate, a sign-in switch that is not "on" or "off", a daily-run day
    /// that is not empty or of the form YYYY-MM-DD, board identifiers that are empty or the same,
    /// an ad load delay below 0, a fill rate outside 0 to 1, a watch time below 1 second, an ad
    /// clock that is not "game" or "wall", a network clock time limit that is not a whole number of
    /// milliseconds from 1 to kMaxTimeoutMs (0 would mean no limit at all to the HTTP library).
    /// Each names the setting (and its variable), never its value.
    std::vector<std::string> Problems() const;

    /// Sets a value in memory (tests and tools).
    void Set(const std::string& name, std::string value) { values_[name] = std::move(value); }

    /// "saveKeyText" -> "YORUNGE_SAVE_KEY_TEXT".
    static std::string EnvironmentName(const std::string& name);

  private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> emptyOverrides_;
};
