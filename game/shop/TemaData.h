// The theme catalogue and the selected theme's sprites: every themed picture of the play
// field comes from these getters. A theme's pictures are one atlas of their own, rastered on a
// worker thread when the theme is chosen, so a change never holds up a frame; the shop's covers
// are a second atlas, held only while the shop asks for them.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/math/Vector.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/DataAsset.h"
#include "game/core/Observable.h"
#include "game/shop/DarkLightModeManager.h"
#include "game/shop/ShopManagerSOBase.h"

/// One theme (designer data): a shop item with the theme's settings. Its IconSprite is its
/// cover while the cover atlas is loaded.
class ThemeSO : public ShopItemSOBase {
  public:
    /// Every sprite name of the theme is built from this number; its pictures are the folder
    /// sprites/tema{number}.
    int TemaNoSiralamasi = 1;
    std::string temaName;
    /// The second background layer is a set of scattered pictures instead of one tile.
    bool ultraParallaxBGb = false;
    std::vector<engine::Color> ultraParallaxColors;
    engine::Color gradyanBgColor = engine::Color::White();
    TemaTextDarkLightModeCOLOR temaTextDarkLightModeCOLOR;
    TemaTextDarkLightModeCOLOR GetTemaTextDarkLightModeCOLOR() const {
        return temaTextDarkLightModeCOLOR;
    }
};

/// The loaded theme's pictures, looked up in its atlas by the names the themes share.
struct TemaDataAtlasSo {
    std::unique_ptr<engine::Atlas> temaBgAtlas;
    std::vector<engine::Sprite> temadaireSprites;
    engine::Sprite bgBackgroundSprite, bgBackgroundDarkSprite, bgParallaxSprite;
    engine::Sprite topEngelSprite, yayEngelSprite, bgDuzRenkSprite, dotLineSprite, dropHalkaSprite,
        oyuniciStar, daireOkalt;
    std::vector<engine::Sprite> BgB_ultraParallaxSprites;
};

/// Application-lifetime catalogue of themes (a data asset, "TemaData.json"), bought and
/// selected by the shop's rule. Main thread only; the rastering runs on worker threads and hands
/// its pixels back here.
class TemaData : public ShopManagerSOBase {
  public:
    TemaData() : ShopManagerSOBase("TemaData") { shopItemType = ShopItemType::temaItem; }
    ~TemaData() override;
    bool HasDesignerFile() const override { return true; }
    void LoadDesignerValues(const engine::JsonFields& fields) override;

    /// The App's catalogue, or nullptr before the game's data assets exist.
    static TemaData* Current();

    std::vector<ThemeSO> TData;
    /// Notified after each theme change, once the new theme's pictures are in place.
    Kivra::Observable temaSwitcherTEST;
    /// Told the outcome of each theme load started by TemaDegistir: the theme's id and whether
    /// it became current (false: its atlas could not be made and the previous theme stays).
    std::function<void(int temaId, bool basarili)> temaYuklendi;

    /// The selected theme; the first one when no theme has the selected id.
    const ThemeSO& CurrentTemaItem() const;
    /// The theme whose pictures the getters answer from: the selected one once its atlas is in.
    const ThemeSO& YukluTemaItem() const;
    int GetTdataLength() const { return static_cast<int>(TData.size()); }
    int ItemCount() const override { return GetTdataLength(); }
    ShopItemSOBase& Item(int index) override { return TData[static_cast<std::size_t>(index)]; }
    /// The selected theme's id.
    int selectedId() const { return record()._secilenItemID; }

    /// Attaches the record and rebuilds the themes' states.
    void AlinanTemalarIDLoad(ShopManagerSOList& list) { AlinanItemlerIDLoad(list); }
    /// The tap rule for a theme cell; when the selection moved, starts loading the new theme
    /// (see TemaDegistir for what follows).
    ShopTapSonucu TemaSecKontrol(IitemAcKapatKontrol& yeniSt);
    ShopTapSonucu Dokun(IitemAcKapatKontrol& hucre) override { return TemaSecKontrol(hucre); }

    /// Loads the selected theme's atlas now, on this thread (start-up, behind the loading
    /// screen), releasing the previous one. False (and a log line) when the atlas cannot be
    /// made; the previous theme then stays.
    bool AdrestenTemaYukleTest();
    bool loaded() const { return static_cast<bool>(CurrentTemaSO.temaBgAtlas); }
    /// At start-up: rasters the selected theme on a worker thread unless it is loaded or on
    /// its way, so the loading screen keeps moving meanwhile.
    void AcilistaYuklemeyiBaslat();
    /// Makes a rastering theme current now, waiting for its raster if it is not done (the main
    /// scene's build, which needs the field's pictures).
    void YuklemeyiTamamla();
    /// Selects the theme `id` without the shop (marking it bought) and rasters its atlas on a
    /// worker thread; a later frame makes its textures, releases the previous theme's, and
    /// tells every enabled TemaSwitcher. A change asked for while one is rastering replaces
    /// it. If the atlas cannot be made, the loaded theme stays and is selected again (the new
    /// one stays bought). False when nothing changes (the theme is current already, or there
    /// is no such theme).
    bool TemaDegistir(int id);
    /// A theme's atlas is being rastered.
    bool yukleniyor() const { return temaIsi_.valid(); }
    /// Headless runs: a raster (the theme's or the covers') is collected at the first check
    /// after it was asked for, waiting for it if it is not done, so the new theme and the
    /// shop's covers land at a frame fixed by the run and a seeded run repeats. A window never
    /// waits: it collects a raster in the first frame after it ends. Off: headless runs do as a
    /// window does (the theme-change bench measures that path).
    bool headlessBekler = true;
    /// The id of the theme whose atlas is loaded (0 before the first load).
    int yukluTemaId() const { return yukluTemaId_; }
    /// Atlases this catalogue holds now (the theme's, and the covers' while loaded).
    int canliAtlasSayisi() const;

