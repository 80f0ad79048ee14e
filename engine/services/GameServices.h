// The game-services platform interface: a signed-in player and score boards. The game knows
// only these calls; accounts, storage and the board screen belong to the service.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/app/App.h"

namespace engine {

/// What a sign-in came to; callers tell only Success apart.
enum class SignInStatus { Success, Canceled, Failed };

/// Main thread only. Every callback arrives later on the main thread (never inside the call
/// that asked for it), through the App's dispatcher.
class GameServices : public AppSystem {
  public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using ReportCallback = std::function<void(bool ok)>;

    /// Readies the service; the other calls may come after it. Calling it again does nothing.
    virtual void Activate() = 0;
    /// Signs in without asking the player (an earlier sign-in is remembered).
    virtual void Authenticate(SignInCallback done) = 0;
    /// Signs in, asking the player if the service needs to.
    virtual void ManuallyAuthenticate(SignInCallback done) = 0;
    virtual bool IsAuthenticated() const = 0;
    /// Reports `score` to the board `boardId`; `done` says whether the service kept it. A
    /// signed-out player's scores are refused, not kept for later.
    virtual void ReportScore(std::int64_t score, const std::string& boardId,
                             ReportCallback done) = 0;
    /// Opens the service's own board screen.
    virtual void ShowLeaderboardUI() = 0;

    /// The current App's service, or nullptr when none is registered.
    static GameServices* Current() {
        App* app = App::TryCurrent();
        return app ? app->GetSystem<GameServices>() : nullptr;
    }
};

}  // namespace engine
