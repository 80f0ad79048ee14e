// The save file "gData.txt" in the data folder: the record as compact JSON, enciphered by
// AESsifreleme, written as Base64. Also the reset that deletes all progress.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/state/GameData.h"

namespace engine {
class FileWriter;
class KeyValueStore;
}  // namespace engine

/// Where the file goes and what it is written with; both must outlive the configuration.
struct SaveLoadDef {
    std::filesystem::path dataFolder;
    engine::KeyValueStore* store = nullptr;
    /// nullptr: the real atomic writer.
    engine::FileWriter* writer = nullptr;
};

/// Process-wide, main thread only; AESsifreleme must be configured too.
class SaveLoad {
  public:
    static constexpr const char* kFileName = "gData.txt";

    enum class LoadResult { NoFile, Loaded, Unreadable };

    /// Development switch, off in the game: indented JSON, written and read without the cipher.
    static inline bool jsonOkunakliKaydet = false;
    /// <data folder>/gData.txt, set by LoadGame.
    static inline std::filesystem::path gDataPath;

    static void Configure(const SaveLoadDef& def);

    /// Reads the file over gData: members present replace fields, missing members keep them,
    /// unknown members are ignored. A file that cannot be read whole (bad Base64, wrong key or
    /// vector, damaged padding, bad JSON, a number out of the 32-bit range or of the wrong
    /// type) is moved aside to "gData.txt.unreadable" and the record gets DefaultGameData().
    static LoadResult LoadGame(GameData& gData);
    /// Replaces the file atomically; false when it could not be written (the old file stays).
    static bool SaveGame(const GameData& gData);
    /// Deletes the file and clears the key-value store except "gIVKey". The caller reloads
    /// the scenes.
    static void ResetGame();

    /// The record as JSON with its members in file order; indented when `okunakli`.
    static std::string KayitJson(const GameData& gData, bool okunakli = false);
    /// Applies a JSON text over gData; false (gData untouched) when the text is not a record.
    static bool JsonKayitaUygula(std::string_view json, GameData& gData);

  private:
    static void KeepAside();
};
