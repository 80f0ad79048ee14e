// The player's small persistent settings: one JSON object of key -> integer, float or string,
// kept in prefs.json in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/platform/FileUtil.h"

namespace engine {

/// Reads its file once when created; changes stay in memory until Save(). An unparsable file
/// is moved aside to "<file>.unreadable" and the store starts empty. Main thread only.
class KeyValueStore {
  public:
    using Value = std::variant<std::int32_t, float, std::string>;

    /// path: the store's file (usually <data folder>/prefs.json); empty keeps the store in
    /// memory only. writer must outlive the store.
    explicit KeyValueStore(std::filesystem::path path, FileWriter& writer = DefaultFileWriter());

    /// The stored value, or fallback when the key is missing or holds another type.
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const;
    /// Integers read as floats too.
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;

    void SetInt(const std::string& key, std::int32_t value) { values_[key] = value; }
    void SetFloat(const std::string& key, float value) { values_[key] = value; }
    void SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) { values_.erase(key); }
    void DeleteAll() { values_.clear(); }

    /// Writes the whole store atomically; false (and a log line) when the write failed.
    bool Save();

    const std::filesystem::path& path() const { return path_; }

  private:
    void Load();

    std::filesystem::path path_;
    FileWriter& writer_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
