/*
 * Hands the record's parts to the data assets after a load and collects them before a save. Each
 * asset has its own null test, so an absent one does not hold up the others.
 */
#include "game/state/SOManager.h"

void SOManager::LoadGameSOVerileriEsitle(GameData& gData) {
    if (karakterData) karakterData->AlinanItemlerIDLoad(gData.karakterDataList);
    // The list is passed by reference, so gData must outlive the catalogue's use of it and keep
    // the list at the same address.
    if (temaData) temaData->AlinanItemlerIDLoad(gData.temaDataList);
    if (chestData) chestData->SETChestKeySayi(gData.chestKeySayi);
    if (CountDownManagerSO) {
        CountDownManagerSO->LoadSonGuvenilenZaman(gData.sonGuvenilenZaman,
                                                  gData.sonGuvenilenAcilis);
        CountDownManagerSO->LoadCountDownSOList(gData.countDownSOWrapperList);
    }
    if (temaData) temaData->AdrestenTemaYukleTest();
    if (dailyMissionManagerSo) dailyMissionManagerSo->SO_Awake(gData);
}

void SOManager::SaveGameSOVerileriEsitle(GameData& gData) {
    if (dailyMissionManagerSo)
        gData.currentMissionDataSOWrapper = dailyMissionManagerSo->SaveMissionData();
    if (CountDownManagerSO) {
        gData.countDownSOWrapperList = CountDownManagerSO->SaveCountDownSOList();
        CountDownManagerSO->SaveSonGuvenilenZaman(gData.sonGuvenilenZaman,
                                                  gData.sonGuvenilenAcilis);
    }
    if (chestData) gData.chestKeySayi = chestData->ChestKeySayi();
}
