#include "engine/scene/DataAsset.h"

#include <cstdlib>

#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/JsonText.h"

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

std::vector<JsonFields> JsonFields::Items(std::string_view member, bool mayBeEmpty) const {
    const nlohmann::json& list = Member(member);
    if (!list.is_array()) throw Wrong(member, "an array", list);
    if (list.empty() && !mayBeEmpty) throw Error(member, "is empty");
    std::vector<JsonFields> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        out.emplace_back(list[i], file_, Path(member) + "[" + std::to_string(i) + "]");
    return out;
}

namespace {

// Follows the parse through the document, so that a text that stops parsing (a number no
// double holds, a cut-off file) is reported at the member being read.
class ParsePath {
  public:
    nlohmann::json::parser_callback_t Callback() {
        return [this](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            using E = nlohmann::json::parse_event_t;
            switch (event) {
                case E::object_start:
                case E::array_start:
                    levels_.push_back({event == E::array_start, 0, {}});
                    break;
                case E::key:
                    levels_.back().key = parsed.get<std::string>();
                    break;
                case E::value:
                    Done();
                    break;
                case E::object_end:
                case E::array_end:
                    levels_.pop_back();
                    Done();
                    break;
            }
            return true;
        };
    }
    /// The member being read, as JsonFields names it ("themes[0].price"); empty at the top.
    std::string Current() const {
        std::string out;
        for (const Level& l : levels_) {
            if (l.array)
                out += "[" + std::to_string(l.done) + "]";
            else if (!l.key.empty())
                out += (out.empty() ? "" : ".") + l.key;
        }
        return out;
    }

  private:
    struct Level {
        bool array;
        std::size_t done;
        std::string key;
    };
    // A value ended: the next element of an array, or no member of an object until its key.
    void Done() {
        if (levels_.empty()) return;
        if (levels_.back().array)
            ++levels_.back().done;
        else
            levels_.back().key.clear();
    }
    std::vector<Level> levels_;
};

}  // namespace

bool DataAssetRegistry::Load(DataAsset& asset, const std::filesystem::path& dir,
                             std::string* error) {
    const std::filesystem::path file = dir / (asset.assetName() + ".json");
    const std::string name = file.string();
    try {
        const FileRead read = ReadFile(file);
        if (!read.ok())
            throw DataAssetError(name + ": cannot be opened" +
                                 (read.reason.empty() ? "" : " (" + read.reason + ")"));
        ParsePath where;
        std::string why;
        const nlohmann::json json = ParseJson(read.data, &why, where.Callback());
        if (json.is_discarded()) {
            std::string member = where.Current();
            if (member.size() > 80) member = member.substr(0, 80) + "...";
            throw DataAssetError(name + (member.empty() ? ": " : ": member '" + member + "' ") +
                                 "does not parse (" + why + ")");
        }
        if (!json.is_object()) throw DataAssetError(name + ": the top level must be an object");
        asset.LoadDesignerValues(JsonFields(json, name));
        return true;
    } catch (const std::exception& e) {
        // DataAssetError names the member; anything else escaping an asset's reader (a JSON
        // type error, say) still names the file and ends the load, never the process.
        std::string line =
            dynamic_cast<const DataAssetError*>(&e) ? e.what() : name + ": " + e.what();
        // Names and values quoted from the file stay on the one line (a key may hold "\n").
        for (char& c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        if (error)
            *error = line;
        else
            Log("data asset '", asset.assetName(), "': ", line);
        return false;
    }
}

std::string DataAssetRegistry::LoadAll(const std::filesystem::path& dir, bool quiet) const {
    std::string first;
    for (auto& a : assets_) {
        std::string error;
        if (!a->HasDesignerFile() || Load(*a, dir, &error)) continue;
        if (!quiet) Log("data asset '", a->assetName(), "': ", error);
        if (first.empty()) first = error;
    }
    return first;
}

}  // namespace engine
