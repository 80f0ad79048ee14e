/*
 * Loads the string tables of the listed languages from JSON, picks one language and answers text
 * lookups in it. The constructor does all the file reading; afterwards languages_ and tables_ stay
 * as they are and share an index, so selected_ serves for both. Select moves that index, stores
 * the code and then notifies, while Text finds an entry, settles its plural form and lets
 * FormatArguments fill in the arguments.
 */
#include "engine/i18n/Localization.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/app/Log.h"
#include "engine/i18n/SystemLanguage.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadWholeFile(path);
    // An unreadable file becomes a JSON null, which fails the callers' is_object() test just as a
    // file of the wrong shape does.
    if (!text) return nullptr;
    return ParseJson(*text);
}

// Unlike IsPlainFileName this refuses dots too, since the constructor appends ".json" itself.
bool IsPlainCode(const std::string& code) {
    if (code.empty() || code.size() > 16) return false;
    for (const char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool IsPlainFileName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".."; the character list below leaves out both
    // slashes and the colon.
    if (name.empty() || name.size() > 64 || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// A whole number at the start of text ("120", "-3"); nothing for anything else.
std::optional<long long> WholeNumber(std::string_view text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text, so "12 coins" gives nothing; a number too large for
    // long long gives nothing through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Localization::~Localization() {
    // Steps back to the object that was current before this one: with B made after A, destroying B
    // makes A current again.
    if (current_ == this) current_ = previous_;
}

Localization::ListenerId Localization::AddChangeListener(std::function<void()> fn) {
    // Ids count up from 1, so a LocalizedTextBinder's initial listener_ of 0 matches no early
    // listener.
    listeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void Localization::RemoveChangeListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            // Erasing invalidates the iterator, hence the return at once. An id that is not found
            // changes nothing.
            listeners_.erase(it);
            return;
        }
}

Localization::Localization(const LocalizationDef& def) : store_(def.store), previous_(current_) {
    current_ = this;
    const nlohmann::json list = ReadJson(def.folder / "languages.json");
    // contains() must come before the [] access, because a const json object may not be indexed by
    // a key it lacks. After this return selected_ stays -1 and Text answers with the key.
    if (!list.is_object() || !list.contains("languages") || !list["languages"].is_array()) {
        Log("localization: no usable languages.json in ", def.folder.string());
        return;
    }
    for (const nlohmann::json& entry : list["languages"]) {
        if (!entry.is_string()) continue;
        const std::string code = entry.get<std::string>();
        // The code becomes a file name; refuse anything that could leave the folder.
        if (!IsPlainCode(code)) continue;
        const nlohmann::json doc = ReadJson(def.folder / (code + ".json"));
        if (!doc.is_object() || !doc.contains("tables") || !doc["tables"].is_object()) {
            Log("localization: table file for ", code, " is missing or broken");
            continue;
        }
        Tables tables;
        for (auto t = doc["tables"].begin(); t != doc["tables"].end(); ++t) {
            if (!t.value().is_object()) continue;
            Table& table = tables[t.key()];
            for (auto e = t.value().begin(); e != t.value().end(); ++e) {
                // Each form sits at its category's index and sets the same bit in written. A plain
                // string fills only Other (index 5, so written is 32); an object with "one" and
                // "other" gives 2 + 32 = 34.
                Entry entry;
                if (e.value().is_string()) {
                    entry.forms[static_cast<std::size_t>(PluralCategory::Other)] =
                        e.value().get<std::string>();
                    entry.written = 1u << static_cast<unsigned>(PluralCategory::Other);
                } else if (e.value().is_object()) {
                    entry.plural = true;
                    for (auto f = e.value().begin(); f != e.value().end(); ++f) {
                        const auto category = PluralCategoryNamed(f.key());
                        // An unknown category name or a form that is not a string is skipped
                        // alone; the entry's other forms still count.
                        if (!category || !f.value().is_string()) continue;
                        entry.forms[static_cast<std::size_t>(*category)] =
                            f.value().get<std::string>();
                        entry.written |=
                            static_cast<std::uint8_t>(1u << static_cast<unsigned>(*category));
                    }
                }
                // An entry of no usable form is as good as missing: it falls back.
                if (entry.written != 0) table[e.key()] = std::move(entry);
            }
        }
        // A name of another type would throw from json::value; the code stands in for it.
        const auto name = doc.find("name");
        Language lang;
        lang.code = code;
        lang.name = name != doc.end() && name->is_string() ? name->get<std::string>() : code;
        // The font's name becomes a path too: a plain file name or nothing.
        const auto font = doc.find("font");
        if (font != doc.end() && font->is_string() && IsPlainFileName(font->get<std::string>()))
            lang.font = font->get<std::string>();
        const auto direction = doc.find("direction");
        lang.rightToLeft = direction != doc.end() && direction->is_string() &&
                           direction->get<std::string>() == "rtl";
        // Both lists grow together, and only for a file that passed the checks, so a skipped
        // language leaves no gap between their indices.
        languages_.push_back(std::move(lang));
        tables_.push_back(std::move(tables));
    }
    if (languages_.empty()) return;
    std::vector<std::string> codes;
    for (const Language& l : languages_) codes.push_back(l.code);
    // MatchLanguage returns a code exactly as spelled in codes, so the plain comparison below
    // finds it. With neither a device match nor English, selected_ stays at 0, the first language.
    std::string pick = MatchLanguage(def.systemLanguages, codes);
    if (pick.empty()) pick = MatchLanguage({"en"}, codes);
    selected_ = 0;
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].code == pick) selected_ = static_cast<int>(i);
    // A choice the player made wins over the device's language.
    if (store_) {
        // A remembered code that is no longer listed matches nothing and leaves the device's pick
        // in place.
        const std::string remembered = store_->GetString(kSelectedKey);
        for (std::size_t i = 0; i < languages_.size(); ++i)
            if (languages_[i].code == remembered) selected_ = static_cast<int>(i);
    }
}

