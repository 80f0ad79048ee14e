#include "engine/i18n/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/KeyValueStore.h"

namespace engine {
namespace {

nlohmann::json ReadJson(const std::filesystem::path& path) {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return nullptr;
    return ParseJson(*text);
}

bool IsPlainCode(const std::string& code) {
    if (code.empty() || code.size() > 16) return false;
    for (const char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

Localization::~Localization() {
    if (current_ == this) current_ = previous_;
}

Localization::ListenerId Localization::AddChangeListener(std::function<void()> fn) {
    listeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void Localization::RemoveChangeListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
}

Localization::Localization(const LocalizationDef& def) : store_(def.store), previous_(current_) {
    current_ = this;
    const nlohmann::json list = ReadJson(def.folder / "languages.json");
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
            for (auto e = t.value().begin(); e != t.value().end(); ++e)
                if (e.value().is_string()) table[e.key()] = e.value().get<std::string>();
        }
        // A name of another type would throw from json::value; the code stands in for it.
        const auto name = doc.find("name");
        Language lang{code,
                      name != doc.end() && name->is_string() ? name->get<std::string>() : code};
        languages_.push_back(std::move(lang));
        tables_.push_back(std::move(tables));
    }
    if (languages_.empty()) return;
    selected_ = 0;
    if (store_) {
        const std::string remembered = store_->GetString(kSelectedKey);
        for (std::size_t i = 0; i < languages_.size(); ++i)
            if (languages_[i].code == remembered) selected_ = static_cast<int>(i);
    }
}

const Language* Localization::selected() const {
    return selected_ >= 0 ? &languages_[static_cast<std::size_t>(selected_)] : nullptr;
}

void Localization::Select(int index) {
    if (index < 0 || index >= static_cast<int>(languages_.size()) || index == selected_) return;
    selected_ = index;
    if (store_) {
        store_->SetString(kSelectedKey, languages_[static_cast<std::size_t>(index)].code);
        store_->Save();
    }
    changed.Invoke();
    // A copy: a listener may add or remove listeners while it runs.
    const auto listeners = listeners_;
    for (const auto& entry : listeners) entry.second();
}

void Localization::SelectCode(std::string_view code) {
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].code == code) Select(static_cast<int>(i));
}

const std::string* Localization::Find(std::size_t language, std::string_view table,
                                      std::string_view key) const {
    const Tables& tables = tables_[language];
    const auto t = tables.find(table);
    if (t == tables.end()) return nullptr;
    const auto e = t->second.find(key);
    return e == t->second.end() ? nullptr : &e->second;
}

std::string Localization::Text(std::string_view table, std::string_view key,
                               const std::vector<std::string>& args) const {
    const std::string* found = nullptr;
    if (selected_ >= 0) found = Find(static_cast<std::size_t>(selected_), table, key);
    if (!found && !tables_.empty()) found = Find(0, table, key);
    return FormatArguments(found ? std::string_view(*found) : key, args);
}

std::string FormatArguments(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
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
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i <= 4) {
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace engine
