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

/// Reads its file once when created; changes stay in memory until Save(). Main thread only.
///
/// Loading is member by member: a member that is not a 32-bit integer, a finite float or a
/// string is skipped with a log line naming it, and the others are kept. A file that does not
/// parse whole, or is over kDataFileLimits, is moved aside (never over an earlier kept copy)
/// before the store can write a new one, and the members read before the damage are kept. A
/// file that cannot be read now (no permission, I/O error, not a regular file) is left alone
/// and the store refuses to save until the next start.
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
    /// A NaN or an infinity is refused (JSON cannot hold it): false, the old value stays.
    bool SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value) { values_[key] = std::move(value); }

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) { values_.erase(key); }
    void DeleteAll() { values_.clear(); }

    /// Writes the whole store atomically; false (and a log line) when the write failed or the
    /// store may not write (its file could not be read at start-up, or was not kept aside).
    bool Save();

    const std::filesystem::path& path() const { return path_; }
    /// False when the file was there but could not be read, or a broken file could not be
    /// moved aside: writing now could destroy what the next start might still read.
    bool writable() const { return writable_; }
    /// Refuses every later Save (the data folder is another instance's).
    void MakeReadOnly() { writable_ = false; }

  private:
    void Load();

    std::filesystem::path path_;
    FileWriter& writer_;
    std::map<std::string, Value> values_;
    bool writable_ = true;
    bool refusalLogged_ = false;
};

}  // namespace engine