    engine::Sprite GetTopEngelSprite() const { return CurrentTemaSO.topEngelSprite; }
    engine::Sprite GetYayEngelSprite() const { return CurrentTemaSO.yayEngelSprite; }
    /// A random circle picture that avoids the one handed out last.
    engine::Sprite GetRastgeleTemaDaireSprite();
    engine::Sprite GetDotlineSprite() const { return CurrentTemaSO.dotLineSprite; }
    engine::Sprite GetOyuniciStarSprite() const { return CurrentTemaSO.oyuniciStar; }
    engine::Sprite GetDropHalkaSprite() const { return CurrentTemaSO.dropHalkaSprite; }
    engine::Sprite GetBgDuzRenkSprite() const { return CurrentTemaSO.bgDuzRenkSprite; }
    engine::Sprite GetDaireOkaltSprite() const { return CurrentTemaSO.daireOkalt; }
    engine::Color GetGradyanBgColor() const { return YukluTemaItem().gradyanBgColor; }
    /// The dark picture in dark mode when the theme has one, else the light one.
    engine::Sprite GetBgBackgroundSprite() const;
    engine::Sprite GetBgParallaxSprite() const { return CurrentTemaSO.bgParallaxSprite; }
    bool currentTemaUltraParallaxBGbMi() const { return YukluTemaItem().ultraParallaxBGb; }
    int GetBgbUltraParallaxCount() const {
        return static_cast<int>(CurrentTemaSO.BgB_ultraParallaxSprites.size());
    }
    engine::Sprite GETBG_BUltraParallaxRandomTema() const;
    bool isRandomColorVarMi() const { return !YukluTemaItem().ultraParallaxColors.empty(); }
    engine::Color GETBG_BUltraParallaxRandomColor() const;

    /// The shop's covers: starts rastering the cover atlas (sprites/temaKapaklar) on a worker
    /// thread unless it is loaded or on its way, waits for it, makes its texture and sets every
    /// theme's IconSprite to its cover "temaKapaklar_{number}"; then one frame more.
    engine::Routine TemaKapaklarAdressableYukle();
    /// Starts the covers' rastering without waiting (the routine above waits for it).
    void TemaKapaklariBaslat();
    /// The covers are loaded and every theme's IconSprite set.
    bool kapaklarYuklu() const { return static_cast<bool>(temaKapaklarAtlas); }
    /// Releases the covers (the shop screen going away): every IconSprite empties, and covers
    /// still rastering are dropped when they arrive. The next opening loads them again.
    void TemaKapaklarAdressableKaldir();
    /// The first theme's IconSprite (its cover while the covers are loaded).
    engine::Sprite GETTemaKapakBGIconSprite() const;

    /// The designer's states, and the loaded theme and the covers forgotten (a preparation
    /// step, not called while playing).
    void SO_ResetDefaultValues() override;

  private:
    void TemaAtlasSOAtamalariYap(int temaNo);
    engine::AtlasDef TemaAtlasTanimi(const ThemeSO& tema, float density) const;
    /// Rasters the selected theme's atlas on a worker thread.
    void YuklemeyiBaslat();
    /// The selected theme's atlas could not be made: the loaded theme is the selection again.
    void SecimiGeriAl();
    /// Makes the finished (or, waiting for it, the rastering) theme current and tells who asked.
    void TemaIsiniBitir();
    void Kur(engine::AtlasImage image, int temaId);
    void KapaklariKur(engine::AtlasImage image);
    void IsleriDenetle();
    void DenetlemeyiBaslat();

    TemaDataAtlasSo CurrentTemaSO;
    int yukluTemaId_ = 0;
    int oncekiRastNo = -1;

    std::unique_ptr<engine::Atlas> temaKapaklarAtlas;
    bool kapakIstendi_ = false;

    std::future<engine::AtlasImage> temaIsi_;
    int temaIsiId_ = 0;
    std::future<engine::AtlasImage> kapakIsi_;
    /// Rasters that were replaced or dropped; collected when they end, never waited for.
    std::vector<std::future<engine::AtlasImage>> birakilanlar_;
    engine::App* hookApp_ = nullptr;
    engine::HookId hook_ = 0;
};
