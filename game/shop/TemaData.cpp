/*
 * Holds the theme catalogue and the pictures of the theme on screen. A changed selection starts a
 * job that builds an atlas image, on another thread where there are threads; a frame hook collects
 * it, and Kur turns it into an atlas and fills CurrentTemaSO. Until then the selected theme and
 * the loaded one (yukluTemaId_) differ, and drawing goes by the loaded one. If the load fails, the
 * selection returns to the loaded theme. The shop's covers take a similar path with their own job
 * and atlas, and are released separately.
 */
#include "game/shop/TemaData.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <span>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/platform/Browser.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Extensions.h"

namespace {
// The length and each digit are checked first, so std::stoul cannot fail or stop halfway.
// "#FF800080" gives rgb 0xFF8000 and alpha 128/255, about 0.5; the seven-character form is opaque.
engine::Color ParseColor(const engine::JsonFields& value) {
    const std::string text = value.String();
    const bool shape = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                       text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shape) throw value.Error("is not a colour written \"#RRGGBB\" or \"#RRGGBBAA\"");
    const unsigned rgb = static_cast<unsigned>(std::stoul(text.substr(1, 6), nullptr, 16));
    const float alpha =
        text.size() == 9 ? static_cast<float>(std::stoul(text.substr(7, 2), nullptr, 16)) / 255.0f
                         : 1.0f;
    return engine::Color::Hex(rgb, alpha);
}
}  // namespace

void TemaData::LoadDesignerValues(const engine::JsonFields& fields) {
    constexpr int kMost = std::numeric_limits<int>::max();
    std::vector<ThemeSO> themes;
    for (const engine::JsonFields& t : fields.Items("themes")) {
        ThemeSO so;
        so.id = t.Get<int>("id");
        // The theme's pictures are the folder sprites/tema<N>.
        so.TemaNoSiralamasi = t.Get<int>("TemaNoSiralamasi", 1, kMost);
        so.temaName = t.GetOr<std::string>("temaName", "");
        so.Price = t.GetOr<int>("price", 0, 0, kMost);
        so.ultraParallaxBGb = t.GetOr<bool>("ultraParallaxBGb", false);
        // A colour key that is absent leaves the default of ThemeSO in place; one that is present
        // but malformed throws.
        if (t.Has("gradyanBgColor")) so.gradyanBgColor = ParseColor(t.Child("gradyanBgColor"));
        if (t.Has("textLightMode"))
            so.temaTextDarkLightModeCOLOR.lightTextColor = ParseColor(t.Child("textLightMode"));
        if (t.Has("textDarkMode"))
            so.temaTextDarkLightModeCOLOR.darkTextColor = ParseColor(t.Child("textDarkMode"));
        if (t.Has("ultraParallaxColors"))
            for (const engine::JsonFields& c : t.Items("ultraParallaxColors", true))
                so.ultraParallaxColors.push_back(ParseColor(c));
        themes.push_back(std::move(so));
    }
    TData = std::move(themes);
    DurumlariSifirla();
    // Until the save file's record is attached, the first theme is the selection.
    AlinanItemlerIDLoad();
}

TemaData::~TemaData() {
    // The hook captures this and must not outlive the object. hookApp_ is compared by address
    // before it is used, as the App it points to may already be gone.
    if (hookApp_ && hook_ && engine::App::TryCurrent() == hookApp_) hookApp_->RemoveHook(hook_);
}

TemaData* TemaData::Current() {
    engine::App* app = engine::App::TryCurrent();
    if (!app) return nullptr;
    auto* reg = app->GetSystem<engine::DataAssetRegistry>();
    return reg ? reg->Get<TemaData>() : nullptr;
}

// Looks the theme up by the saved id, then falls back to the first theme and finally to a static
// empty one, so the returned reference is valid even with an empty catalogue.
const ThemeSO& TemaData::CurrentTemaItem() const {
    static const ThemeSO fallback;
    const int selected = selectedId();
    for (const ThemeSO& t : TData)
        if (t.id == selected) return t;
    return TData.empty() ? fallback : TData.front();
}

// The theme whose pictures are in CurrentTemaSO, which during a load is still the old one.
// Whatever is combined with those pictures must come from here and not from CurrentTemaItem.
// Before any load the two are the same.
const ThemeSO& TemaData::YukluTemaItem() const {
    for (const ThemeSO& t : TData)
        if (t.id == yukluTemaId_) return t;
    return CurrentTemaItem();
}

