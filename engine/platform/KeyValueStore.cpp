#include "engine/platform/KeyValueStore.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/app/Log.h"

namespace engine {

KeyValueStore::KeyValueStore(std::filesystem::path path, FileWriter& writer)
    : path_(std::move(path)), writer_(writer) {
    Load();
}

void KeyValueStore::Load() {
    if (path_.empty()) return;
    const std::optional<std::string> text = ReadWholeFile(path_);
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    bool usable = doc.is_object();
    std::map<std::string, Value> loaded;
    if (usable) {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const nlohmann::json& v = it.value();
            if (v.is_number_integer()) {
                const auto i = v.get<std::int64_t>();
                if (i < std::numeric_limits<std::int32_t>::min() ||
                    i > std::numeric_limits<std::int32_t>::max()) {
                    usable = false;
                    break;
                }
                loaded[it.key()] = static_cast<std::int32_t>(i);
            } else if (v.is_number_float()) {
                loaded[it.key()] = v.get<float>();
            } else if (v.is_string()) {
                loaded[it.key()] = v.get<std::string>();
            } else {
                usable = false;
                break;
            }
        }
    }
    if (usable) {
        values_ = std::move(loaded);
        return;
    }
    // Keep the broken file for whoever wants to look at it; the next Save would destroy it.
    std::filesystem::path aside = path_;
    aside += ".unreadable";
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    Log("key-value store: ", path_.string(), " does not parse; kept as ", aside.filename().string(),
        ", starting empty");
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return fallback;
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return static_cast<float>(*i);
    return fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

bool KeyValueStore::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        std::visit([&doc, &key](const auto& v) { doc[key] = v; }, value);
    }
    if (path_.empty()) {
        Log("key-value store: no file to save to");
        return false;
    }
    if (writer_.WriteAtomically(path_,
                                doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace)))
        return true;
    Log("key-value store: saving ", path_.filename().string(), " failed");
    return false;
}

}  // namespace engine
