// The layer of small stars that fly from where coins were earned to the coin counter.
//
// The coins are credited to the balance before the stars leave: a flight only shows them
// arriving. The balance saved is therefore always the balance earned, whether the app is
// quit or killed mid-flight or the layer is torn down with its scene; the counter holds back
// the coins still in the air and moves by one as each star lands.
#pragma once

#include <array>
#include <vector>

#include "engine/app/Random.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/state/CoinGostergeleri.h"
#include "game/state/KayitOlaylari.h"

class StarCoinManagerUI : public engine::Component, public ICoinYildizlari {
  public:
    static StarCoinManagerUI* instance() { return instance_.Get(); }
    static constexpr int maxCoinStar = 10;

    /// The counter's coin button, where every flight ends.
    engine::Node* starCoinSayacUI = nullptr;
    /// The sprite of one star in the interface atlas.
    const char* coinStarUIPref = "star_small";
    /// The pool of star images (made on demand, at most maxCoinStar).
    std::vector<engine::Image*> coinStarList;
    /// Side of the next doubled star: −1 left, +1 right; flips with each one.
    float cokluYildizYon = -1;

    /// Has the record credit `kacTane` coins for `sebep` at once, shown as stars flying from
    /// `createCoinPos` (screen pixels when `UImi`, world units otherwise) to the counter, one
    /// star a frame. A world position with one star sends one star per coin of a star coin
    /// (CoinAdedi).
    void CreateCoinStarUI(engine::Vec2 createCoinPos, bool UImi, int kacTane,
                          CoinSebebi sebep = CoinSebebi::StarCoin);
    /// The counter's part of a credit shown as stars: queues a star for each of `adet` coins
    /// from `gosterim.kaynak` (only as many as can wait for their frame, none while the layer
    /// is hidden) and answers how many it queued, which the counter holds back.
    int YildizlariSirala(const CoinGosterim& gosterim, int adet);

    /// Shows `kacTane` coins that were credited earlier and that the counter holds back
    /// (GlobalUIManager::YildizYolaCikti) as stars flying from `screenPos`; coins that find no
    /// place in the queue (or no shown layer) are let go on the counter at once.
    void OnceOdenmisYildizlar(engine::Vec2 screenPos, int kacTane) override;

    /// Stars in the air or waiting for their frame.
    int UcanYildizSayisi() const;
    int currentCoinStarNo() const { return currentCoinStarNo_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Ucus {
        engine::Image* star = nullptr;
        engine::Tween yol;
        engine::Tween donus;
    };
    void SetCurrentCoinStarNo(int no) { currentCoinStarNo_ = no >= maxCoinStar ? 0 : no; }
    /// An idle pooled star, or a busy one once the pool is full (its flight is then completed
    /// first), or nullptr when a new one should be made.
    engine::Image* GetCoinStarList();
    void CoinStarFakeCollectTween(engine::Vec2 coinPos, int no);
    void Indi(int no);
    void HepsiniBirak();

    static inline engine::Handle<StarCoinManagerUI> instance_;
    std::array<Ucus, maxCoinStar> ucuslar_{};
    std::array<engine::Vec3, 4> starPath_{};
    std::array<engine::Vec2, 32> sira_{};
    int siraBas_ = 0;
    int siraSay_ = 0;
    int havada_ = 0;
    int currentCoinStarNo_ = 0;
    // The stars' side swerves draw from their own generator: a purely decorative flight must
    // not shift the game's random sequence (the field, the planets), which seeded runs repeat.
    engine::Random yanRastgele_;
};
