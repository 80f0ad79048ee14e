// The power-up list: cards with a name, an icon, a price and an info side the card flips to,
// and use buttons greyed while their count is zero. It only shows: power-ups are not bought,
// counted or used anywhere in the game.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/DataAsset.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/BosEkranKod.h"
#include "game/screens/ButonKod.h"

/// One power-up (designer data): texts are string-table keys, the icon a picture of the
/// interface atlas.
struct PowerData {
    int powerID = 0;
    std::string powerName;
    std::string sprite;
    int fiyat = 0;
    std::string powerInfoText;
};

/// The list's data asset ("PowerData.json"), the cards in order.
class PowerDataListesi : public engine::DataAsset {
  public:
    PowerDataListesi() : DataAsset("PowerData") {}
    bool HasDesignerFile() const override { return true; }
    void LoadDesignerValues(const engine::JsonFields& fields) override;
    std::vector<PowerData> powerItems;
};

class powerShop;

/// One card.
class powerItemKod : public engine::Component {
  public:
    const PowerData* powerData = nullptr;
    powerShop* shop = nullptr;
    int powerItemNo = 0;
    engine::Image* powerIcon = nullptr;
    engine::Label* powerNameText = nullptr;
    engine::Label* powerFiyatText = nullptr;
    engine::Label* powerInfoText = nullptr;
    engine::Label* alinanPowerSayisiText = nullptr;
    ButonKod* powerInfoButton = nullptr;
    engine::Node* powerInfoPanel = nullptr;

    /// Turns the card edge-on in 0.1 s, shows (true) or hides the info side, and turns it back
    /// in 0.1 s.
    void powerCardFlip(bool onTaraf);
    bool infoAcik() const { return powerInfoPanel && powerInfoPanel->activeSelf(); }
    bool donuyor() const { return flip_.IsActive(); }

  protected:
    void Start() override;
    void OnDestroy() override { flip_.Kill(); }

  private:
    engine::Sequence flip_;
};

/// One use button: greyed and untappable while its count reads 0. Using does nothing.
class pKullanItemKod : public engine::Component {
  public:
    engine::Label* powerSayiText = nullptr;
    engine::Image* image = nullptr;
    ButonKod* buton = nullptr;
    int pItemNo = 0;

  protected:
    void Start() override;
};

/// The list: a card per power-up under `powerScroll`, made when the screen is built.
class powerShop : public BosEkranKod {
  public:
    std::function<powerItemKod&(engine::Node& parent)> powerPref;
    engine::Node* powerScroll = nullptr;
    std::vector<PowerData> powerItems;
    int pSayisi = 0;
    std::vector<powerItemKod*> kartlar;

    void ListeyiOlustur();
};

/// The list's template (its address is the loader's "PowerShopCanvas").
CanvasBackStackBase& BuildPowerShopCanvas(engine::Scene& scene);
