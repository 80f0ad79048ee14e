// Every test (and every game a test starts as a child process) runs with the game services'
// sign-in off unless it asks for it: a fresh data folder would otherwise open the name screen
// over the first menu and take the taps meant for the menu. Set the variable to override.
// They also run as on a Turkish device, whatever the machine's locale: a first start speaks
// the device's language, and the texts and pictures the tests compare are Turkish, the first
// language; a test must not read German on one machine and English on another.
#include <cstdlib>

namespace {
const bool kSignInOff = [] {
    setenv("YORUNGE_GAME_SERVICES_SIGN_IN", "off", /*overwrite=*/0);
    setenv("LC_ALL", "tr_TR.UTF-8", /*overwrite=*/1);
    return true;
}();
}  // namespace
