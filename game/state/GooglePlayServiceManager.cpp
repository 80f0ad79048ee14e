/*
 * Signs the player in and passes scores to the platform's game services. Sign-in runs through
 * callbacks: the silent attempt ends in ProcessAuthentication, which asks for an interactive one
 * on failure. The class keeps no state, so each call fetches the current service again and asks it
 * whether the player is signed in.
 */
#include "game/state/GooglePlayServiceManager.h"

#include <cstdint>

#include "engine/app/Log.h"
#include "game/state/StateServices.h"

namespace {
std::string BoardSetting(const char* name) {
    StateServices* services = StateServices::Current();
    // Without state services the board identifier comes back as an empty string.
    return services ? services->buildSettings().String(name) : std::string();
}
}  // namespace

std::string GooglePlayServiceManager::_totalScoreTableID() {
    return BoardSetting(BuildSettings::kTotalScoreBoardId);
}

std::string GooglePlayServiceManager::_highScoreTableID() {
    return BoardSetting(BuildSettings::kHighScoreBoardId);
}

void GooglePlayServiceManager::GooglePlayServiceSignIn() {
    engine::GameServices* gs = engine::GameServices::Current();
    if (!gs) return;
    gs->Activate();
    gs->Authenticate(&ProcessAuthentication);
}

void GooglePlayServiceManager::ProcessAuthentication(engine::SignInStatus status) {
    if (status == engine::SignInStatus::Success) {
        engine::Log("ProcessAuthentication success");
        return;
    }
    engine::Log("ProcessAuthentication failed");
    // Looked up again because the service may have gone by the time the result arrives. The
    // interactive attempt has its own callback, which does not retry, so a refusal cannot start a
    // loop of prompts.
    if (engine::GameServices* gs = engine::GameServices::Current())
        gs->ManuallyAuthenticate(&ProcessAuthenticationManually);
}

void GooglePlayServiceManager::ProcessAuthenticationManually(engine::SignInStatus) {
    // A declined or failed interactive sign-in leaves the game without boards until the next
    // start or the next press of the board button.
}

void GooglePlayServiceManager::SendHighScoreGoogle(int highScore) {
    engine::GameServices* gs = engine::GameServices::Current();
    if (!gs || !gs->IsAuthenticated()) return;
    gs->ReportScore(static_cast<std::int64_t>(highScore), _highScoreTableID(), nullptr);
}

void GooglePlayServiceManager::SendTotalScoreGoogle(int totalScore) {
    engine::GameServices* gs = engine::GameServices::Current();
    if (!gs || !gs->IsAuthenticated()) return;
    gs->ReportScore(static_cast<std::int64_t>(totalScore), _totalScoreTableID(), nullptr);
}

void GooglePlayServiceManager::ShowLeaderboardUI() {
    engine::GameServices* gs = engine::GameServices::Current();
    if (!gs) return;
    if (!gs->IsAuthenticated()) GooglePlayServiceSignIn();
    gs->ShowLeaderboardUI();
}
