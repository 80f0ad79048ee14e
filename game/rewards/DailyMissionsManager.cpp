/*
 * Shows the current mission on a card and the all-done panel while the chain waits, and pays out
 * claimed missions. A claim goes from the card's button to the chain, which moves on first and
 * then tells its listener; the card passes the finished mission to the screen, which pays it,
 * refreshes chest, title and bar, and starts the tween that loads the next mission into the card.
 * The chain's index and its wait decide which view is shown, and the screen observes the countdown
 * to switch back when the wait ends.
 */
#include "game/rewards/DailyMissionsManager.h"

#include <cstdio>
#include <string>

#include "engine/i18n/Localization.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/UIManager.h"
#include "game/state/GameManager.h"
#include "game/state/SoundManager.h"

using namespace engine;
using Durum = MissionAktiflikDurumu;

namespace {

constexpr Color kButonAcik = Color::Hex(0xFFD166);
constexpr Color kButonKapali = Color::Hex(0x5A6188);
constexpr Color kYaziAcik = ArayuzRenk::kNavy;
constexpr Color kYaziKapali = Color::Hex(0xE6E8F5);

// Without a Localization the key itself is returned, so the title shows a readable word instead of
// staying blank.
std::string Ceviri(const char* key, const std::vector<std::string>& args = {}) {
    Localization* l = Localization::Current();
    return l ? l->Text("StringLangTable", key, args) : key;
}

}  // namespace

// --- card ------------------------------------------------------------------------------------

void DailyMissionsItemKod::Start() {
    if (misData) misData->Add_MissionUpdateAndCompleteEvent(this);
}

// The tween goes first: its callback uses this card and can register it with a mission, so the
// listener is withdrawn only afterwards. Remove takes no argument, hence the check that the
// mission's listener is still this card and not another one.
void DailyMissionsItemKod::OnDestroy() {
    missionGecTween_.Kill(true);
    if (misData && misData->missionUpdateEvent == this)
        misData->Remove_MissionUpdateAndCompleteEvent();
}

// Sets the claim button's state together with its colours, so the two cannot drift apart. The
// label keeps its current alpha and only its ink changes.
void DailyMissionsItemKod::ButonAktif(bool on) {
    if (!Btn_MisOdulTopla) return;
    Btn_MisOdulTopla->SetInteractable(on);
    if (auto* img = Btn_MisOdulTopla->node().GetComponent<Image>())
        img->SetColor(on ? kButonAcik : kButonKapali);
    // Night-blue ink on the gold face; on the grey one of a claim not yet due, a light ink
    // that still reads.
    if (auto* yazi = Btn_MisOdulTopla->node().GetComponentInChildren<Label>(true))
        yazi->SetColor((on ? kYaziAcik : kYaziKapali).WithAlpha(yazi->color().a));
}

void DailyMissionsItemKod::SetDailyMissionsDataItem(MissionDataSO* m) {
    DailyMissionManagerSO* chain =
        dailyMissionsManager ? dailyMissionsManager->dailyMissionManagerSO : nullptr;
    // No mission and a running wait are treated alike: the card is left as it is and the screen
    // shows the all-done panel instead.
    if (!m || (chain && chain->isSureDevamEdiyorMu())) {
        if (dailyMissionsManager) dailyMissionsManager->MisCompletedPanelAc();
        return;
    }
    // The card leaves the mission it showed before, otherwise progress on that one would keep
    // redrawing a card that now belongs to another.
    if (misData && misData != m && misData->missionUpdateEvent == this)
        misData->Remove_MissionUpdateAndCompleteEvent();
    misData = m;
    MissionCompleteBool = false;
    // The combo sentence names the count and the combo length; the others only the target.
    if (missionText)
        missionText->SetEntry(
            "MissionTable", m->localizationKey,
            {std::to_string(m->missionHedefMiktar), std::to_string(m->missionKacTekrar)});
    const bool key = m->odulTuru == MissionOdulTuru::anahtar;
    const bool coin = m->odulTuru == MissionOdulTuru::altin;
    if (odulKeyImage) odulKeyImage->node().SetActive(key);
    if (odulCoinImage) odulCoinImage->node().SetActive(coin);
    if (odulText) {
        odulText->node().SetActive(key || coin);
        // A coin reward shows its amount, such as +50 for an odulMiktar of 50. A key shows +1
        // whatever odulMiktar says, in line with the single key handed to the chest in
        // CurrentMissionCompleted.
        odulText->SetText(coin ? "+" + std::to_string(m->odulMiktar) : "+1");
    }
    // Switched off before the sync below, which switches it on again for a mission that is already
    // complete. In the reverse order such a mission would appear with a dead claim button.
    ButonAktif(false);
    MissionItemDataEsitle();
    m->Add_MissionUpdateAndCompleteEvent(this);
    if (Btn_MisOdulTopla) Btn_MisOdulTopla->SetEnabled(true);
}

