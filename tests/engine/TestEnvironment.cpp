// Every test (and every game a test starts as a child process) runs with the game services'
// sign-in off unless it asks for it: a fresh data folder would otherwise open the name screen
// over the first menu and take the taps meant for the menu. Set the variable to override.
#include <cstdlib>

namespace {
const bool kSignInOff = [] {
    setenv("YORUNGE_GAME_SERVICES_SIGN_IN", "off", /*overwrite=*/0);
    return true;
}();
}  // namespace
