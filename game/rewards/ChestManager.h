// The chest screen: twelve closed cells, a key spent per opened cell, coins from the chest's
// weighted table; and the row of three key slots that sits on it and on the missions screen.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/rewards/ChestData.h"
#include "game/screens/ButonKod.h"
#include "game/screens/CanvasBackStackBase.h"

/// A row of three key slots; slot i shows its key exactly while i < the keys held.
class ChestAcKeysKod : public engine::Component {
  public:
    ChestData* chestData = nullptr;
    /// The key pictures, left to right (each inside its empty slot).
    std::array<engine::Image*, ChestData::kMaxKey> chestKeyItems{};
    /// The empty slots' quiet keys, shown where no key is held (a held key hides its slot's,
    /// so that the two never blur into each other); may be null.
    std::array<engine::Image*, ChestData::kMaxKey> bosAnahtarlar{};
    /// The row's normal button (on the missions screen it opens the chest); may be null.
    engine::Node* chestKeyNormalButon = nullptr;
    /// Shown instead of the normal button while no key is held (the rewarded-ad refill's
    /// place); may be null.
    engine::Node* ChestReklamButon = nullptr;

    void chestKeyImageAcKapaKontrol();
    /// Spends one key: the rightmost key grows and fades out. False with none held.
    bool ChestKeyKullanFonk();
    void ChestKeyReklamButonKontrol();
    /// The key advertisement button's click: with no key held, the click goes to the
    /// rewarded-ad button on the same object.
    void ChestKeyButtonReklamAc();
    /// The key advertisement's reward: three keys, then the slots and the buttons follow.
    void ChestKeyButtonReklamIzlendiOdulVer();
    /// The rewarded-ad button on ChestReklamButon (set by the layout).
    std::function<void()> reklamTiklama;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Tween spendScale_, spendFade_;
};

/// One cell: closed (lock) until tapped, then flipped open showing the coins it paid.
class ChestItemKod : public engine::Component {
  public:
    engine::Label* chestOdulMiktariText = nullptr;
    engine::Image* chestLockImage = nullptr;
    engine::Image* chestRewardImage = nullptr;
    engine::Image* background = nullptr;
    engine::Node* chestItemKap = nullptr;
    ButonKod* button = nullptr;
    bool chestAcildiMi = false;

    /// The opening animation: buzz, the button off, the lock away, a half-turn punch.
    void ChestItemTiklandi();

  protected:
    void OnDestroy() override;

  private:
    engine::Tween punch_;
};

class ChestManager : public CanvasBackStackBaseWithFadeEffect {
  public:
    ChestData* chestData = nullptr;
    ChestAcKeysKod* ChestAcKeysButon = nullptr;
    /// The cells' container (a grid) and the maker of one cell inside it.
    engine::Node* chestScroll = nullptr;
    std::function<ChestItemKod&(engine::Node& parent, int index)> chestTemplate;
    ButonKod* chestCanvasGeriButon = nullptr;
    /// Shown while no key is held.
    engine::Node* anahtarYokNotu = nullptr;
    /// Flashed on every opening; may be null.
    std::function<void()> flashGround;
    bool itemOlusturuldu = false;
    std::vector<ChestItemKod*> cells;

    void ChestCanvasAc_Kapa(bool acilsinMi) { CanvasAC_KAPAT(acilsinMi); }
    /// Opens a cell: one key, a draw from the table, its coins added. Nothing for an open
    /// cell or without a key.
    void ChestItemTiklandi(ChestItemKod& cell, bool sinirsizAnahtar);

  protected:
    void CanvasAC() override;
    void CanvasKAPAT() override;
    void OnDestroy() override;

  private:
    void ChestItemOlustur();
    void AnahtarNotuGuncelle();
    engine::Tween geriButonTween_;
};
