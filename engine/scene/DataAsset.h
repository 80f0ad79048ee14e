// Data assets: application-lifetime objects whose designer values come from
// assets/data/<name>.json, and the registry that owns and loads them.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/App.h"

namespace engine {

/// A designer file that is missing, does not parse, or lacks a member; the message names the
/// file and the member.
class DataAssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Reads members of one JSON object, naming the file and member path in every error.
class JsonFields {
  public:
    JsonFields(const nlohmann::json& json, std::string file, std::string path = "")
        : json_(json), file_(std::move(file)), path_(std::move(path)) {}

    bool Has(std::string_view member) const { return json_.is_object() && json_.contains(member); }
    template <class T>
    T Get(std::string_view member) const {
        const nlohmann::json& v = Member(member);
        try {
            return v.get<T>();
        } catch (const nlohmann::json::exception&) {
            throw DataAssetError(file_ + ": member '" + Path(member) + "' has the wrong type (" +
                                 v.type_name() + ")");
        }
    }
    template <class T>
    T GetOr(std::string_view member, T fallback) const {
        return Has(member) ? Get<T>(member) : fallback;
    }
    JsonFields Child(std::string_view member) const {
        return JsonFields(Member(member), file_, Path(member));
    }
    const nlohmann::json& json() const { return json_; }
    const std::string& file() const { return file_; }

  private:
    std::string Path(std::string_view member) const {
        return path_.empty() ? std::string(member) : path_ + "." + std::string(member);
    }
    const nlohmann::json& Member(std::string_view member) const {
        if (!Has(member))
            throw DataAssetError(file_ + ": member '" + Path(member) + "' is missing");
        return json_.at(std::string(member));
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

    /// Loads one asset's designer file from `dir`; on error logs the file and member, keeps the
    /// asset's built-in values and returns false.
    static bool Load(DataAsset& asset, const std::filesystem::path& dir);
    /// Loads every asset that has a designer file; false when any failed.
    bool LoadAll(const std::filesystem::path& dir) const;

  private:
    std::vector<std::unique_ptr<DataAsset>> assets_;
};

}  // namespace engine
