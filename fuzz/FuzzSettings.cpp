// The build settings file (assets/config/settings.json): any bytes load to the defaults or to
// values, never a crash or a throw, and the start-up check judges whatever came out.
#include "fuzz/FuzzFiles.h"
#include "game/state/BuildSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::Scratch() / "settings.json";
    fuzz::Write(file, fuzz::Bytes(data, size));
    const BuildSettings settings = BuildSettings::Load(file);
    (void)settings.Problems();
    (void)settings.Int(BuildSettings::kTargetFrameRate, 60);
    (void)settings.saveKeyText();
    (void)settings.privacyPolicyUrl();
    return 0;
}