int TemaData::canliAtlasSayisi() const {
    return (CurrentTemaSO.temaBgAtlas ? 1 : 0) + (temaKapaklarAtlas ? 1 : 0);
}

engine::AtlasDef TemaData::TemaAtlasTanimi(const ThemeSO& tema, float density) const {
    const std::string folder =
        (engine::AssetDir() / "sprites" / ("tema" + std::to_string(tema.TemaNoSiralamasi)))
            .string();
    // Only the planets flash (on a landing), so only they get a silhouette.
    return {
        .folder = folder, .pixelDensity = density, .maxSpriteSide = 1280, .flashes = {"daire_"}};
}

bool TemaData::AdrestenTemaYukleTest() {
    auto* render = engine::App::Current().GetSystem<engine::RenderSystem>();
    if (!render) {
        engine::Log("TemaData: no render system; the theme is not loaded");
        return false;
    }
    const ThemeSO& tema = CurrentTemaItem();
    // Builds on the calling thread, without a job or the hook. Kur returns nothing, so the result
    // is read from yukluTemaId_.
    Kur(engine::AtlasImage::Build(TemaAtlasTanimi(tema, render->pixelDensity())), tema.id);
    return yukluTemaId_ == tema.id && loaded();
}

// Each check that can fail comes before CurrentTemaSO is touched, which is what keeps the previous
// theme usable after a failure. The theme is passed as an id and looked up again, because the
// catalogue may have been replaced while the job ran.
void TemaData::Kur(engine::AtlasImage image, int temaId) {
    auto* render = engine::App::Current().GetSystem<engine::RenderSystem>();
    const ThemeSO* tema = nullptr;
    for (const ThemeSO& t : TData)
        if (t.id == temaId) tema = &t;
    if (!render || !tema) return;
    if (image.entries().empty()) {
        engine::Log("TemaData: theme ", tema->TemaNoSiralamasi,
                    " has no pictures; the previous theme stays");
        return;
    }
    auto atlas = engine::Atlas::Create(std::move(image), render->device());
    if (!atlas || atlas->names().empty()) {
        engine::Log("TemaData: theme ", tema->TemaNoSiralamasi,
                    " could not be made; the previous theme stays");
        return;
    }
    // The previous theme's textures go before the new theme's sprites are looked up, so at
    // most one theme atlas is alive once the change is done.
    if (CurrentTemaSO.temaBgAtlas) CurrentTemaSO.temaBgAtlas->Release();
    CurrentTemaSO = {};
    CurrentTemaSO.temaBgAtlas = std::move(atlas);
    // Must be set before the sprites are assigned: TemaAtlasSOAtamalariYap asks YukluTemaItem
    // whether the theme uses the ultra parallax pictures and would otherwise get the answer for
    // the old theme.
    yukluTemaId_ = temaId;
    TemaAtlasSOAtamalariYap(tema->TemaNoSiralamasi);
}

// Selects a theme by id without the tap rule: no coins are taken, and a theme not yet bought is
// added to the bought list. Returns false for an unknown id or when there is nothing to change.
bool TemaData::TemaDegistir(int id) {
    int n = -1;
    for (int i = 0; i < GetTdataLength(); ++i)
        if (TData[static_cast<std::size_t>(i)].id == id) n = i;
    if (n < 0) return false;
    // Being on screen is not enough to stop here. While another theme is loading, or the record
    // names another one, the call has to go on so that the job is dropped and the selection
    // corrected.
    if (id == yukluTemaId_ && loaded() && !temaIsi_.valid() && id == selectedId()) return false;
    ShopManagerSOList& r = record();
    const int previousNo = r.SecilenItemNo();
    if (previousNo != n && previousNo >= 0 && previousNo < GetTdataLength())
        TData[static_cast<std::size_t>(previousNo)].ItemDurum = SO_ItemDurum::satinAlindi;
    r.SetSecilenItemNoVeID(n, id);
    TData[static_cast<std::size_t>(n)].ItemDurum = SO_ItemDurum::secildi;
    auto& ids = r.alinanItemlerIDRef;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    YuklemeyiBaslat();
    return true;
}

ShopTapSonucu TemaData::TemaSecKontrol(IitemAcKapatKontrol& yeniSt) {
    const int before = SecilenItemNo();
    const ShopTapSonucu sonuc = ItemSecKontrol(yeniSt);
    // The index in the record tells whether the selection moved, so a refused purchase or an open
    // question starts no load.
    if (SecilenItemNo() != before) YuklemeyiBaslat();
    return sonuc;
}

