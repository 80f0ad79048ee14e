// A question the player answers once before something that cannot be taken back (a large
// purchase): yes does it, no (or the back key) leaves everything as it was.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Label.h"
#include "game/screens/ButonKod.h"
#include "game/screens/CanvasBackStackBase.h"

class OnayEkrani : public CanvasBackStackBaseWithFadeEffect {
  public:
    engine::Label* soruYazisi = nullptr;
    ButonKod* evetButon = nullptr;
    ButonKod* hayirButon = nullptr;

    /// Opens with `soru`; `evet` runs once if the player says yes. A question while one is
    /// open replaces it (the earlier one is declined).
    void Sor(const std::string& soru, std::function<void()> evet);
    void Evet();
    void Hayir();
    /// A question waits for its answer.
    bool soruyor() const { return static_cast<bool>(evet_); }

  protected:
    void Awake() override;
    void CanvasKAPAT() override;

  private:
    std::function<void()> evet_;
};

/// The screen of the current main scene, or nullptr.
OnayEkrani* AcikOnayEkrani();

/// Builds the hidden screen into `scene` at `sortOrder`, over every screen it may ask for.
OnayEkrani& BuildOnayEkrani(engine::Scene& scene, int sortOrder = 45);
