/*
 * Opens chest cells against keys and pays out their coins. Opening the screen builds new cells,
 * redraws the key row from the chest data and holds the back button while keys remain. A tap goes
 * through the screen, which flips the cell, has the key row spend a key, then draws a table entry
 * and pays it. The back button returns once the count reaches zero. Screen and row each hold their
 * own pointer to the chest data, and both must lead to the same object for the count to agree.
 */
#include "game/rewards/ChestManager.h"

#include <string>

#include "engine/app/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/UiTweens.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/UIManager.h"
#include "game/state/Settings.h"

using namespace engine;

// --- key row ---------------------------------------------------------------------------------

void ChestAcKeysKod::Start() {
    chestKeyImageAcKapaKontrol();
    ChestKeyReklamButonKontrol();
}

void ChestAcKeysKod::OnDestroy() {
    // The fade's callback holds a raw image pointer, so the tweens must not outlive the row.
    spendScale_.Kill();
    spendFade_.Kill();
}

void ChestAcKeysKod::chestKeyImageAcKapaKontrol() {
    // Without chest data the row counts as empty. With 2 keys, pictures 0 and 1 show, and slot 2
    // shows its quiet key.
    const int keys = chestData ? chestData->GETChestKeySayi() : 0;
    for (std::size_t i = 0; i < chestKeyItems.size(); ++i)
        if (Image* img = chestKeyItems[i]) {
            img->node().SetActive(static_cast<int>(i) < keys);
            // Undoes the growth and fade that ChestKeyKullanFonk puts on a spent key.
            img->node().SetLocalScale({1, 1, 1});
            img->SetAlpha(1);
        }
    for (std::size_t i = 0; i < bosAnahtarlar.size(); ++i)
        if (Image* img = bosAnahtarlar[i]) img->node().SetActive(static_cast<int>(i) >= keys);
}

bool ChestAcKeysKod::ChestKeyKullanFonk() {
    if (!chestData || chestData->GETChestKeySayi() < 1) return false;
    // Read before the count drops: with 3 keys held the slot is 2, the rightmost.
    const int slot = chestData->GETChestKeySayi() - 1;
    chestData->ChestKeyKullan();
    // The spent key fades out over its empty slot.
    if (Image* bos = bosAnahtarlar[static_cast<std::size_t>(slot)]) bos->node().SetActive(true);
    if (Image* img = chestKeyItems[static_cast<std::size_t>(slot)]) {
        // A key still leaving when the next is spent ends at once, hidden.
        spendScale_.Complete();
        // The slots share these two tween handles, so the earlier animation has to finish before
        // they are reassigned; the fade's callback does the hiding.
        spendFade_.Complete(true);
        if (RectTransform* rect = RectOf(img->node())) spendScale_ = ScaleTo(*rect, {2, 2}, 0.3f);
        // Hides the picture first, then restores size and opacity, so the reset is not seen and a
        // refilled key looks normal.
        spendFade_ = FadeGraphic(*img, 0, 0.3f).OnComplete([img] {
            img->node().SetActive(false);
            img->node().SetLocalScale({1, 1, 1});
            img->SetAlpha(1);
        });
    }
    // The buttons follow the count at once, without waiting for the fade.
    ChestKeyReklamButonKontrol();
    return true;
}

void ChestAcKeysKod::ChestKeyReklamButonKontrol() {
    const bool none = !chestData || chestData->GETChestKeySayi() < 1;
    if (ChestReklamButon) ChestReklamButon->SetActive(none);
    if (chestKeyNormalButon) chestKeyNormalButon->SetActive(!none);
}

void ChestAcKeysKod::ChestKeyButtonReklamAc() {
    if (chestData && chestData->GETChestKeySayi() > 0) return;
    if (reklamTiklama) reklamTiklama();
}

void ChestAcKeysKod::ChestKeyButtonReklamIzlendiOdulVer() {
    // The setter adds and caps at 3: from 0 it gives 3, from 2 it gives 5 cut to 3.
    if (chestData) chestData->SETChestKeySayi(ChestData::kMaxKey);
    chestKeyImageAcKapaKontrol();
    ChestKeyReklamButonKontrol();
}

// --- cell ------------------------------------------------------------------------------------

void ChestItemKod::OnDestroy() {
    punch_.Kill();
}

void ChestItemKod::ChestItemTiklandi() {
    if (chestAcildiMi) return;
    Settings::RunVibrate(0.03f);
    if (button) button->SetEnabled(false);
    chestAcildiMi = true;
    if (chestLockImage) chestLockImage->node().SetActive(false);
    if (chestRewardImage) chestRewardImage->node().SetActive(true);
    if (TweenManager* tweens = TweenManager::Current()) {
        // Copied to a local so that the callbacks capture the label's pointer and not the cell.
        Label* text = chestOdulMiktariText;
        punch_ =
            PunchRotation(*tweens, chestItemKap ? *chestItemKap : node(), {0, 180, 0}, 0.3f, 10, 1)
                .OnStart([text] {
                    if (text) text->node().SetActive(false);
                })
                .OnUpdate([text] {
                    if (text) text->node().SetActive(true);
                });
    }
}

// --- screen ----------------------------------------------------------------------------------

