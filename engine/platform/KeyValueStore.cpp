#include "engine/platform/KeyValueStore.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/app/Log.h"
#include "engine/platform/JsonText.h"

namespace engine {
namespace {

// The stored value of one member, or nullopt when the member cannot be one: bools, nulls,
// arrays, objects, integers outside 32 bits (never wrapped) and floats a float cannot hold.
std::optional<KeyValueStore::Value> MemberValue(const nlohmann::json& v) {
    // The parser stores integers without a minus sign as unsigned, and is_number_integer is true
    // for those as well, so this test comes first. 3000000000 is above 2147483647 and gives
    // nullopt; a plain cast would make it -1294967296.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() ||
            i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Compared as a double, before the cast: 1e39 is finite here but beyond the largest float,
        // about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return std::nullopt;
        return static_cast<float>(d);
    }
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

// The top-level members of a JSON object text, in file order, as far as the text parses: a
// damaged end (a trailing comma, a cut-off file, nesting too deep) costs only the members after
// the damage.
struct Members {
    bool object = false;
    bool whole = false;
    std::vector<std::pair<std::string, nlohmann::json>> list;
};

Members ParseMembers(const std::string& text) {
    Members out;
    std::string key;
    const nlohmann::json::parser_callback_t collect =
        [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            using E = nlohmann::json::parse_event_t;
            if (depth == 0 && event == E::object_start) out.object = true;
            if (!out.object || depth != 1) return true;
            if (event == E::key) {
                key = parsed.get<std::string>();
            } else if (event == E::value || event == E::object_end || event == E::array_end) {
                // Moved, not copied: the parser's own tree is thrown away.
                out.list.emplace_back(key, std::move(parsed));
            }
            return true;
        };
    const nlohmann::json doc = ParseJson(text, nullptr, collect);
    out.whole = doc.is_object();
    return out;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path path, FileWriter& writer)
    : path_(std::move(path)), writer_(writer) {
    Load();
}

void KeyValueStore::Load() {
    if (path_.empty()) return;
    const std::string name = path_.filename().string();
    const FileRead read = ReadFile(path_, kDataFileLimits);
    if (read.status == ReadStatus::Missing) return;
    if (read.status == ReadStatus::CannotRead) {
        writable_ = false;
        Log("key-value store: ", name, " cannot be read now (", read.reason,
            "); it is left as it is and nothing is saved until the next start");
        return;
    }
    // A file over the cap will be as large at every start: it is damaged, like one that does
    // not parse, and nothing of it is read.
    const bool tooLarge = read.status == ReadStatus::TooLarge;
    const Members members = tooLarge ? Members{} : ParseMembers(read.data);
    if (!members.whole) {
        // Keep the broken file for whoever wants to look at it (and for the members after the
        // damage); the next Save would destroy it.
        const std::string what = tooLarge ? "is " + read.reason : std::string("does not parse");
        std::string error;
        if (const auto aside = KeepAside(path_, kKeptCopies, &error)) {
            Log("key-value store: ", name, " ", what, "; kept as ", aside->filename().string(),
                ", keeping the ", members.list.size(), " members read before the damage");
        } else {
            writable_ = false;
            Log("key-value store: ", name, " ", what, " and could not be kept aside (", error,
                "); nothing is saved until the next start");
        }
    }
    for (const auto& [key, value] : members.list) {
        if (std::optional<Value> v = MemberValue(value))
            values_[key] = std::move(*v);
        else
            Log("key-value store: ", name, ": member ",
                nlohmann::json(key).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace),
                " is not a 32-bit integer, a float or a string; skipped");
    }
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
    // The JSON library would write such a value as null, which the next Load would skip.
    if (!std::isfinite(value)) {
        Log("key-value store: a non-finite value for ", key, " is refused");
        return false;
    }
    values_[key] = value;
    return true;
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // No conversion: a stored 2.5 gives the fallback, not 2.
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return fallback;
}

float KeyValueStore::GetFloat(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
    // Integers beyond 2^24 may be rounded: 16777217 reads as 16777216.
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
    if (path_.empty()) {
        Log("key-value store: no file to save to");
        return false;
    }
    if (!writable_) {
        if (!refusalLogged_)
            Log("key-value store: ", path_.filename().string(), " is not saved (see above)");
        refusalLogged_ = true;
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& member : values_) {
        const std::string& key = member.first;
        // A float goes in as a double and returns exactly: 0.1f is written as 0.10000000149011612
        // and casts back to 0.1f.
        std::visit([&doc, &key](const auto& v) { doc[key] = v; }, member.second);
    }
    // The replace handler writes U+FFFD for invalid UTF-8 in a key or string, where the default
    // one would throw.
    if (writer_.WriteAtomically(path_,
                                doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace)))
        return true;
    Log("key-value store: saving ", path_.filename().string(), " failed");
    return false;
}

}  // namespace engine
