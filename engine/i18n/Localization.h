// String tables per display language, the list of languages and the selected one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"

namespace engine {

class KeyValueStore;

/// One display language: its code ("tr") and its own name ("Türkçe").
struct Language {
    std::string code;
    std::string name;
};

/// Where the tables come from and where the choice is remembered.
struct LocalizationDef {
    /// Folder with languages.json (the ordered list of codes) and one <code>.json per language.
    std::filesystem::path folder;
    /// Remembers the selected code under kSelectedKey; optional, must outlive the object.
    KeyValueStore* store = nullptr;
};

/// Loads every table at creation. Lookups fall back to the first language's table, then to
/// the key itself, so a missing text shows its key instead of nothing. Main thread only.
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
    /// args in order. "{{" and "}}" write single braces.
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
    using Table = std::map<std::string, std::string, std::less<>>;
    using Tables = std::map<std::string, Table, std::less<>>;

    const std::string* Find(std::size_t language, std::string_view table,
                            std::string_view key) const;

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