void ChestManager::OnDestroy() {
    // The tween's completion captures this screen, so it is stopped before the base class tears
    // down.
    geriButonTween_.Kill();
    CanvasBackStackBaseWithFadeEffect::OnDestroy();
}

void ChestManager::CanvasAC() {
    CanvasBackStackBaseWithFadeEffect::CanvasAC();
    ChestItemOlustur();
    if (ChestAcKeysButon) {
        ChestAcKeysButon->chestKeyImageAcKapaKontrol();
        ChestAcKeysButon->ChestKeyReklamButonKontrol();
    }
    if (UIManager* ui = UIManager::instance()) ui->AnaPanelCanvasAcKapat(false);
    // With keys in hand the back key waits until they are spent; with none there is nothing
    // to wait for.
    const bool keys = chestData && chestData->GETChestKeySayi() > 0;
    SetBackButonTiklamaEngelle(keys);
    if (chestCanvasGeriButon) {
        chestCanvasGeriButon->node().SetActive(!keys);
        // ChestItemTiklandi starts the button's return from scale 0, so full size is restored for
        // a new opening.
        chestCanvasGeriButon->node().SetLocalScale({1, 1, 1});
    }
    AnahtarNotuGuncelle();
}

void ChestManager::CanvasKAPAT() {
    CanvasBackStackBaseWithFadeEffect::CanvasKAPAT();
    if (UIManager* ui = UIManager::instance()) ui->AnaPanelCanvasAcKapat(true);
    // An action that is already set is kept; this one is only the default.
    if (!canvasKapatTweenSonrasiAction)
        canvasKapatTweenSonrasiAction = [] {
            if (AdressableKontrol* a = AdressableKontrol::erisim()) a->ChestCanvasREF_Sil();
        };
}

void ChestManager::ChestItemOlustur() {
    itemOlusturuldu = true;
    // Every opening shows twelve closed cells: the ones of an earlier opening go.
    for (ChestItemKod* c : cells) c->node().Destroy();
    // Emptied before the early return below, so that no pointer to a destroyed cell stays behind.
    cells.clear();
    if (!chestScroll || !chestTemplate) return;
    for (int i = 0; i < 12; ++i) {
        ChestItemKod& cell = chestTemplate(*chestScroll, i);
        if (cell.chestOdulMiktariText) cell.chestOdulMiktariText->SetText("");
        if (cell.button)
            cell.button->onClick.AddListener([this, &cell] { ChestItemTiklandi(cell, false); });
        // The cells swell to 1.1 and back in a wave: the first starts after 0.15 s, the twelfth
        // after 1.8 s.
        if (TweenManager* tweens = TweenManager::Current())
            TweenScale(*tweens, cell.chestItemKap ? *cell.chestItemKap : cell.node(), 1.1f, 0.3f)
                .SetEase(Ease::InOutQuad)
                .SetLoops(2, LoopType::Yoyo)
                .SetDelay(0.15f * static_cast<float>(i + 1));
        cells.push_back(&cell);
    }
}

void ChestManager::ChestItemTiklandi(ChestItemKod& cell, bool sinirsizAnahtar) {
    // A key must be held even when sinirsizAnahtar is true; that flag only keeps the key from
    // being spent.
    if (cell.chestAcildiMi || !chestData || chestData->GETChestKeySayi() < 1) return;
    if (flashGround) flashGround();
    // Marks the cell as open before anything is paid, so a second tap stops at the check above.
    cell.ChestItemTiklandi();
    if (!sinirsizAnahtar && ChestAcKeysButon) ChestAcKeysButon->ChestKeyKullanFonk();
    // With weights 60, 30, 10 and a curve value of 0.7 the point is 70: 60 is passed, 10 is left,
    // and entry 1 is chosen. The index is used directly, so the table must have an entry.
    const int entry = chestData->CurveWeightedRandom(Random::Global());
    // A reference, because the draw stores its amount in the table's own entry.
    ChestDataItem& item = chestData->chestDataItem[static_cast<std::size_t>(entry)];
    const int amount = item.ChestOdulMiktariGonder(Random::Global());
    if (cell.chestOdulMiktariText) cell.chestOdulMiktariText->SetNumber(amount);
    if (cell.background) cell.background->SetColor(item.ItemBGColor);
    AnahtarNotuGuncelle();
    // The count is read after the spending above, so this runs on the tap that used the last key.
    // A button already showing is not animated again.
    if (chestData->GETChestKeySayi() < 1 && chestCanvasGeriButon &&
        !chestCanvasGeriButon->node().activeSelf()) {
        Node& back = chestCanvasGeriButon->node();
        back.SetLocalScale({0, 0, 1});
        back.SetActive(true);
        if (TweenManager* tweens = TweenManager::Current())
            geriButonTween_ = TweenScale(*tweens, back, 1.0f, 0.3f)
                                  .SetEase(Ease::OutBack)
                                  .SetDelay(2.0f)
                                  .OnComplete([this] { SetBackButonTiklamaEngelle(false); });
        else
            SetBackButonTiklamaEngelle(false);
    }
}

void ChestManager::AnahtarNotuGuncelle() {
    if (anahtarYokNotu) anahtarYokNotu->SetActive(!chestData || chestData->GETChestKeySayi() < 1);
}
