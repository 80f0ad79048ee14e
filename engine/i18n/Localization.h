// String tables per display language, the list of languages and the selected one.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/i18n/Plural.h"
#include "engine/scene/Event.h"

namespace engine {

class KeyValueStore;

/// One display language: its code ("tr") and its own name ("Türkçe"); the font file its
/// script needs beyond the default one ("font" in its file: a file name in the game's font
/// folder, empty for none) and whether its lines run right to left ("direction": "rtl").
struct Language {
    std::string code;
    std::string name;
    std::string font = {};
    bool rightToLeft = false;
};

/// Where the tables come from and where the choice is remembered.
struct LocalizationDef {
    /// Folder with languages.json (the ordered list of codes) and one <code>.json per language.
    std::filesystem::path folder;
    /// Remembers the selected code under kSelectedKey; optional, must outlive the object.
    KeyValueStore* store = nullptr;
    /// The device's language tags, most preferred first (SystemLanguageTags()): with no choice
    /// remembered, the first language answering one of them is selected, else English, else
    /// the first language. The pick is not remembered, so it follows the device until the
    /// player chooses.
    std::vector<std::string> systemLanguages = {};
};

/// Loads every table at creation. Lookups fall back to the first language's table, then to
/// the key itself, so a missing text shows its key instead of nothing. Main thread only.
///
/// A text is a string, or an object of plural forms keyed by category ("one", "few",
/// "other"...) for a text whose first argument is a count: the form is picked by the count's
/// category in the text's language (PluralOf), and "other" stands in for a form not written.
class Localization {
  public:
    static constexpr const char* kSelectedKey = "selectedLocale";

    explicit Localization(const LocalizationDef& def);
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    /// The most recently made Localization that still lives, or nullptr.
    static Localization* Current() { return current_; }

    /// In the order of languages.json; never empty once any table loaded.
    const std::vector<Language>& languages() const { return languages_; }
    /// Index of the selected language in languages(), -1 when none is selected.
    int selectedIndex() const { return selected_; }
    const Language* selected() const;

    /// Selects by index into languages(); out-of-range indices are ignored. Raises changed
    /// when the selection actually changes, and remembers it in the store.
    void Select(int index);
    void SelectCode(std::string_view code);

    /// The text of key in table for the selected language, with "{0}", "{1}"... replaced by
    /// args in order. "{{" and "}}" write single braces. A text with plural forms takes the
    /// form of args[0] read as a whole number (one that is no number takes "other").
    std::string Text(std::string_view table, std::string_view key,
                     const std::vector<std::string>& args = {}) const;

    /// True when the selected language's own table has key (no fallback).
    bool HasText(std::string_view table, std::string_view key) const {
        return selected_ >= 0 && Find(static_cast<std::size_t>(selected_), table, key) != nullptr;
    }

    /// Raised after the selected language changed.
    Event<> changed;

    using ListenerId = std::uint32_t;
    /// Like changed, but removable: for objects that come and go (label binders).
    ListenerId AddChangeListener(std::function<void()> fn);
    void RemoveChangeListener(ListenerId id);

  private:
    /// A plain text has only forms[Other].
    struct Entry {
        std::array<std::string, kPluralCategoryCount> forms;
        std::uint8_t written = 0;  // bit per category
        bool plural = false;
    };
    using Table = std::map<std::string, Entry, std::less<>>;
    using Tables = std::map<std::string, Table, std::less<>>;

    const Entry* Find(std::size_t language, std::string_view table, std::string_view key) const;

    std::vector<Language> languages_;
    std::vector<Tables> tables_;
    int selected_ = -1;
    KeyValueStore* store_ = nullptr;
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextListener_ = 1;
    Localization* previous_ = nullptr;
    static inline Localization* current_ = nullptr;
};

/// Replaces "{n}" with args[n]; an index without an argument is left as written.
std::string FormatArguments(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace engine