void TemaData::YuklemeyiBaslat() {
    auto* render = engine::App::Current().GetSystem<engine::RenderSystem>();
    if (!render) return;
    const ThemeSO& tema = CurrentTemaItem();
    // Destroying or overwriting a running std::async future waits for its thread, which would
    // stall the frame. It is parked for IsleriDenetle instead. This comes before the return below:
    // with theme 1 loaded, a tap on 2 and then on 1 must drop the job for 2, or it would still be
    // installed.
    if (temaIsi_.valid()) birakilanlar_.push_back(std::move(temaIsi_));
    if (tema.id == yukluTemaId_ && loaded()) return;  // back to the theme on screen
    // Kept beside the job, since the image itself does not say which theme it belongs to.
    temaIsiId_ = tema.id;
    // The definition is computed here and moved into the job, so the worker reads neither the
    // catalogue nor the render system. A deferred job does not run until get() is called.
    temaIsi_ = std::async(engine::kHasThreads ? std::launch::async : std::launch::deferred,
                          [def = TemaAtlasTanimi(tema, render->pixelDensity())] {
                              return engine::AtlasImage::Build(def);
                          });
    DenetlemeyiBaslat();
}

// Moves the selection back to the theme on screen after a failed load, in the record, the states
// and the two cells concerned. If no theme has been loaded yet, there is nothing to go back to and
// the selection stays.
void TemaData::SecimiGeriAl() {
    int loadedNo = -1;
    for (int i = 0; i < GetTdataLength(); ++i)
        if (TData[static_cast<std::size_t>(i)].id == yukluTemaId_) loadedNo = i;
    const int failedNo = SecilenItemNo();
    if (loadedNo < 0 || loadedNo == failedNo) return;
    // The field keeps the theme it can draw; the new theme stays bought.
    TData[static_cast<std::size_t>(failedNo)].ItemDurum = SO_ItemDurum::satinAlindi;
    record().SetSecilenItemNoVeID(loadedNo, yukluTemaId_);
    TData[static_cast<std::size_t>(loadedNo)].ItemDurum = SO_ItemDurum::secildi;
    if (const auto& bul = baglantilar().hucreBul)
        for (int no : {failedNo, loadedNo})
            if (IitemAcKapatKontrol* hucre = bul(shopItemType, no)) hucre->ItemAcKapatKontrol();
}

