// The local game services' sign-in: a small screen that asks for the name the boards show.
// The player types it (or keeps the suggested one) and signs in, or declines.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Label.h"
#include "game/screens/ButonKod.h"
#include "game/screens/CanvasBackStackBase.h"

class OyuncuAdiEkrani : public CanvasBackStackBaseWithFadeEffect {
  public:
    /// Gets the name typed, or nullopt when the player declines (button or back key).
    using Cevap = std::function<void(std::optional<std::string>)>;

    engine::Label* adYazisi = nullptr;
    ButonKod* girisButon = nullptr;
    ButonKod* vazgecButon = nullptr;
    /// Characters a name may have (the service cuts longer ones).
    std::size_t enFazlaHarf = 20;

    /// Opens with `oneri` in the field; the answer goes to `cevap` once. A question while one
    /// is open declines the earlier one.
    void Sor(std::string oneri, Cevap cevap);
    void Onayla();
    void Vazgec();
    const std::string& ad() const { return ad_; }

  protected:
    void Update() override;
    void CanvasKAPAT() override;
    void OnDestroy() override;

  private:
    void Yaz();
    void Cevapla(std::optional<std::string> ad);

    Cevap cevap_;
    std::string ad_;
    std::string gosterilen_;
};

/// Builds the hidden screen into `scene` at `sortOrder`.
OyuncuAdiEkrani& BuildOyuncuAdiEkrani(engine::Scene& scene, int sortOrder = 40);
