// The save file "gData.txt" in the data folder: the record as compact JSON, enciphered by
// AESsifreleme, written as Base64. Also the reset that deletes all progress.
//
// Progress is kept three ways: gData.txt, replaced atomically; "gData.txt.backup", the
// previous good save, rewritten only after a new gData.txt is on disk; and the kept copies
// "gData.txt.unreadable[.N]" of files that did not open. Loading tries them in that order.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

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

/// Static interface, main thread only; AESsifreleme must be configured too. Its state is the
/// current App's: Configure (at every App's start) forgets everything an earlier one left.
/// Background saves write on one worker thread; every other call is on the main thread.
class SaveLoad {
  public:
    static constexpr const char* kFileName = "gData.txt";
    static constexpr const char* kBackupSuffix = ".backup";

    enum class LoadResult {
        NoFile,
        Loaded,
        /// gData.txt did not open; the backup or a kept copy did (the player is told).
        Restored,
        /// Nothing opened; the record got DefaultGameData() (the player is told).
        Unreadable,
        /// A file could not be read now (permission, I/O error, not a regular file): nothing
        /// was moved and saving is off until the next start (the player is told).
        CannotRead,
    };

    /// What the player should be told once about this start's progress.
    enum class Notice { None, Restored, Reset, SavingOff };

    /// Development switch, off in the game: indented JSON, written and read without the cipher.
    static inline bool jsonOkunakliKaydet = false;
    /// <data folder>/gData.txt, set by Configure and LoadGame.
    static inline std::filesystem::path gDataPath;

    /// Binds to a data folder and forgets the state of any earlier configuration (waiting
    /// background saves are finished first). An empty def unbinds.
    static void Configure(const SaveLoadDef& def);

    /// Reads the progress over gData: members present replace fields, missing members keep
    /// them, unknown members are ignored. A file that is read but does not open (bad Base64,
    /// wrong key or vector, damaged padding, bad JSON, a number out of the 32-bit range or of
    /// the wrong type) is moved to a kept copy and the next source is tried: the backup, then
    /// the kept copies from the newest. When none opens, gData gets DefaultGameData().
    static LoadResult LoadGame(GameData& gData);
    /// Replaces the file atomically and waits for it; false when it could not be written (the
    /// old file stays) or saving is off.
    static bool SaveGame(const GameData& gData);
    /// The same save written on the worker thread, so the frame does not wait for the disk; a
    /// newer save replaces one that has not started. False when saving is off.
    static bool SaveGameArkaPlanda(const GameData& gData);
    /// Waits until no background save is waiting or running.
    static void KayitlariBitir();
    /// Deletes the file and its backup and clears the key-value store except "gIVKey". The
    /// caller reloads the scenes.
    static void ResetGame();

    /// Turns saving off until the next start (the data folder is another instance's, or a
    /// file could not be read); `why` goes to the log once.
    static void KaydetmeyiKapat(const std::string& why);
    static bool KaydetmeKapali();
    /// This start's notice; None until LoadGame found something to tell.
    static Notice Bildirim();

    /// The record as JSON with its members in file order; indented when `okunakli`.
    static std::string KayitJson(const GameData& gData, bool okunakli = false);
    /// Applies a JSON text over gData; false (gData untouched) when the text is not a record.
    static bool JsonKayitaUygula(std::string_view json, GameData& gData);

    /// One member of the file: its name, how it is written and how it is read back (false:
    /// the value is not one this member can hold).
    struct Uye {
        const char* ad;
        nlohmann::ordered_json (*yaz)(const GameData&);
        bool (*oku)(const nlohmann::json&, GameData&);
    };
    /// The file's members in file order: what both KayitJson and JsonKayitaUygula walk.
    static const std::vector<Uye>& Uyeler();
};
