// The coin counter and its layer of flying stars as the parts below the HUD see them: the run's
// star coins and the gift's taps show their coins through these, and the HUD implements them
// (it is built on the run and the rewards). Each is registered while its HUD object lives.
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

    /// Credits `kacTane` coins at once and shows them as stars flying from `createCoinPos`
    /// (screen pixels when `UImi`, world units otherwise) to the counter. A world position with
    /// one star sends one star per coin of a star coin (GameData::CoinAdedi).
    virtual void CreateCoinStarUI(engine::Vec2 createCoinPos, bool UImi, int kacTane) = 0;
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
