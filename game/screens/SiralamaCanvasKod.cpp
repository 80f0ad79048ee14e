/*
 * Builds and drives the leaderboard screen, where two boards show five rows apiece. The builder
 * creates the widgets and stores pointers to them in the screen, and the redraw uses most of these
 * unchecked, so building comes first. Opening the screen, or a change spotted by the per-frame
 * check, starts a new read; answers arrive in callbacks that store their rows and redraw both
 * boards. The redraw works from stored rows alone, taking a board's server rows once the server
 * has answered and its local rows otherwise.
 */
#include "game/screens/SiralamaCanvasKod.h"

#include <charconv>
#include <ctime>
#include <optional>

#include "engine/app/App.h"
#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasure.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/EkranParcalari.h"
#include "game/shop/DarkModeElements.h"
#include "game/state/GooglePlayServiceManager.h"

using namespace engine;

namespace {
// Null when no service is set or the current one is of another kind, since dynamic_cast passes
// null through; callers test the result before use.
LocalGameServices* Yerel() {
    return dynamic_cast<LocalGameServices*>(GameServices::Current());
}

OnlineGameServices* Cevrimici() {
    return dynamic_cast<OnlineGameServices*>(GameServices::Current());
}

// Turns epoch seconds into a day in the device's time zone: 0 gives 01.01.1970 where local time is
// UTC. A four-digit year needs 10 characters and the terminator, which fits the 16 bytes.
// localtime_r fills the caller's struct instead of a shared static one.
std::string Tarih(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char out[16];
    std::strftime(out, sizeof out, "%d.%m.%Y", &local);
    return out;
}
}  // namespace

// The base opens the screen first; the reread then runs on each opening, so scores made since the
// last visit appear.
void SiralamaCanvasKod::CanvasAC() {
    BosEkranKod::CanvasAC();
    Yenile();
}

void SiralamaCanvasKod::Update() {
    // A sign-in finished while the screen is open: the player's rows appear.
    // So does the board server learning who the player is.
    LocalGameServices* gs = Yerel();
    // These three values are compared with the copies Yenile stores before it does anything else,
    // so one change causes one reread and not one a frame. With no local service the stored name
    // is compared with itself and cannot count as a change.
    const bool girisli = gs && gs->IsAuthenticated();
    OnlineGameServices* online = Cevrimici();
    const bool cevrimici = online && online->online();
    const std::string& ad = gs ? gs->playerName() : adGoruldu_;
    if (girisli != girisliGoruldu_ || cevrimici != cevrimiciGoruldu_ || ad != adGoruldu_) Yenile();
    const Localization* texts = Localization::Current();
    if (texts && texts->selectedIndex() != dilGoruldu_) Goster();
}

// Records the state Update compares against, draws the rows already held, then asks for new ones.
// Drawing before asking keeps the screen filled while the answers are on their way.
void SiralamaCanvasKod::Yenile() {
    LocalGameServices* gs = Yerel();
    girisliGoruldu_ = gs && gs->IsAuthenticated();
    adGoruldu_ = gs ? gs->playerName() : std::string();
    OnlineGameServices* online = Cevrimici();
    cevrimiciGoruldu_ = online && online->online();
    Goster();
    if (!gs) return;
    // The callbacks hold a handle instead of this, because an answer can arrive after the screen
    // is destroyed; Get then yields null and the answer is dropped.
    engine::Handle<SiralamaCanvasKod> self(this);
    // The board server's rows come when it answers; until then (and when it cannot be
    // reached) the local rows show, so the screen never waits on the network.
    // A server that could not be reached at sign-in is asked again when the boards open.
    if (online) online->Connect();
    if (online)
        for (int i = 0; i < 2; ++i)
            online->ReadGlobalBoard(tablolar[i].boardId, kSatir, [self, i](GlobalBoard b) {
                SiralamaCanvasKod* s = self.Get();
                // A failed answer leaves the board as it was: server rows from an earlier success
                // stay up, and without one the local rows remain.
                if (!s || !b.ok) return;
                s->tablolar[i].global = std::move(b);
                s->Goster();
            });
    // Local rows are read even when the server is asked too, since they are what shows for a board
    // until the server's answer is good.
    for (int i = 0; i < 2; ++i)
        gs->ReadBoard(tablolar[i].boardId, kSatir, [self, i](std::vector<BoardEntry> rows) {
            if (SiralamaCanvasKod* s = self.Get()) {
                s->tablolar[i].okunan = std::move(rows);
                s->Goster();
            }
        });
}

