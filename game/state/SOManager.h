// Copies between the player's record and the data assets that hold the same information while
// the game runs: shop catalogues, chest keys, countdowns, the selected theme, daily missions.
#pragma once

#include <string>
#include <vector>

#include "game/core/Singletons.h"
#include "game/state/GameData.h"

/// A shop catalogue (characters, themes): shares the record's list object from the load on.
class ISOShopCatalogue {
  public:
    virtual ~ISOShopCatalogue() = default;
    /// Attaches `soList` (the record's own object) and marks the bought and selected items.
    virtual void AlinanItemlerIDLoad(ShopManagerSOList& soList) = 0;
};

/// The theme catalogue also loads the selected theme's pictures after the copy.
class ISOThemeCatalogue : public ISOShopCatalogue {
  public:
    virtual void AdrestenTemaYukleTest() = 0;
};

class ISOChestData {
  public:
    virtual ~ISOChestData() = default;
    virtual void SETChestKeySayi(std::int32_t sayi) = 0;
    virtual std::int32_t ChestKeySayi() const = 0;
};

class ISOCountDownManager {
  public:
    virtual ~ISOCountDownManager() = default;
    /// The record's last trusted time and its boot, handed to the clock before the countdowns
    /// are loaded.
    virtual void LoadSonGuvenilenZaman(const std::string& zaman, const std::string& acilis) = 0;
    virtual void LoadCountDownSOList(const std::vector<CountDownSOWrapper>& wrap) = 0;
    virtual std::vector<CountDownSOWrapper> SaveCountDownSOList() = 0;
    virtual void SaveSonGuvenilenZaman(std::string& zaman, std::string& acilis) = 0;
};

class ISODailyMissionManager {
  public:
    virtual ~ISODailyMissionManager() = default;
    /// Restores the chain; reads gData.currentMissionDataSOWrapper itself.
    virtual void SO_Awake(const GameData& gData) = 0;
    virtual CurrentMissionDataSOWrapper SaveMissionData() = 0;
};

/// Persistent singleton. Each data asset is set by the layout once its subsystem exists; a
/// missing one is skipped and its part of the record is left as it is.
class SOManager : public Kivra::SingletonComponentDontDestroy<SOManager> {
  public:
    /// Record -> data assets, once after the load: characters, themes, chest keys, countdowns,
    /// the selected theme's pictures, then the mission chain.
    void LoadGameSOVerileriEsitle(GameData& gData);
    /// Data assets -> record, before each save: current mission, countdowns, chest keys. The
    /// shop lists need no copy: the catalogues work on the record's objects.
    void SaveGameSOVerileriEsitle(GameData& gData);

    ISOShopCatalogue* karakterData = nullptr;
    ISOThemeCatalogue* temaData = nullptr;
    ISODailyMissionManager* dailyMissionManagerSo = nullptr;
    ISOChestData* chestData = nullptr;
    ISOCountDownManager* CountDownManagerSO = nullptr;
};