void DailyMissionsItemKod::MissionItemDataEsitle() {
    if (!misData) return;
    auto aktifGorunum = [this] {
        // The target is a divisor below, so it is kept at 1 or more. With 3 done of 20 the text
        // reads 3/20 and the bar fills to 0.15.
        const int hedef = misData->missionHedefMiktar > 0 ? misData->missionHedefMiktar : 1;
        std::snprintf(sinir_, sizeof sinir_, "%d/%d", misData->missionYapilanMiktar, hedef);
        if (missionSinirText) missionSinirText->SetText(sinir_);
        if (missionIlerlemeCubuguFill)
            missionIlerlemeCubuguFill->SetFillAmount(
                static_cast<float>(misData->missionYapilanMiktar) / static_cast<float>(hedef));
    };
    switch (misData->missionAktiflikDurumu) {
        case Durum::MissionAktif:
            aktifGorunum();
            break;
        case Durum::MissionComplete:
            // The finished count is drawn once; further updates of a complete mission skip the
            // text and bar until the flag is cleared by a claim, a lock or a new mission.
            if (!MissionCompleteBool) {
                aktifGorunum();
                MissionCompleteBool = true;
            }
            // Skipped when the button is already on, so repeated updates do not colour it again.
            if (!Btn_MisOdulTopla || !Btn_MisOdulTopla->interactable()) ButonAktif(true);
            break;
        case Durum::MissionLock:
            ButonAktif(false);
            MissionCompleteBool = false;
            break;
        // The text, bar and claim button stay as they were, so a claimed mission remains readable
        // until the tween brings in the next one.
        case Durum::MissionPasif:
            break;
    }
    // A complete mission is claimed, never skipped: an advertisement would buy nothing.
    if (gorevAtlaButon)
        gorevAtlaButon->SetActive(misData->missionAktiflikDurumu != Durum::MissionComplete);
}

// Nothing is paid here. The chain checks that the mission is complete, and payment comes only when
// it reports back to the card, so a press on an unfinished mission has no effect.
void DailyMissionsItemKod::MissionComplete_OduluToplaBtn() {
    if (dailyMissionsManager && dailyMissionsManager->dailyMissionManagerSO)
        dailyMissionsManager->dailyMissionManagerSO->CurrentMissionCompleteNextMissionGec();
}

void DailyMissionsItemKod::MissionCompleteEvent() {
    ButonAktif(false);
    MissionCompleteBool = false;
    // The card still points at the claimed mission, since it changes over only at the end of the
    // screen's handling; the pointer is taken now because `misData` may be another mission when
    // that call returns.
    const MissionDataSO* odenen = misData;
    if (dailyMissionsManager && odenen) dailyMissionsManager->CurrentMissionCompleted(*odenen);
}

void DailyMissionsItemKod::SonrakiMissionGecTween() {
    // The tween is built once and then reused. If the previous run is still playing it is
    // completed first, so that its card change is not lost before the restart.
    if (missionGecTween_.IsActive()) {
        if (missionGecTween_.IsPlaying()) missionGecTween_.Complete();
        missionGecTween_.Restart();
        return;
    }
    TweenManager* tweens = TweenManager::Current();
    // The chain is asked when the animation ends, not when it starts, so the card loads whatever
    // is current at that moment, or opens the all-done panel if the chain is waiting.
    auto next = [this] {
        DailyMissionManagerSO* chain =
            dailyMissionsManager ? dailyMissionsManager->dailyMissionManagerSO : nullptr;
        SetDailyMissionsDataItem(chain ? chain->GetCurrentMisData() : nullptr);
    };
    if (!tweens) {
        next();
        return;
    }
    // Two yoyo loops of 0.1 s swell the card and bring it back, so the mission changes after about
    // 0.2 s. Without SetAutoKill(false) the finished tween would be gone and could not be
    // restarted; unscaled time lets it run while the game is paused.
    missionGecTween_ = TweenScale(*tweens, node(), 1.1f, 0.1f)
                           .SetEase(Ease::OutQuad)
                           .SetLoops(2, LoopType::Yoyo)
                           .SetAutoKill(false)
                           .SetUpdate(UpdateGroup::Unscaled)
                           .OnComplete(next);
}

// --- screen ----------------------------------------------------------------------------------

