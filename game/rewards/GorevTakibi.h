// The daily missions that count the record's moves: coins gained and score made advance the
// active mission of their kind, whoever paid or scored.
#pragma once

#include "game/core/GameEvent.h"
#include "game/state/KayitOlaylari.h"

class GorevTakibi final : public Kivra::IGameEventListenerOf<CoinHareketi>,
                          public Kivra::IGameEventListenerOf<SkorHareketi> {
  public:
    /// Follows the current game's record events from now on; again in the same game does
    /// nothing. A new App starts unfollowed.
    static void Baslat();

    /// A gain (any reason) advances the gold-collecting mission; a spending does not.
    void OnEventRaised(CoinHareketi hareket) override;
    /// Points added to the total advance the score-making mission.
    void OnEventRaised(SkorHareketi hareket) override;

  private:
    bool baslatildi_ = false;
};
