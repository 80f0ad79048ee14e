// The key-value store (prefs.json): loaded member by member from any bytes, it must neither
// crash nor throw, and what it saves must load back to the same store (saved again, the same
// text), so that no member of a hostile file turns into one the next start cannot read.
#include <cstdlib>

#include "engine/platform/FileUtil.h"
#include "engine/platform/KeyValueStore.h"
#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::Scratch() / "prefs.json";
    fuzz::Write(file, fuzz::Bytes(data, size));
    {
        engine::KeyValueStore store(file);
        if (!store.writable()) std::abort();  // a regular file is always readable here
        store.SetInt("fuzzMarker", 1);
        if (!store.Save()) std::abort();
    }
    const std::string first = engine::ReadWholeFile(file).value_or("");
    {
        engine::KeyValueStore reopened(file);
        if (reopened.GetInt("fuzzMarker") != 1) std::abort();
        if (!reopened.Save()) std::abort();
    }
    if (engine::ReadWholeFile(file).value_or("") != first) std::abort();
    // Kept copies of broken inputs: bounded, but each costs a folder listing; start clean.
    for (const auto& p : engine::KeptCopies(file)) std::filesystem::remove(p);
    return 0;
}
