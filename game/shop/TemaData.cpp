#include "game/shop/TemaData.h"

#include <algorithm>
#include <span>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Extensions.h"

namespace {
engine::Color ParseColor(const nlohmann::json& v, const std::string& file) {
    const std::string text = v.is_string() ? v.get<std::string>() : std::string();
    const bool shape = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                       text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shape)
        throw engine::DataAssetError(file + ": colours are written \"#RRGGBB\" or \"#RRGGBBAA\"");
    const unsigned rgb = static_cast<unsigned>(std::stoul(text.substr(1, 6), nullptr, 16));
    const float alpha =
        text.size() == 9 ? static_cast<float>(std::stoul(text.substr(7, 2), nullptr, 16)) / 255.0f
                         : 1.0f;
    return engine::Color::Hex(rgb, alpha);
}
}  // namespace

void TemaData::LoadDesignerValues(const engine::JsonFields& fields) {
    std::vector<ThemeSO> themes;
    const nlohmann::json& list = fields.json().at("themes");
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::JsonFields t(list[i], fields.file(), "themes[" + std::to_string(i) + "]");
        ThemeSO so;
        so.id = t.Get<int>("id");
        so.TemaNoSiralamasi = t.Get<int>("TemaNoSiralamasi");
        so.temaName = t.GetOr<std::string>("temaName", "");
        so.Price = t.GetOr<int>("price", 0);
        if (so.Price < 0)
            throw engine::DataAssetError(fields.file() + ": member 'themes[" + std::to_string(i) +
                                         "].price' is negative");
        so.ultraParallaxBGb = t.GetOr<bool>("ultraParallaxBGb", false);
        if (t.Has("gradyanBgColor"))
            so.gradyanBgColor = ParseColor(t.json().at("gradyanBgColor"), fields.file());
        if (t.Has("textLightMode"))
            so.textLightMode = ParseColor(t.json().at("textLightMode"), fields.file());
        if (t.Has("textDarkMode"))
            so.textDarkMode = ParseColor(t.json().at("textDarkMode"), fields.file());
        if (t.Has("ultraParallaxColors"))
            for (auto& c : t.json().at("ultraParallaxColors"))
                so.ultraParallaxColors.push_back(ParseColor(c, fields.file()));
        themes.push_back(std::move(so));
    }
    if (themes.empty()) throw engine::DataAssetError(fields.file() + ": member 'themes' is empty");
    TData = std::move(themes);
    DurumlariSifirla();
    // Until the save file's record is attached, the first theme is the selection.
    AlinanItemlerIDLoad();
}

TemaData* TemaData::Current() {
    engine::App* app = engine::App::TryCurrent();
    if (!app) return nullptr;
    auto* reg = app->GetSystem<engine::DataAssetRegistry>();
    return reg ? reg->Get<TemaData>() : nullptr;
}

const ThemeSO& TemaData::CurrentTemaItem() const {
    static const ThemeSO fallback;
    const int selected = selectedId();
    for (const ThemeSO& t : TData)
        if (t.id == selected) return t;
    return TData.empty() ? fallback : TData.front();
}

bool TemaData::AdrestenTemaYukleTest() {
    auto* render = engine::App::Current().GetSystem<engine::RenderSystem>();
    if (!render) {
        engine::Log("TemaData: no render system; the theme is not loaded");
        return false;
    }
    const int no = CurrentTemaItem().TemaNoSiralamasi;
    const std::string folder =
        (engine::AssetDir() / "sprites" / ("tema" + std::to_string(no))).string();
    auto atlas = engine::Atlas::Load(
        {.folder = folder, .pixelDensity = render->pixelDensity(), .maxSpriteSide = 1280},
        render->device());
    if (!atlas || atlas->names().empty()) {
        engine::Log("TemaData: theme ", no, " has no pictures in ", folder,
                    "; the previous theme stays");
        return false;
    }
    if (CurrentTemaSO.temaBgAtlas) CurrentTemaSO.temaBgAtlas->Release();
    CurrentTemaSO = {};
    CurrentTemaSO.temaBgAtlas = std::move(atlas);
    TemaAtlasSOAtamalariYap(no);
    return true;
}