namespace {
/// Whether `f` is to be collected now; `bekle`: whether or not it is done (get() waits).
bool Bitti(const std::future<engine::AtlasImage>& f, bool bekle = false) {
    // Without threads the job is deferred and runs when it is collected.
    return f.valid() && (!engine::kHasThreads || bekle ||
                         f.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}
}  // namespace

void TemaData::DenetlemeyiBaslat() {
    // One hook for the App's life: a few checks a frame, and no hook list growing per change.
    if (hook_) return;
    hookApp_ = &engine::App::Current();
    hook_ = hookApp_->AddHook(engine::Stage::FrameHooks, [this] { IsleriDenetle(); });
}

void TemaData::IsleriDenetle() {
    // The hook stays for good, so frames without a job leave here at once.
    if (!temaIsi_.valid() && !kapakIsi_.valid() && birakilanlar_.empty()) return;
    // With threads, an abandoned job is removed only when it is ready, so neither get() nor the
    // future's destruction waits. Its image is discarded.
    std::erase_if(birakilanlar_, [](std::future<engine::AtlasImage>& f) {
        if (!Bitti(f)) return false;
        f.get();
        return true;
    });
    // In a headless run with headlessBekler set, the hook waits for the job instead of polling, so
    // the result is there in the first frame that checks for it.
    const bool bekle = headlessBekler && hookApp_->options().headless;
    if (Bitti(temaIsi_, bekle)) TemaIsiniBitir();
    if (Bitti(kapakIsi_, bekle)) {
        // get() empties the future whether or not the image is used; TemaKapaklarAdressableYukle
        // relies on that to stop waiting.
        engine::AtlasImage image = kapakIsi_.get();
        if (kapakIstendi_) KapaklariKur(std::move(image));
    }
}

void TemaData::TemaIsiniBitir() {
    const int id = temaIsiId_;
    // Kur overwrites yukluTemaId_, so the old value is kept to tell a real change from a reload of
    // the same theme, which does not notify.
    const int once = yukluTemaId_;
    Kur(temaIsi_.get(), id);
    const bool ok = yukluTemaId_ == id && loaded();
    // Done before temaYuklendi is called, so its receiver already sees the restored selection when
    // ok is false.
    if (!ok) SecimiGeriAl();
    if (ok && once != id) temaSwitcherTEST.Notify();
    if (temaYuklendi) temaYuklendi(id, ok);
}

void TemaData::AcilistaYuklemeyiBaslat() {
    if (!loaded() && !temaIsi_.valid()) YuklemeyiBaslat();
}

void TemaData::YuklemeyiTamamla() {
    // Collects the pending load now, blocking until its image is built. The future is empty
    // afterwards, so the hook does not handle it a second time.
    if (temaIsi_.valid()) TemaIsiniBitir();
}

// Does nothing more when the covers are there or on their way. A job parked by
// TemaKapaklarAdressableKaldir no longer counts, so reopening the shop starts a new one.
void TemaData::TemaKapaklariBaslat() {
    kapakIstendi_ = true;
    if (temaKapaklarAtlas || kapakIsi_.valid()) return;
    auto* render = engine::App::Current().GetSystem<engine::RenderSystem>();
    if (!render) return;
    // Covers are shown in the shop's interface: raster them at the canvas scale, as the
    // interface atlas is.
    const float density =
        std::max(0.25f, static_cast<float>(render->screenSize().height) / 1920.0f);
    // A screen 2400 high gives a density of 1.25 and one 1920 high gives 1; below 480 it stays at
    // 0.25.
    engine::AtlasDef def{.folder = (engine::AssetDir() / "sprites" / "temaKapaklar").string(),
                         .pixelDensity = density,
                         .pictureSide = 0,
                         .silhouettes = false};
    kapakIsi_ = std::async(engine::kHasThreads ? std::launch::async : std::launch::deferred,
                           [def] { return engine::AtlasImage::Build(def); });
    DenetlemeyiBaslat();
}

engine::Routine TemaData::TemaKapaklarAdressableYukle() {
    TemaKapaklariBaslat();
    // The second condition ends the wait when the job finished without usable covers or was
    // dropped, so completion alone does not mean the covers are there.
    co_await engine::Until([this] { return kapaklarYuklu() || !kapakIsi_.valid(); });
    co_await engine::NextFrame();
}

void TemaData::KapaklariKur(engine::AtlasImage image) {
    auto* render = engine::App::Current().GetSystem<engine::RenderSystem>();
    if (!render) return;
    // The sprites are looked up by the theme's number, not its id: number 4 takes
    // "temaKapaklar_4". After a failure the pointer is empty again, which lets a later
    // TemaKapaklariBaslat try once more.
    temaKapaklarAtlas = engine::Atlas::Create(std::move(image), render->device(), false);
    if (!temaKapaklarAtlas || temaKapaklarAtlas->names().empty()) {
        engine::Log("TemaData: the theme covers could not be made");
        temaKapaklarAtlas.reset();
        return;
    }
    for (ThemeSO& t : TData)
        t.IconSprite =
            temaKapaklarAtlas->Find("temaKapaklar_" + std::to_string(t.TemaNoSiralamasi));
}

void TemaData::TemaKapaklarAdressableKaldir() {
    kapakIstendi_ = false;
    // The items' sprites are cleared before the atlas they came from is released, so none is left
    // referring to it.
    for (ThemeSO& t : TData) t.IconSprite = {};
    if (temaKapaklarAtlas) temaKapaklarAtlas->Release();
    temaKapaklarAtlas.reset();
    if (kapakIsi_.valid()) birakilanlar_.push_back(std::move(kapakIsi_));
}

// The cover of the first theme, whichever is selected; empty while the covers are not loaded.
engine::Sprite TemaData::GETTemaKapakBGIconSprite() const {
    return TData.empty() ? engine::Sprite{} : TData.front().IconSprite;
}

void TemaData::SO_ResetDefaultValues() {
    ShopManagerSOBase::SO_ResetDefaultValues();
    if (CurrentTemaSO.temaBgAtlas) CurrentTemaSO.temaBgAtlas->Release();
    CurrentTemaSO = {};
    // No theme counts as loaded from here on, so the next successful load is a change and
    // notifies.
    yukluTemaId_ = 0;
    TemaKapaklarAdressableKaldir();
    oncekiRastNo = -1;
}

void TemaData::TemaAtlasSOAtamalariYap(int temaNo) {
    engine::Atlas& a = *CurrentTemaSO.temaBgAtlas;
    const std::string n = std::to_string(temaNo);
    // The theme's own picture if its atlas has one, otherwise the common one from the same atlas.
    auto orFallback = [&a](const std::string& name, const char* fallback) {
        engine::Sprite s = a.Find(name);
        return s ? s : a.Find(fallback);
    };
    CurrentTemaSO.bgBackgroundSprite = a.Find("Bg" + n + "a");
    CurrentTemaSO.bgBackgroundDarkSprite = a.Find("Bg" + n + "aDark");
    if (!YukluTemaItem().ultraParallaxBGb) CurrentTemaSO.bgParallaxSprite = a.Find("Bg" + n + "b");
    CurrentTemaSO.topEngelSprite = orFallback("t" + n + "TopEngel", "Gecici_topEngel");
    CurrentTemaSO.yayEngelSprite = orFallback("t" + n + "YayEngel", "Gecici_yayEngel");
    CurrentTemaSO.bgDuzRenkSprite = a.Find("Gecici_bgDuzRenkSprite");
    CurrentTemaSO.dotLineSprite = a.Find("Gecici_dotline");
    CurrentTemaSO.dropHalkaSprite = a.Find("Gecici_dropHalka");
    CurrentTemaSO.oyuniciStar = a.Find("Gecici_oyuniciStar");
    CurrentTemaSO.daireOkalt = a.Find("daireOkalt");
    CurrentTemaSO.BgB_ultraParallaxSprites.clear();
    if (YukluTemaItem().ultraParallaxBGb) {
        // The number of pictures in the atlas is an upper bound for the index. Gaps are passed
        // over here, so _0 and _2 without _1 are both taken. A theme with no numbered picture uses
        // the one without a number.
        const int count = static_cast<int>(a.names().size());
        for (int i = 0; i < count; ++i)
            if (engine::Sprite s = a.Find("Bg" + n + "bUltraParallax_" + std::to_string(i)))
                CurrentTemaSO.BgB_ultraParallaxSprites.push_back(s);
        if (CurrentTemaSO.BgB_ultraParallaxSprites.empty())
            CurrentTemaSO.BgB_ultraParallaxSprites.push_back(a.Find("Bg" + n + "bUltraParallax"));
    } else {
        CurrentTemaSO.BgB_ultraParallaxSprites.push_back(a.Find("Gecici_shineBg"));
    }
    // The circle pictures are the theme's own list: daire_0, daire_1, ... in order.
    CurrentTemaSO.temadaireSprites.clear();
    // Unlike the parallax list, this one ends at the first gap: with daire_0, daire_1 and daire_3
    // it holds two circles.
    for (int i = 0;; ++i) {
        engine::Sprite s = a.Find("daire_" + std::to_string(i));
        if (!s) break;
        CurrentTemaSO.temadaireSprites.push_back(s);
    }
}

engine::Sprite TemaData::GetRastgeleTemaDaireSprite() {
    auto& list = CurrentTemaSO.temadaireSprites;
    if (list.empty()) return {};
    return Extensions::GetRandomDifferentItem(std::span<engine::Sprite>(list), oncekiRastNo);
}

engine::Sprite TemaData::GetBgBackgroundSprite() const {
    // A theme without a dark picture shows its normal one in dark mode. The mode is read at each
    // call, so callers must ask again after it changes.
    if (DarkLightModeManager::GetIsDarkMode() && CurrentTemaSO.bgBackgroundDarkSprite)
        return CurrentTemaSO.bgBackgroundDarkSprite;
    return CurrentTemaSO.bgBackgroundSprite;
}

engine::Sprite TemaData::GETBG_BUltraParallaxRandomTema() const {
    auto& list = CurrentTemaSO.BgB_ultraParallaxSprites;
    if (list.empty()) return {};
    return Extensions::GetRandomItem(std::span<const engine::Sprite>(list));
}

engine::Color TemaData::GETBG_BUltraParallaxRandomColor() const {
    // Colours come from the loaded theme, so they match the pictures on screen while another theme
    // is loading. White stands in for an empty list.
    const auto& colors = YukluTemaItem().ultraParallaxColors;
    if (colors.empty()) return engine::Color::White();
    return Extensions::GetRandomItem(std::span<const engine::Color>(colors));
}
