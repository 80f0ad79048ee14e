// The game's two score boards on the platform's game services: sign-in when the main menu is
// first shown, the best and the total score sent when they change, the service's board screen
// on request. Everything about accounts and storage belongs to the service.
#pragma once

#include <string>

#include "engine/services/GameServices.h"

/// Static; main thread only. Without a registered service every call does nothing.
class GooglePlayServiceManager {
  public:
    /// Activates the service and starts a silent sign-in; a failed one falls back once to an
    /// interactive sign-in.
    static void GooglePlayServiceSignIn();
    /// Signed in: reports the best score to the best-score board; signed out: nothing (the
    /// score is not kept for later).
    static void SendHighScoreGoogle(int highScore);
    /// The same with the total-score board.
    static void SendTotalScoreGoogle(int totalScore);
    /// Signed out: starts a sign-in without waiting for it; then opens the service's boards.
    static void ShowLeaderboardUI();

    /// The boards' identifiers, from the build settings.
    static std::string _totalScoreTableID();
    static std::string _highScoreTableID();

  private:
    static void ProcessAuthentication(engine::SignInStatus status);
    static void ProcessAuthenticationManually(engine::SignInStatus status);
};