// The choice rests on ok alone, so a server board that answered with no rows still replaces the
// local ones. The reference points into the stored board and is good until the next answer
// replaces that vector.
const std::vector<BoardEntry>& SiralamaCanvasKod::Gosterilen(int tablo) const {
    const Tablo& t = tablolar[tablo];
    return t.global.ok ? t.global.rows : t.okunan;
}

// Searches the rows on display, so the index matches what Goster draws. Returns -1 when signed out
// or when the player is not among the rows. The first match is the best one, as rows are kept best
// first.
int SiralamaCanvasKod::OyuncununEnIyisi(int tablo) const {
    LocalGameServices* gs = Yerel();
    if (!gs || !gs->IsAuthenticated()) return -1;
    const auto& rows = Gosterilen(tablo);
    if (tablolar[tablo].global.ok) {
        // Names are not unique on a shared board: the player is known by the server's id.
        OnlineGameServices* online = Cevrimici();
        // Server rows can outlive the connection; with no current id to compare, no row is marked.
        if (!online || !online->online()) return -1;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r].playerId == online->playerId()) return static_cast<int>(r);
        return -1;
    }
    // Local rows are matched by name, so they must carry the name the service reports now.
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].player == gs->playerName()) return static_cast<int>(r);
    return -1;
}

namespace {

/// Keeps a player's name on one line at no less than the label's smallest size: a name too
/// long for its row (twenty wide letters) ends in an ellipsis instead of shrinking to a hairline.
class SigdirilanAd : public Component {
  public:
    Label* label = nullptr;
    // An unchanged name returns at once, so frequent redraws cost no text measuring. A new name
    // resets the width to -1, which no laid-out row has, and so forces a fresh fit.
    void Yaz(const std::string& ad) {
        if (ad == tam_) return;
        tam_ = ad;
        genislik_ = -1;
        Update();
    }
    // Waits until the label has been laid out, as there is no width to fit before that, then works
    // again only when the width changes. A name given too early is therefore written on a later
    // frame.
    void Update() override {
        const RectTransform* rt = label ? RectOf(label->node()) : nullptr;
        if (!rt || !rt->laidOut() || rt->rect().width == genislik_) return;
        genislik_ = rt->rect().width;
        label->SetText(Sigdir(genislik_));
    }

  private:
    // Finds the longest beginning of the name that fits with an ellipsis. It measures at the
    // label's smallest font size, because the label shrinks its text down to that size by itself.
    std::string Sigdir(float genislik) const {
        RenderSystem* render = App::Current().GetSystem<RenderSystem>();
        if (!render) return tam_;
        auto sigar = [this, render, genislik](const std::string& s) {
            const int w = TextWidth(*render, label->fontPath(), label->minFontSize(), s);
            return w >= 0 && static_cast<float>(w) <= genislik;
        };
        // A negative width is treated as no measurement. Without this test every attempt below
        // would count as too wide and the name would be cut to a bare ellipsis.
        if (TextWidth(*render, label->fontPath(), label->minFontSize(), tam_) < 0) return tam_;
        if (sigar(tam_)) return tam_;
        std::string kisa = tam_;
        // Each pass removes at least one byte, so the loop ends. For a name ending in ş (bytes C5
        // 9F), 9F & C0 is 80, so 9F goes as a continuation byte and C5 goes as the lead; stopping
        // between them would leave broken UTF-8. Spaces then exposed at the end go too, so the
        // ellipsis touches the last letter.
        while (!kisa.empty()) {
            // One whole character off the end (its UTF-8 continuation bytes, then its lead).
            while (!kisa.empty() && (static_cast<unsigned char>(kisa.back()) & 0xC0) == 0x80)
                kisa.pop_back();
            if (!kisa.empty()) kisa.pop_back();
            while (!kisa.empty() && kisa.back() == ' ') kisa.pop_back();
            if (sigar(kisa + "\u2026")) return kisa + "\u2026";
        }
        return "\u2026";
    }
    // The uncut name, kept so that a row that grows wider can show more of it again.
    std::string tam_;
    // The width the text was last fitted to; -1 means not fitted yet.
    float genislik_ = -1;
};

}  // namespace

