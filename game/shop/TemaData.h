// The theme catalogue and the selected theme's sprites: every themed picture of the play
// field comes from these getters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/scene/DataAsset.h"
#include "game/core/Observable.h"
#include "game/shop/ShopManagerSOBase.h"

/// One theme (designer data): a shop item with the theme's settings.
class ThemeSO : public ShopItemSOBase {
  public:
    /// Every sprite name of the theme is built from this number.
    int TemaNoSiralamasi = 1;
    std::string temaName;
    /// The second background layer is a set of scattered pictures instead of one tile.
    bool ultraParallaxBGb = false;
    std::vector<engine::Color> ultraParallaxColors;
    engine::Color gradyanBgColor = engine::Color::White();
    engine::Color textLightMode = engine::Color::White();
    engine::Color textDarkMode = engine::Color::Black();
};

/// The selected theme's pictures, looked up in its atlas by the names the themes share.
struct TemaDataAtlasSo {
    std::unique_ptr<engine::Atlas> temaBgAtlas;
    std::vector<engine::Sprite> temadaireSprites;
    engine::Sprite bgBackgroundSprite, bgBackgroundDarkSprite, bgParallaxSprite;
    engine::Sprite topEngelSprite, yayEngelSprite, bgDuzRenkSprite, dotLineSprite, dropHalkaSprite,
        oyuniciStar, daireOkalt;
    std::vector<engine::Sprite> BgB_ultraParallaxSprites;
};

/// Application-lifetime catalogue of themes (a data asset, "TemaData.json"), bought and
/// selected by the shop's rule.
class TemaData : public ShopManagerSOBase {
  public:
    TemaData() : ShopManagerSOBase("TemaData") { shopItemType = ShopItemType::temaItem; }
    bool HasDesignerFile() const override { return true; }
    void LoadDesignerValues(const engine::JsonFields& fields) override;

    /// The App's catalogue, or nullptr before the game's data assets exist.
    static TemaData* Current();

    std::vector<ThemeSO> TData;
    /// Notified after each theme change.
    Kivra::Observable temaSwitcherTEST;

    const ThemeSO& CurrentTemaItem() const;
    int GetTdataLength() const { return static_cast<int>(TData.size()); }
    int ItemCount() const override { return GetTdataLength(); }
    ShopItemSOBase& Item(int index) override { return TData[static_cast<std::size_t>(index)]; }
    /// The selected theme's id.
    int selectedId() const { return record()._secilenItemID; }

    /// Attaches the record and rebuilds the themes' states.
    void AlinanTemalarIDLoad(ShopManagerSOList& list) { AlinanItemlerIDLoad(list); }
    /// The tap rule for a theme cell; when the selection moved, loads the new theme and tells
    /// every enabled TemaSwitcher.
    ShopTapSonucu TemaSecKontrol(IitemAcKapatKontrol& yeniSt);

    /// Loads the selected theme's atlas (releasing the previous one) and fills its pictures.
    /// Needs the App's render system; false (and a log line) when the atlas cannot be made.
    bool AdrestenTemaYukleTest();
    bool loaded() const { return static_cast<bool>(CurrentTemaSO.temaBgAtlas); }
    /// Selects the theme `id` without the shop (marking it bought); when the selection changed
    /// and its atlas loaded, tells every enabled TemaSwitcher. False when nothing changed.
    bool TemaDegistir(int id);

    engine::Sprite GetTopEngelSprite() const { return CurrentTemaSO.topEngelSprite; }
    engine::Sprite GetYayEngelSprite() const { return CurrentTemaSO.yayEngelSprite; }
    /// A random circle picture that avoids the one handed out last.
    engine::Sprite GetRastgeleTemaDaireSprite();
    engine::Sprite GetDotlineSprite() const { return CurrentTemaSO.dotLineSprite; }
    engine::Sprite GetOyuniciStarSprite() const { return CurrentTemaSO.oyuniciStar; }
    engine::Sprite GetDropHalkaSprite() const { return CurrentTemaSO.dropHalkaSprite; }
    engine::Sprite GetBgDuzRenkSprite() const { return CurrentTemaSO.bgDuzRenkSprite; }
    engine::Sprite GetDaireOkaltSprite() const { return CurrentTemaSO.daireOkalt; }
    engine::Color GetGradyanBgColor() const { return CurrentTemaItem().gradyanBgColor; }
    /// The dark picture in dark mode when the theme has one, else the light one.
    engine::Sprite GetBgBackgroundSprite() const;
    engine::Sprite GetBgParallaxSprite() const { return CurrentTemaSO.bgParallaxSprite; }
    bool currentTemaUltraParallaxBGbMi() const { return CurrentTemaItem().ultraParallaxBGb; }
    int GetBgbUltraParallaxCount() const {
        return static_cast<int>(CurrentTemaSO.BgB_ultraParallaxSprites.size());
    }
    engine::Sprite GETBG_BUltraParallaxRandomTema() const;
    bool isRandomColorVarMi() const { return !CurrentTemaItem().ultraParallaxColors.empty(); }
    engine::Color GETBG_BUltraParallaxRandomColor() const;

    /// Dark mode as the colour-mode manager reports it; a plain flag until that exists.
    bool darkMode = false;

  private:
    void TemaAtlasSOAtamalariYap(int temaNo);
    TemaDataAtlasSo CurrentTemaSO;
    int oncekiRastNo = -1;
};