void DailyMissionsManager::CanvasAC() {
    CanvasBackStackBaseWithFadeEffect::CanvasAC();
    const bool bekliyor = dailyMissionManagerSO && dailyMissionManagerSO->isSureDevamEdiyorMu();
    // The flag is set only by dMissionsItemInstantiate, so a screen first opened during a wait
    // comes back through this branch at later openings until a mission has been loaded into the
    // card.
    if (!missionItemsOlusturulduMu) {
        if (bekliyor)
            MisCompletedPanelAc();
        else
            dMissionsItemInstantiate();
        MisCompleteChestKeyFILLKontrol();
        ChestKeySayisiniKontrolEt();
    }
    // Progress may have been made while the screen was closed, so the card is synchronised at
    // opening.
    if (!bekliyor && _currentDailyMissionItemKod)
        _currentDailyMissionItemKod->MissionItemDataEsitle();
    MisBasTextGuncelle();
    if (UIManager* ui = UIManager::instance()) ui->AnaPanelCanvasAcKapat(false);
}

void DailyMissionsManager::CanvasKAPAT() {
    CanvasBackStackBaseWithFadeEffect::CanvasKAPAT();
    if (UIManager* ui = UIManager::instance()) ui->AnaPanelCanvasAcKapat(true);
    AdressableKontrol* loader = AdressableKontrol::erisim();
    // An action that is already pending is left in place. The loader is looked up again inside the
    // lambda because it runs after the closing tween, when the earlier pointer may no longer be
    // valid.
    if (loader && !loader->YokEtmeDailyMissionCanvas && !canvasKapatTweenSonrasiAction)
        canvasKapatTweenSonrasiAction = [] {
            if (AdressableKontrol* l = AdressableKontrol::erisim()) l->DailyMissionCanvasREF_SIL();
        };
}

// Keeps the countdown from calling a screen that is hidden or destroyed. OnDestroy runs it too, so
// the removal can be repeated or reach a countdown this screen was never added to.
void DailyMissionsManager::OnDisable() {
    if (CountDownSayac && CountDownSayac->countDownSOType)
        CountDownSayac->countDownSOType->CountDownMONOUpdates.Remove(this);
}

void DailyMissionsManager::OnDestroy() {
    OnDisable();
    CanvasBackStackBaseWithFadeEffect::OnDestroy();
}

void DailyMissionsManager::MisBasTextGuncelle() {
    if (!misBasText || !dailyMissionManagerSO) return;
    if (dailyMissionManagerSO->isSureDevamEdiyorMu()) {
        misBasText->SetText(Ceviri("MISSIONS_COMPLETED"));
        return;
    }
    // The index counts from 0 and the title from 1: index 0 in a chain of 7 reads 1/7.
    misBasText->SetText(Ceviri("DAILY_MISSION") + " " +
                        std::to_string(dailyMissionManagerSO->CurrentMisIndexNo() + 1) + "/" +
                        std::to_string(dailyMissionManagerSO->MissionDataSOListLength()));
}

// The card is filled before the title is written, because GetCurrentMisData may first move the
// index from -1 to 0; the other way round the title could read 0.
void DailyMissionsManager::dMissionsItemInstantiate() {
    if (_currentDailyMissionItemKod && dailyMissionManagerSO)
        _currentDailyMissionItemKod->SetDailyMissionsDataItem(
            dailyMissionManagerSO->GetCurrentMisData());
    MisBasTextGuncelle();
    missionItemsOlusturulduMu = true;
}

void DailyMissionsManager::CurrentMissionCompleted(const MissionDataSO& odenen) {
    if (missionCompleteBurstEfekt) missionCompleteBurstEfekt();
    SoundManager::OdulSesiCal(OdulSesi::Gorev);
    // The coins fly as stars from the claim button to the counter, which counts as they land.
    CoinGosterim gosterim{};
    // Without a button or its rectangle the coins are still paid, only with the default
    // presentation.
    if (_currentDailyMissionItemKod && _currentDailyMissionItemKod->Btn_MisOdulTopla)
        if (RectTransform* r = RectOf(_currentDailyMissionItemKod->Btn_MisOdulTopla->node()))
            gosterim = CoinGosterim::Ekrandan(r->screenPosition());
    // What a mission pays is its own designer data: coins go to the balance at once (so a
    // screen closed mid-way loses nothing), a key to the chest, at most three.
    switch (odenen.odulTuru) {
        case MissionOdulTuru::altin:
            if (GameManager* gm = GameManager::instance())
                gm->CoinArtir(odenen.odulMiktar, CoinSebebi::Mission, gosterim);
            break;
        case MissionOdulTuru::anahtar:
            if (chestData) chestData->SETChestKeySayi(1);
            break;
        case MissionOdulTuru::yok:
            break;
    }
    // Runs after the payment, so a key that fills the chest makes the open button appear at once.
    ChestKeySayisiniKontrolEt();
    CurrentMisCompleteSonrakineGEC();
}