// Negative numbers come back ungrouped, so the grouping below meets digits only.
std::string SiralamaCanvasKod::Basamakli(std::int64_t n, const std::string& ayrac) {
    if (n < 0) return std::to_string(n);
    const std::string d = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < d.size(); ++i) {
        // A separator goes before a digit when the count of digits from it to the end is a
        // multiple of three. For 1234567 that is i = 1 (6 left) and i = 4 (3 left). The i > 0 test
        // keeps 123456 from starting with a separator.
        if (i > 0 && (d.size() - i) % 3 == 0) out += ayrac;
        out += d[i];
    }
    return out;
}

// Redraws everything from stored state and starts no read, so callbacks can call it freely. Rows
// are reused between redraws, so each property set for one case must also be set back for the
// other.
void SiralamaCanvasKod::Goster() {
    using namespace EkranParcalari;
    LocalGameServices* gs = Yerel();
    const bool var = gs && gs->available();
    // The sign-in row needs a service that is available and signed out; the name row needs a
    // signed-in one, so the two are not shown together.
    girisSatiri->SetActive(gs && !gs->IsAuthenticated() && var);
    adSatiri->SetActive(gs && gs->IsAuthenticated());
    if (gs && gs->IsAuthenticated()) oyuncuAdi->SetText(gs->playerName());
    for (int t = 0; t < 2; ++t) {
        Tablo& tablo = tablolar[t];
        const int enIyi = OyuncununEnIyisi(t);
        const std::vector<BoardEntry>& rows = Gosterilen(t);
        for (int r = 0; r < kSatir; ++r) {
            Satir& s = tablo.satirlar[r];
            // With 3 rows held, r = 0 to 2 are filled and the other two are hidden through their
            // parent node; rows past the fifth are not shown.
            const bool dolu = r < static_cast<int>(rows.size());
            s.sira->node().parent()->SetActive(dolu);
            if (!dolu) continue;
            const BoardEntry& e = rows[r];
            s.sira->SetText(std::to_string(r + 1));
            if (auto* ad = s.ad->node().GetComponent<SigdirilanAd>())
                ad->Yaz(e.player);
            else
                s.ad->SetText(e.player);
            s.skor->SetText(std::to_string(e.score));
            // The board server keeps no date with a row.
            s.tarih->SetText(e.time > 0 ? Tarih(e.time) : std::string());
            // The player's own best is a gold row with night-blue ink in both modes; the other
            // rows follow the mode.
            const bool own = r == enIyi;
            if (auto* row = s.sira->node().parent()->GetComponent<Image>()) {
                auto* item = row->node().GetComponent<UIDarkModeItem>();
                // The mode item is switched off on the player's row so that it does not recolour
                // the gold. When the row passes to someone else, it is switched on again and
                // refreshed at once to bring back the mode's colour.
                if (item) item->SetEnabled(!own);
                if (own)
                    row->SetColor(kWarm);
                else if (item)
                    item->RefreshDarkMode();
            }
            // The empty option goes to the labels of ordinary rows, so a row that was the player's
            // in the last redraw does not keep its navy ink.
            const std::optional<Color> vurgu = own ? std::optional<Color>(kNavy) : std::nullopt;
            for (Label* l : {s.sira, s.ad, s.skor, s.tarih}) DarkMode::Vurgula(*l, vurgu);
        }
        // A rank of zero or less counts as having none, even when the server has answered.
        const bool siraVar = tablo.global.ok && tablo.global.rank > 0;
        tablo.siraYazi->node().SetActive(siraVar);
        tablo.baslik->SetHorizontalAlign(siraVar ? HorizontalAlign::Left : HorizontalAlign::Center);
        if (siraVar)
            if (auto* binder = tablo.siraYazi->node().GetComponent<LocalizedTextBinder>()) {
                const Localization* texts = Localization::Current();
                if (texts) dilGoruldu_ = texts->selectedIndex();
                // Falls back to a comma when there is no localization or its table lacks the
                // entry.
                const std::string ayrac = texts && texts->HasText("StringLangTable", "SAYI_AYRAC")
                                              ? texts->Text("StringLangTable", "SAYI_AYRAC")
                                              : std::string(",");
                binder->SetEntry(
                    "StringLangTable", "TABLO_SIRA",
                    {Basamakli(tablo.global.rank, ayrac), Basamakli(tablo.global.of, ayrac)});
            }
        // This also shows before the first answer, while both row lists are still empty. The key
        // tells an empty board from a service that is not available.
        tablo.bos->node().SetActive(rows.empty());
        if (auto* binder = tablo.bos->node().GetComponent<LocalizedTextBinder>())
            binder->SetEntry("StringLangTable", var ? "TABLO_BOS" : "TABLO_YOK");
    }
}

