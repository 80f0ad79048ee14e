// Data assets: application-lifetime objects whose designer values come from
// assets/data/<name>.json, and the registry that owns and loads them.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/app/App.h"

namespace engine {

/// A designer file that is missing, does not parse, or has a member missing, of the wrong type or
/// out of range; the message names the file and the member.
class DataAssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Reads members of one JSON object, naming the file and member path in every error. Every
/// read checks the type strictly: a whole-number member takes only a whole number its type
/// holds (never 1.5 cut to 1, nor 2^40 wrapped), a floating member only a finite number its type
/// holds, a bool only true or false, a string only a string.
class JsonFields {
  public:
    JsonFields(const nlohmann::json& json, std::string file, std::string path = "")
        : json_(json), file_(std::move(file)), path_(std::move(path)) {}

    bool Has(std::string_view member) const { return json_.is_object() && json_.contains(member); }
    template <class T>
    T Get(std::string_view member) const {
        return Read<T>(Member(member), member);
    }
    /// Get, refusing a value outside [lo, hi].
    template <class T>
    T Get(std::string_view member, T lo, T hi) const {
        const T v = Get<T>(member);
        if (v < lo || v > hi)
            throw Error(member, "is " + nlohmann::json(v).dump() + ", outside " +
                                    nlohmann::json(lo).dump() + " to " + nlohmann::json(hi).dump());
        return v;
    }
    template <class T>
    T GetOr(std::string_view member, T fallback) const {
        return Has(member) ? Get<T>(member) : fallback;
    }
    template <class T>
    T GetOr(std::string_view member, T fallback, T lo, T hi) const {
        return Has(member) ? Get<T>(member, lo, hi) : fallback;
    }
    JsonFields Child(std::string_view member) const {
        return JsonFields(Member(member), file_, Path(member));
    }
    /// The elements of an array member, each named 'member[i]' in errors; refuses a member that
    /// is missing or not an array, and an empty one unless `mayBeEmpty`.
    std::vector<JsonFields> Items(std::string_view member, bool mayBeEmpty = false) const;
    /// This value read as a string (an element of an array of strings, say).
    std::string String() const { return Read<std::string>(json_, {}); }

    /// An error naming the file and `member` under this path: "<file>: member 'a.b' <what>".
    DataAssetError Error(std::string_view member, const std::string& what) const {
        return DataAssetError(file_ + ": member '" + Path(member) + "' " + what);
    }
    /// An error about this value itself.
    DataAssetError Error(const std::string& what) const {
        return DataAssetError(
            file_ + (path_.empty() ? ": the top level " : ": member '" + path_ + "' ") + what);
    }

    const nlohmann::json& json() const { return json_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

  private:
    std::string Path(std::string_view member) const {
        if (member.empty()) return path_;
        return path_.empty() ? std::string(member) : path_ + "." + std::string(member);
    }
    const nlohmann::json& Member(std::string_view member) const {
        if (!json_.is_object())
            throw Error(std::string("is not an object (it is ") + TypeName(json_) + ")");
        if (!Has(member)) throw Error(member, "is missing");
        return json_.at(std::string(member));
    }
    static std::string TypeName(const nlohmann::json& v) {
        if (v.is_number_integer()) return "a whole number";
        if (v.is_number()) return "a number";
        if (v.is_string()) return "a string";
        if (v.is_boolean()) return "true or false";
        if (v.is_array()) return "an array";
        if (v.is_object()) return "an object";
        return "null";
    }
    DataAssetError Fail(std::string_view member, const std::string& what) const {
        return member.empty() ? Error(what) : Error(member, what);
    }
    DataAssetError Wrong(std::string_view member, const char* want, const nlohmann::json& v) const {
        return Fail(member, std::string("is not ") + want + " (it is " + TypeName(v) + ")");
    }
    template <class T>
    DataAssetError OutOfRange(std::string_view member, const nlohmann::json& v) const {
        const T lo =
            std::is_integral_v<T> ? std::numeric_limits<T>::min() : -std::numeric_limits<T>::max();
        return Fail(member, "is " + v.dump() + ", outside " + nlohmann::json(lo).dump() + " to " +
                                nlohmann::json(std::numeric_limits<T>::max()).dump());
    }
    template <class T>
    T Read(const nlohmann::json& v, std::string_view member) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) throw Wrong(member, "true or false", v);
            return v.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer()) throw Wrong(member, "a whole number", v);
            bool fits;
            if (v.is_number_unsigned()) {
                fits = v.get<std::uint64_t>() <=
                       static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            } else {
                const std::int64_t i = v.get<std::int64_t>();
                if constexpr (std::is_signed_v<T>)
                    fits = i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max();
                else
                    fits = i >= 0 && static_cast<std::uint64_t>(i) <= std::numeric_limits<T>::max();
            }
            if (!fits) throw OutOfRange<T>(member, v);
            return v.get<T>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!v.is_number()) throw Wrong(member, "a number", v);
            const double d = v.get<double>();
            if (!std::isfinite(d) ||
                std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                throw OutOfRange<T>(member, v);
            return static_cast<T>(d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) throw Wrong(member, "a string", v);
            return v.get<std::string>();
        } else {
            try {
                return v.get<T>();
            } catch (const nlohmann::json::exception&) {
                throw Wrong(member, "of the expected type", v);
            }
        }
    }

    const nlohmann::json& json_;
    std::string file_;
    std::string path_;
};

/// Base of designer data. `assetName` picks the file assets/data/<assetName>.json; an asset
/// without designer values leaves LoadDesignerValues alone and has no file.
class DataAsset {
  public:
    explicit DataAsset(std::string assetName) : assetName_(std::move(assetName)) {}
    virtual ~DataAsset() = default;
    const std::string& assetName() const { return assetName_; }
    virtual bool HasDesignerFile() const { return false; }
    /// Throws DataAssetError for a missing or malformed member. Read every member before
    /// assigning any, so that a failed load leaves the built-in values whole.
    virtual void LoadDesignerValues(const JsonFields& fields) { (void)fields; }

  private:
    std::string assetName_;
};

/// The folder of the game's assets: $YORUNGE_ASSETS, else the source tree's assets/.
std::filesystem::path AssetDir();

/// Owns the data assets for the App's life (an App system).
class DataAssetRegistry : public AppSystem {
  public:
    DataAssetRegistry() = default;
    /// Destroys the assets newest first, so an asset may hold on to the ones added before it
    /// until its own end.
    ~DataAssetRegistry() override {
        while (!assets_.empty()) assets_.pop_back();
    }
    DataAssetRegistry(const DataAssetRegistry&) = delete;
    DataAssetRegistry& operator=(const DataAssetRegistry&) = delete;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        assets_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*assets_.back());
    }
    template <class T>
    T* Get() const {
        for (auto& a : assets_)
            if (auto* t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }
    DataAsset* Find(std::string_view name) const;

    /// Loads one asset's designer file from `dir`; on error keeps the asset's built-in values,
    /// returns false and puts the line naming the file and member in `error`, or in the log
    /// when `error` is null.
    static bool Load(DataAsset& asset, const std::filesystem::path& dir,
                     std::string* error = nullptr);
    /// Loads every asset that has a designer file: the first failure's line, or empty when all
    /// of them loaded. Each failure is logged unless `quiet`.
    std::string LoadAll(const std::filesystem::path& dir, bool quiet = false) const;

  private:
    std::vector<std::unique_ptr<DataAsset>> assets_;
};

}  // namespace engine