void DailyMissionsManager::CurrentMisCompleteSonrakineGEC() {
    // The chain has already moved on by now, so -1 means that the mission just paid was the last
    // and the countdown display has to start.
    if (dailyMissionManagerSO && dailyMissionManagerSO->CurrentMisIndexNo() == -1 &&
        CountDownSayac) {
        CountDownSayac->CountDownTimeStart(nullptr);
        CountDownSayac->CountdownBaslatDevamEt();
    }
    MisCompleteChestKeyFILLKontrol();
    MisBasTextGuncelle();
    if (_currentDailyMissionItemKod) _currentDailyMissionItemKod->SonrakiMissionGecTween();
}

void DailyMissionsManager::MisCompleteChestKeyFILLKontrol() {
    if (!MisChestIlerlemeCubugu || !dailyMissionManagerSO) return;
    int i = dailyMissionManagerSO->CurrentMisIndexNo();
    // The index is held within the fill table: the -1 of a wait uses the first entry, and with 4
    // entries an index of 6 uses the last, entry 3.
    if (i < 0) i = 0;
    if (i >= static_cast<int>(misChestKeySlotFillMiktar.size()))
        i = static_cast<int>(misChestKeySlotFillMiktar.size()) - 1;
    MisChestIlerlemeCubugu->SetFillAmount(misChestKeySlotFillMiktar[static_cast<std::size_t>(i)]);
}

void DailyMissionsManager::ChestKeySayisiniKontrolEt() {
    if (ChestAcKeysButon) ChestAcKeysButon->chestKeyImageAcKapaKontrol();
    const bool uc = chestData && chestData->GETChestKeySayi() == ChestData::kMaxKey;
    if (sandikAcButon) {
        sandikAcButon->node().SetActive(uc);
        // This refresh runs after each payment as well as at opening, so old listeners are cleared
        // first; otherwise they would pile up and one press would open the chest several times.
        sandikAcButon->onClick.RemoveAll();
        if (uc) sandikAcButon->onClick.AddListener([this] { ChestAcKeysButonFONK(); });
    }
}

void DailyMissionsManager::ChestAcKeysButonFONK() {
    // Hidden first, so a second press during the closing animation cannot ask for the chest again.
    if (sandikAcButon) sandikAcButon->node().SetActive(false);
    CanvasAC_KAPAT(false);
    if (AdressableKontrol* a = AdressableKontrol::erisim()) a->ChestCanvasREF_OlusturSil(true);
}

void DailyMissionsManager::MisCompletedPanelAc() {
    if (kart) kart->SetActive(false);
    if (misCompletedPanel) misCompletedPanel->SetActive(true);
    if (ChestAcKeysButon) {
        // The keys are shown next to the all-done panel only during a real wait with at least one
        // key collected; when the panel opens merely for lack of a mission they stay hidden.
        const bool goster = dailyMissionManagerSO && dailyMissionManagerSO->isSureDevamEdiyorMu() &&
                            chestData && chestData->GETChestKeySayi() > 0;
        ChestAcKeysButon->node().SetActive(goster);
    }
    if (CountDownSayac && CountDownSayac->countDownSOType) {
        CountDownSayac->CountdownBaslatDevamEt();
        // Through this subscription CountDownSureBitti swaps the panel for the card when the wait
        // ends with the screen open.
        CountDownSayac->countDownSOType->CountDownMONOUpdates.Add(this);
    }
    MisBasTextGuncelle();
}

void DailyMissionsManager::MisCompletedPanelKapat() {
    if (kart) kart->SetActive(true);
    if (misCompletedPanel) misCompletedPanel->SetActive(false);
    if (ChestAcKeysButon) ChestAcKeysButon->node().SetActive(true);
}

void DailyMissionsManager::CountDownSureBitti() {
    // The panel is closed before the card is filled, because filling it opens the panel again if
    // the chain still has no mission to show; closing it last would hide that.
    MisCompletedPanelKapat();
    dMissionsItemInstantiate();
    MisCompleteChestKeyFILLKontrol();
}

void DailyMissionsManager::ReklamIzleGoreviAtlaButon() {
    StartRoutine(GoreviAtlaRoutine());
}

// Whatever mission is current after the half second is the one skipped. The chain completes and
// claims it, so its reward arrives by the same listener path as a normal claim, and nothing is
// paid here.
engine::Routine DailyMissionsManager::GoreviAtlaRoutine() {
    co_await engine::Seconds(0.5f);
    if (dailyMissionManagerSO) dailyMissionManagerSO->GoreviAtlaButonFonksiyon();
}