const Language* Localization::selected() const {
    // The pointer leads into languages_, which does not change after construction, so it holds as
    // long as this object does.
    return selected_ >= 0 ? &languages_[static_cast<std::size_t>(selected_)] : nullptr;
}

void Localization::Select(int index) {
    // Choosing the current language again stops here, without a save or a notification.
    if (index < 0 || index >= static_cast<int>(languages_.size()) || index == selected_) return;
    selected_ = index;
    if (store_) {
        store_->SetString(kSelectedKey, languages_[static_cast<std::size_t>(index)].code);
        store_->Save();
    }
    // Selection and store are already up to date here, so a callback that calls Text gets the new
    // language.
    changed.Invoke();
    // A copy: a listener may add or remove listeners while it runs.
    const auto listeners = listeners_;
    // A listener added during this round is first called at the next change.
    for (const auto& entry : listeners) entry.second();
}

void Localization::SelectCode(std::string_view code) {
    // The comparison is exact, upper and lower case included; an unknown code selects nothing.
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].code == code) Select(static_cast<int>(i));
}

const Localization::Entry* Localization::Find(std::size_t language, std::string_view table,
                                              std::string_view key) const {
    // language must be a valid index into tables_. No fallback happens here, which is what HasText
    // relies on.
    const Tables& tables = tables_[language];
    const auto t = tables.find(table);
    if (t == tables.end()) return nullptr;
    const auto e = t->second.find(key);
    return e == t->second.end() ? nullptr : &e->second;
}

std::string Localization::Text(std::string_view table, std::string_view key,
                               const std::vector<std::string>& args) const {
    const Entry* found = nullptr;
    // Remembers which language the text came from, since its plural rule must fit the text and not
    // the selection: for 21 an English fallback needs Other, though Russian would say One.
    std::size_t from = 0;
    if (selected_ >= 0) {
        from = static_cast<std::size_t>(selected_);
        found = Find(from, table, key);
    }
    if (!found && !tables_.empty()) {
        from = 0;
        found = Find(0, table, key);
    }
    // The key itself serves as the pattern, so placeholders in it are filled as well.
    if (!found) return FormatArguments(key, args);
    PluralCategory form = PluralCategory::Other;
    if (found->plural && !args.empty())
        if (const auto n = WholeNumber(args[0])) form = PluralOf(languages_[from].code, *n);
    auto written = [found](PluralCategory c) {
        return (found->written & (1u << static_cast<unsigned>(c))) != 0;
    };
    // Tries the wanted form, then Other, then the categories in enum order. With only One and Few
    // written, a Russian 5 wants Many, finds no Other, passes Zero and ends at One. The
    // constructor keeps no entry without a form, so the search succeeds.
    if (!written(form)) form = PluralCategory::Other;
    // A file that leaves "other" out still shows a form of the text, never an empty label.
    for (int c = 0; !written(form) && c < kPluralCategoryCount; ++c)
        form = static_cast<PluralCategory>(c);
    return FormatArguments(found->forms[static_cast<std::size_t>(form)], args);
}

std::string FormatArguments(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    // One pass from left to right; inserted arguments are not scanned again, so braces inside them
    // stay as they are. "{{0}}" comes out as "{0}", whatever the arguments.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out.push_back('}');
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            // Reads at most four digits, which keeps index at 9999 or below and free of overflow.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 4) {
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                ++j;
            }
            // At least one digit is required, so "{}" stays as written.
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                // Leaves i on the closing brace; the loop's own step moves past it.
                i = j;
                continue;
            }
        }
        // A placeholder that did not qualify loses nothing: its brace is copied here and its
        // remaining characters follow in later rounds.
        out.push_back(c);
    }
    return out;
}

}  // namespace engine