void TemaData::TemaAtlasSOAtamalariYap(int temaNo) {
    engine::Atlas& a = *CurrentTemaSO.temaBgAtlas;
    const std::string n = std::to_string(temaNo);
    auto orFallback = [&a](const std::string& name, const char* fallback) {
        engine::Sprite s = a.Find(name);
        return s ? s : a.Find(fallback);
    };
    CurrentTemaSO.bgBackgroundSprite = a.Find("Bg" + n + "a");
    CurrentTemaSO.bgBackgroundDarkSprite = a.Find("Bg" + n + "aDark");
    if (!CurrentTemaItem().ultraParallaxBGb)
        CurrentTemaSO.bgParallaxSprite = a.Find("Bg" + n + "b");
    CurrentTemaSO.topEngelSprite = orFallback("t" + n + "TopEngel", "Gecici_topEngel");
    CurrentTemaSO.yayEngelSprite = orFallback("t" + n + "YayEngel", "Gecici_yayEngel");
    CurrentTemaSO.bgDuzRenkSprite = a.Find("Gecici_bgDuzRenkSprite");
    CurrentTemaSO.dotLineSprite = a.Find("Gecici_dotline");
    CurrentTemaSO.dropHalkaSprite = a.Find("Gecici_dropHalka");
    CurrentTemaSO.oyuniciStar = a.Find("Gecici_oyuniciStar");
    CurrentTemaSO.daireOkalt = a.Find("daireOkalt");
    CurrentTemaSO.BgB_ultraParallaxSprites.clear();
    if (CurrentTemaItem().ultraParallaxBGb) {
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
    for (int i = 0;; ++i) {
        engine::Sprite s = a.Find("daire_" + std::to_string(i));
        if (!s) break;
        CurrentTemaSO.temadaireSprites.push_back(s);
    }
}

bool TemaData::TemaDegistir(int id) {
    if (id == CurrentTemaItem().id && loaded()) return false;
    int n = -1;
    for (int i = 0; i < GetTdataLength(); ++i)
        if (TData[static_cast<std::size_t>(i)].id == id) n = i;
    if (n < 0) return false;
    ShopManagerSOList& r = record();
    const int previousNo = r.SecilenItemNo();
    const int previousId = r._secilenItemID;
    r.SetSecilenItemNoVeID(n, id);
    if (!AdrestenTemaYukleTest()) {
        r.SetSecilenItemNoVeID(previousNo, previousId);
        return false;
    }
    if (previousNo >= 0 && previousNo < GetTdataLength())
        TData[static_cast<std::size_t>(previousNo)].ItemDurum = SO_ItemDurum::satinAlindi;
    TData[static_cast<std::size_t>(n)].ItemDurum = SO_ItemDurum::secildi;
    auto& ids = r.alinanItemlerIDRef;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    temaSwitcherTEST.Notify();
    return true;
}

ShopTapSonucu TemaData::TemaSecKontrol(IitemAcKapatKontrol& yeniSt) {
    const int before = SecilenItemNo();
    const int beforeId = selectedId();
    const ShopTapSonucu sonuc = ItemSecKontrol(yeniSt);
    if (SecilenItemNo() != before) {
        if (AdrestenTemaYukleTest()) {
            temaSwitcherTEST.Notify();
        } else {
            // The field keeps the theme it can draw; the new theme stays bought.
            TData[static_cast<std::size_t>(SecilenItemNo())].ItemDurum = SO_ItemDurum::satinAlindi;
            record().SetSecilenItemNoVeID(before, beforeId);
            TData[static_cast<std::size_t>(before)].ItemDurum = SO_ItemDurum::secildi;
            if (const auto& bul = baglantilar().hucreBul)
                if (IitemAcKapatKontrol* eski = bul(shopItemType, before))
                    eski->ItemAcKapatKontrol();
            yeniSt.ItemAcKapatKontrol();
        }
    }
    return sonuc;
}

engine::Sprite TemaData::GetRastgeleTemaDaireSprite() {
    auto& list = CurrentTemaSO.temadaireSprites;
    if (list.empty()) return {};
    return Extensions::GetRandomDifferentItem(std::span<engine::Sprite>(list), oncekiRastNo);
}

engine::Sprite TemaData::GetBgBackgroundSprite() const {
    if (darkMode && CurrentTemaSO.bgBackgroundDarkSprite)
        return CurrentTemaSO.bgBackgroundDarkSprite;
    return CurrentTemaSO.bgBackgroundSprite;
}

engine::Sprite TemaData::GETBG_BUltraParallaxRandomTema() const {
    auto& list = CurrentTemaSO.BgB_ultraParallaxSprites;
    if (list.empty()) return {};
    return Extensions::GetRandomItem(std::span<const engine::Sprite>(list));
}

engine::Color TemaData::GETBG_BUltraParallaxRandomColor() const {
    const auto& colors = CurrentTemaItem().ultraParallaxColors;
    if (colors.empty()) return engine::Color::White();
    return Extensions::GetRandomItem(std::span<const engine::Color>(colors));
}