// Creates the widgets, wires the buttons and returns the screen hidden. Text and row visibility
// are left for Goster, which first runs when the screen opens.
SiralamaCanvasKod& BuildSiralamaCanvas(Scene& scene) {
    using namespace EkranParcalari;
    EkranKabugu kabuk = ScreenCanvas(scene, "LeaderboardCanvas", 30);
    RectDef panelDef{.anchorMin = {0, 0.5f},
                     .anchorMax = {1, 0.5f},
                     .pivot = {0.5f, 0.5f},
                     .anchoredPosition = {0, 20},
                     .sizeDelta = {-120, 1560}};
    Node& panel = Sliced(*kabuk.icerik, "panel", panelDef, kPanel, "panel").node();
    GoldIcon(panel, "icon_leaderboard", AnchoredAt({0.5f, 1}, {110, 110}, {0, -40}));
    Localized(panel, "baslik", AnchoredAt({0.5f, 1}, {700, 110}, {0, -160}), "LIDERLIK", 76, kInk);
    auto& ekran = kabuk.canvas->AddComponent<SiralamaCanvasKod>();
    ekran.silAdimi = &AdressableKontrol::LeaderboardCanvasREF_Sil;
    ekran.kapatButton = &RoundButton(panel, "Kapat", AnchoredAt({1, 1}, {124, 124}, {-34, -34}),
                                     "icon_close", kRose);
    // The capture refers to the component itself, not to the local name, so it remains valid after
    // this function returns.
    ekran.kapatButton->onClick.AddListener([&ekran] { ekran.CanvasAC_KAPAT(false); });

    // Titles and board ids run in parallel and share their index with tablolar, so a reordering
    // must be made in both arrays.
    const char* basliklar[2] = {"TABLO_EN_IYI", "TABLO_TOPLAM"};
    const std::string ids[2] = {GooglePlayServiceManager::_highScoreTableID(),
                                GooglePlayServiceManager::_totalScoreTableID()};
    constexpr float kSatirYuksek = 84;
    for (int t = 0; t < 2; ++t) {
        SiralamaCanvasKod::Tablo& tablo = ekran.tablolar[t];
        tablo.boardId = ids[t];
        // The boards start at -300 and -860. Rows begin 80 below the title and step by 84 + 8 =
        // 92, so the fifth ends 80 + 4 * 92 + 84 = 532 below it, leaving 28 before the next title.
        // A sixth row would run into the second board.
        const float top = -300 - t * 560.0f;
        tablo.baslik = &Localized(panel, basliklar[t], AnchoredAt({0.5f, 1}, {800, 70}, {0, top}),
                                  basliklar[t], 50, kSky);
        DarkMode::Cift(*tablo.baslik, DarkMode::kSkyInk, kSky);
        for (int r = 0; r < SiralamaCanvasKod::kSatir; ++r) {
            RectDef rowDef{.anchorMin = {0, 1},
                           .anchorMax = {1, 1},
                           .pivot = {0.5f, 1},
                           .anchoredPosition = {0, top - 80 - r * (kSatirYuksek + 8)},
                           .sizeDelta = {-80, kSatirYuksek}};
            Node& row = Sliced(panel, "satir", rowDef, kRow, "button_pill").node();
            SiralamaCanvasKod::Satir& s = tablo.satirlar[r];
            s.sira = &CreateLabel(row, "sira",
                                  {.anchorMin = {0, 0},
                                   .anchorMax = {0, 1},
                                   .pivot = {0, 0.5f},
                                   .anchoredPosition = {24, 0},
                                   .sizeDelta = {70, 0}},
                                  "", 42, kInk);
            // The name starts 100 in, past the position number that ends at 24 + 70 = 94. Its
            // width is cut by the same 100, so it ends at 52% of the row, where the score column
            // begins.
            s.ad = &CreateLabel(row, "ad",
                                {.anchorMin = {0, 0},
                                 .anchorMax = {0.52f, 1},
                                 .pivot = {0, 0.5f},
                                 .anchoredPosition = {100, 0},
                                 .sizeDelta = {-100, 0}},
                                "", 40, kInk);
            s.ad->SetHorizontalAlign(HorizontalAlign::Left);
            for (Label* l : {s.sira, s.ad}) DarkMode::Palet(*l);
            s.ad->SetOverflow(TextOverflow::ShrinkToFit);
            // SigdirilanAd measures with this size too, so raising it makes names shorten sooner.
            s.ad->SetMinFontSize(32);
            // Goster looks this component up on the label's node and sends names through it; the
            // label must be set here, as Update does nothing without it.
            s.ad->node().AddComponent<SigdirilanAd>().label = s.ad;
            s.skor = &CreateLabel(row, "skor",
                                  {.anchorMin = {0.52f, 0},
                                   .anchorMax = {0.76f, 1},
                                   .pivot = {0.5f, 0.5f},
                                   .sizeDelta = {0, 0}},
                                  "", 42, kInk);
            s.skor->SetOverflow(TextOverflow::ShrinkToFit);
            DarkMode::Palet(*s.skor);
            s.tarih = &CreateLabel(row, "tarih",
                                   {.anchorMin = {0.76f, 0},
                                    .anchorMax = {1, 1},
                                    .pivot = {0.5f, 0.5f},
                                    .sizeDelta = {-20, 0}},
                                   "", 32, kDim);
            s.tarih->SetOverflow(TextOverflow::ShrinkToFit);
            DarkMode::Palet(*s.tarih);
            row.SetActive(false);
        }
        tablo.siraYazi = &Localized(panel, "sira", AnchoredAt({1, 1}, {330, 70}, {-50, top}),
                                    "TABLO_SIRA", 38, kWarm);
        DarkMode::Cift(*tablo.siraYazi, DarkMode::kAmber, kWarm);
        tablo.siraYazi->SetHorizontalAlign(HorizontalAlign::Right);
        tablo.siraYazi->SetOverflow(TextOverflow::ShrinkToFit);
        tablo.siraYazi->node().SetActive(false);
        // Lies over the area of the first rows, which works because it is shown only when the
        // board has none.
        tablo.bos = &Localized(panel, "bos", AnchoredAt({0.5f, 1}, {800, 70}, {0, top - 120}),
                               "TABLO_BOS", 40, kDim);
    }
    Node& giris = CreateUiNode(panel, "girisSatiri", AnchoredAt({0.5f, 0}, {900, 220}, {0, 60}));
    Localized(giris, "yazi", AnchoredAt({0.5f, 1}, {900, 60}), "GIRIS_YOK", 38, kDim);
    ekran.girisButon =
        &PillButton(giris, "GirisYap", AnchoredAt({0.5f, 0}, {380, 130}), kWarm, "GIRIS_YAP");
    // No completion callback is passed: Update sees the changed sign-in state and rereads the
    // boards. The service is looked up at each tap, so one replaced after building is still the
    // one used.
    ekran.girisButon->onClick.AddListener([] {
        if (GameServices* gs = GameServices::Current()) gs->ManuallyAuthenticate(nullptr);
    });
    ekran.girisSatiri = &giris;
    // Signed in (a first start is, under a made name): the name, and the way to change it.
    Node& adSatiri = CreateUiNode(panel, "adSatiri", AnchoredAt({0.5f, 0}, {820, 130}, {0, 70}));
    ekran.oyuncuAdi = &CreateLabel(
        adSatiri, "ad",
        {.anchorMin = {0, 0}, .anchorMax = {0.55f, 1}, .pivot = {0, 0.5f}, .sizeDelta = {0, 0}}, "",
        46, kInk);
    ekran.oyuncuAdi->SetHorizontalAlign(HorizontalAlign::Left);
    ekran.oyuncuAdi->SetOverflow(TextOverflow::ShrinkToFit);
    ekran.oyuncuAdi->SetMinFontSize(26);
    DarkMode::Palet(*ekran.oyuncuAdi);
    ekran.adDegistirButon = &PillButton(adSatiri, "AdDegistir", AnchoredAt({1, 0.5f}, {400, 120}),
                                        kSky, "ADI_DEGISTIR");
    // The same call as signing in; a new name reaches the screen through the name comparison in
    // Update.
    ekran.adDegistirButon->onClick.AddListener([] {
        if (GameServices* gs = GameServices::Current()) gs->ManuallyAuthenticate(nullptr);
    });
    ekran.adSatiri = &adSatiri;
    adSatiri.SetActive(false);
    HideScreen(*kabuk.canvas);
    return ekran;
}
