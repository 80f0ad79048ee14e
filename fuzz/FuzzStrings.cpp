// The string tables (assets/lang): the first byte picks the file the rest becomes, a language's
// table ('t') or the list of languages (anything else); the other file is a good one. Loading,
// choosing each language and formatting texts with arguments must never crash or throw.
#include "engine/i18n/Localization.h"
#include "fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path folder = fuzz::Scratch() / "lang";
    static const bool made = std::filesystem::create_directories(folder) || true;
    (void)made;
    const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
    const bool table = data[0] == 't';
    fuzz::Write(folder / "languages.json",
                table ? std::string_view(R"({"languages": ["xx", "yy"]})") : rest);
    fuzz::Write(
        folder / "xx.json",
        table ? rest : std::string_view(R"({"name": "X", "tables": {"T": {"A": "a {0}"}}})"));
    fuzz::Write(folder / "yy.json", R"({"name": "Y", "tables": {"T": {"B": "b {1} {{0}}"}}})");
    engine::Localization loc({.folder = folder});
    for (std::size_t i = 0; i < loc.languages().size(); ++i) {
        loc.Select(static_cast<int>(i));
        for (const char* key : {"A", "B", "MENU_IPUCU", "KAYIT_GERI_YUKLENDI"})
            (void)loc.Text("T", key, {"1", "2"});
        (void)loc.Text("StringLangTable", "MENU_IPUCU");
    }
    (void)engine::FormatArguments(rest, {"x", "y", "z"});
    return 0;
}
