// The coin counter and its layer of flying stars as the parts below the HUD see them, for coins
// already credited whose arrival the payer shows itself (the gift's taps): the HUD implements
// them (it is built on the run and the rewards), each registered while its HUD object lives.
// A credit shown as it is made goes through GameManager::CoinArtir's CoinGosterim instead.
#pragma once

#include "engine/math/Vector.h"
#include "game/core/PerApp.h"

/// The counter on the menu's top bar.
class ICoinSayaci {
  public:
    /// The live counter, or nullptr (between scenes, or in a scene without a menu).
    static ICoinSayaci* Current() { return Kivra::PerApp<Slot>().sayac; }
    static void Kaydet(ICoinSayaci* s) { Kivra::PerApp<Slot>().sayac = s; }
    static void KaydiSil(ICoinSayaci* s) {
        if (Kivra::PerApp<Slot>().sayac == s) Kivra::PerApp<Slot>().sayac = nullptr;
    }

    /// Coins already in the balance but still flying to the counter as stars: the counter
    /// shows the balance without them and moves by one as each lands (YildizIndi).
    virtual void YildizYolaCikti(int adet) = 0;
    virtual void YildizIndi() = 0;

  protected:
    ~ICoinSayaci() = default;

  private:
    struct Slot {
        ICoinSayaci* sayac = nullptr;
    };
};

/// The layer of stars that fly from where coins were earned to the counter.
class ICoinYildizlari {
  public:
    static ICoinYildizlari* Current() { return Kivra::PerApp<Slot>().yildizlar; }
    static void Kaydet(ICoinYildizlari* y) { Kivra::PerApp<Slot>().yildizlar = y; }
    static void KaydiSil(ICoinYildizlari* y) {
        if (Kivra::PerApp<Slot>().yildizlar == y) Kivra::PerApp<Slot>().yildizlar = nullptr;
    }

    /// Shows `kacTane` coins credited earlier, which the counter holds back, as stars flying
    /// from `screenPos`.
    virtual void OnceOdenmisYildizlar(engine::Vec2 screenPos, int kacTane) = 0;

  protected:
    ~ICoinYildizlari() = default;

  private:
    struct Slot {
        ICoinYildizlari* yildizlar = nullptr;
    };
};
