/*
 * Builds the score card as a list of layers and delivers it as a PNG. SimdikiSkorKarti gathers the
 * live game state into a plain record, SkorKartiTanimi turns such a record into pictures, a panel
 * and texts at fixed pixel places, and SkorKartiPaylas renders that and stores or hands over the
 * file. The look depends on the record, while the wording comes from the localization in use at
 * the moment of the call. Failures come back as a result whose text key the caller can show, with
 * details in the log for a failed render or folder.
 */
#include "game/layout/SkorKarti.h"

#include <system_error>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/FileUtil.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/DataAsset.h"
#include "game/gameplay/Manager.h"
#include "game/rewards/GunlukKosu.h"
#include "game/shop/DarkLightModeManager.h"
#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"
#include "game/state/GameData.h"
#include "game/state/GameManager.h"
#include "game/state/StateServices.h"

using namespace engine;

namespace yorunge {
namespace {

// Without live state services the key itself is returned, so a card can still be laid out, with
// raw keys as its captions.
std::string Metin(const char* key, std::vector<std::string> args = {}) {
    StateServices* s = StateServices::Current();
    return s ? s->localization().Text("StringLangTable", key, std::move(args)) : key;
}

// Texts share one column, 90 pixels in from the left and 900 wide, which on a 1080 pixel card
// leaves 90 on the right too. The line's box is as high as its font size, so `top` and `size`
// together decide whether two lines collide.
CardLayer Yazi(std::string text, int top, int size, Color ink, const std::string& font) {
    CardLayer l;
    l.kind = CardLayer::Kind::Text;
    l.at = {90, top, 900, size};
    l.color = ink;
    l.text = std::move(text);
    l.font = font;
    return l;
}

CardLayer Resim(std::filesystem::path svg, PixelRect at, bool cover = false, bool top = false) {
    CardLayer l;
    l.alignTop = top;
    l.kind = CardLayer::Kind::Picture;
    l.at = at;
    l.svg = std::move(svg);
    l.cover = cover;
    return l;
}

}  // namespace

// Layers are appended from back to front: sky, planet, character, panel, then the writing. A layer
// moved earlier in the list can end up hidden behind the sky or the panel.
CardImageDef SkorKartiTanimi(const SkorKartiBilgisi& b) {
    const std::filesystem::path sprites = AssetDir() / "sprites";
    const std::filesystem::path tema = sprites / ("tema" + std::to_string(b.temaNo));
    const std::string n = std::to_string(b.temaNo);
    // The card is the game's look in its mode: the theme's own sky, the panel and its ink as
    // the screens draw them.
    const Color panel = b.karanlik ? Color::Hex(0x1B1F3B, 0.78f) : Color::Hex(0xF7F4FF, 0.9f);
    const Color ink = b.karanlik ? Color::Hex(0xF4F1EA) : Color::Hex(0x1B1F3B);
    const Color soft = ink.WithAlpha(0.75f);
    const std::string font = FontDef{}.path;
    CardImageDef def;
    def.size = {1080, 1350};
    def.top = b.karanlik ? Color::Hex(0x141833) : Color::Hex(0xB9A6E8);
    def.bottom = b.karanlik ? Color::Hex(0x2A2050) : Color::Hex(0xF9C7A8);
    // The theme number appears in both the folder and the file name: theme 2 in dark mode gives
    // tema2/Bg2aDark.svg, in light mode tema2/Bg2a.svg.
    def.layers.push_back(
        Resim(tema / ("Bg" + n + (b.karanlik ? "aDark.svg" : "a.svg")), {0, 0, 1080, 1350}, true));
    // The character stands on the planet's top edge.
    def.layers.push_back(Resim(tema / "daire_2.svg", {240, 960, 600, 600}, false, true));
    // An empty name would point at a file called just ".svg", so the card goes without a
    // character. Otherwise its box ends at 806 + 220 = 1026, 66 pixels below the top of the
    // planet's box at 960, and both are centred on x = 540.
    if (!b.karakter.empty())
        def.layers.push_back(
            Resim(sprites / "characters" / (b.karakter + ".svg"), {430, 806, 220, 220}));
    CardLayer kutu;
    kutu.kind = CardLayer::Kind::Panel;
    // The panel spans 110 to 710 from the top; the last text line ends at 630 + 40 = 670, so a
    // further line needs a taller panel.
    kutu.at = {90, 110, 900, 600};
    kutu.color = panel;
    kutu.radius = 56;
    def.layers.push_back(kutu);
    def.layers.push_back(Yazi("Yörünge", 150, 92, ink, font));
    def.layers.push_back(Yazi(Metin("KART_SKOR"), 290, 44, soft, font));
    def.layers.push_back(Yazi(std::to_string(b.skor), 340, 190, ink, font));
    def.layers.push_back(Yazi(Metin("EN_IYI", {std::to_string(b.enIyi)}), 560, 52, ink, font));
    // A daily run is named by its day, any other by its seed, so just one of `gun` and `tohum` is
    // read.
    std::string line =
        b.gunluk ? Metin("KART_GUNLUK", {b.gun}) : Metin("KART_TOHUM", {std::to_string(b.tohum)});
    if (b.gunluk && !b.resmi) line += "  ·  " + Metin("KART_RESMI_DEGIL");
    def.layers.push_back(Yazi(line, 630, 40, soft, font));
    return def;
}

// Each source may be absent; its field then keeps the default from the struct, such as score 0 or
// theme 1. The stored high score is read first because a daily run may replace it below, and stays
// if that day has no record.
SkorKartiBilgisi SimdikiSkorKarti() {
    SkorKartiBilgisi b;
    GameManager* gm = GameManager::instance();
    if (Manager::instance) b.skor = Manager::instance->oyuniciScore;
    if (gm) b.enIyi = gm->gData.highscore;
    b.gunluk = GunlukKosu::Aktif();
    if (b.gunluk) {
        const GunlukKosu::Bugun& gun = GunlukKosu::AktifGun();
        b.gun = gun.tarih.Metin();
        b.resmi = gun.resmi;
        // A daily card tells the day's best of its counted tries.
        if (gm)
            if (const GunlukKosuGunu* d = GunlukKosu::Gun(gm->gData, b.gun)) b.enIyi = d->enIyi;
    } else {
        b.tohum = App::Current().options().seed;
    }
    if (const TemaData* tema = TemaData::Current())
        b.temaNo = tema->CurrentTemaItem().TemaNoSiralamasi;
    // The selected number is checked against the item count before it indexes the list; out of
    // range leaves the name empty, which the layout takes as no character.
    if (KarakterData* k = KarakterData::Current()) {
        const int i = k->SecilenItemNo();
        if (i >= 0 && i < k->ItemCount())
            b.karakter = k->kData[static_cast<std::size_t>(i)].spriteName;
    }
    b.karanlik = DarkLightModeManager::GetIsDarkMode();
    return b;
}

// An early return gives the default result: not ok, no path and the key "KART_HATA". Success fills
// all three fields.
PaylasimSonucu SkorKartiPaylas(const SkorKartiBilgisi& b, const std::filesystem::path& folder) {
    std::string error;
    const std::string png = CardImagePng(SkorKartiTanimi(b), &error);
    if (png.empty()) {
        Log("score card: not made: ", error);
        return {};
    }
    // A daily run of 120 points becomes "yorunge-2027-01-04-120", a free run "yorunge-run-120".
    // Equal scores therefore give equal names, which the desktop branch has to tell apart.
    const std::string name =
        "yorunge-" + (b.gunluk ? b.gun : std::string("run")) + "-" + std::to_string(b.skor);
    if constexpr (kInBrowser) {
        // The page takes it from the in-memory file system: the share sheet, else a download.
        const std::filesystem::path tmp = "/tmp/" + name + ".png";
        if (!DefaultFileWriter().WriteAtomically(tmp, png)) return {};
        ShareFileInBrowser(tmp.string(), name + ".png");
        return {.ok = true, .yol = tmp, .anahtar = "KART_INDIRILDI"};
    }
    // The error code overload reports failure without throwing, and a folder that already exists
    // is no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log("score card: the folder ", folder.string(), " cannot be made: ", ec.message());
        return {};
    }
    // A new name each time: an earlier card stays as it was.
    std::filesystem::path path = folder / (name + ".png");
    // With "x.png" present the next candidates are "x-2.png", "x-3.png" and so on. If the
    // existence check itself fails it yields false, the search ends there and the write decides
    // the outcome.
    for (int i = 2; std::filesystem::exists(path, ec) && i < 1000; ++i)
        path = folder / (name + "-" + std::to_string(i) + ".png");
    if (!DefaultFileWriter().WriteAtomically(path, png)) return {};
    Log("score card: written to ", path.string());
    return {.ok = true, .yol = path, .anahtar = "KART_KAYDEDILDI"};
}

}  // namespace yorunge
