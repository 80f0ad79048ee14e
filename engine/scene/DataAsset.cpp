/*
 * Finds data assets by name and fills them from JSON files. Load turns read, parse and member
 * errors into one logged failure, so a bad file costs only its own asset.
 */
#include "engine/scene/DataAsset.h"

#include <cstdlib>

#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"

namespace engine {

std::filesystem::path AssetDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("YORUNGE_ASSETS"); env && *env) return env;
    return YORUNGE_ASSET_DIR;
}

DataAsset* DataAssetRegistry::Find(std::string_view name) const {
    for (auto& a : assets_)
        if (a->assetName() == name) return a.get();
    return nullptr;
}

bool DataAssetRegistry::Load(DataAsset& asset, const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / (asset.assetName() + ".json");
    const std::string name = file.string();
    try {
        const FileRead read = ReadFile(file);
        if (!read.ok())
            throw DataAssetError(name + ": cannot be opened" +
                                 (read.reason.empty() ? "" : " (" + read.reason + ")"));
        nlohmann::json json;
        // Parse errors are rethrown as DataAssetError so that the handler below catches them and
        // the message names the file.
        try {
            json = nlohmann::json::parse(read.data);
        } catch (const nlohmann::json::parse_error& e) {
            throw DataAssetError(name + ": is not valid JSON (" + e.what() + ")");
        }
        if (!json.is_object()) throw DataAssetError(name + ": the top level must be an object");
        asset.LoadDesignerValues(JsonFields(json, name));
        return true;
    } catch (const DataAssetError& e) {
        Log("data asset '", asset.assetName(), "': ", e.what());
        return false;
    }
}

bool DataAssetRegistry::LoadAll(const std::filesystem::path& dir) const {
    bool ok = true;
    // Load stands before `&& ok`, so it runs even after an earlier failure and one pass logs every
    // bad file.
    for (auto& a : assets_)
        if (a->HasDesignerFile()) ok = Load(*a, dir) && ok;
    return ok;
}

}  // namespace engine
