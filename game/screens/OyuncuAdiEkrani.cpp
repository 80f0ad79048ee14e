/*
 * Asks for a player name and hands it, or nullopt for a refusal, to the caller's callback. Sor
 * opens the field and turns text input on; Update then edits ad_ from the frame's typed text and
 * Yaz redraws it. The buttons, the back key, destruction and a new Sor all answer through Cevapla,
 * which empties cevap_, so a question gets one answer, from whichever comes first.
 */
#include "game/screens/OyuncuAdiEkrani.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "game/screens/EkranParcalari.h"
#include "game/shop/DarkModeElements.h"

using namespace engine;

namespace {
// Counts UTF-8 characters, not bytes: a byte of the form 10xxxxxx continues a character and is
// skipped. "éa" is C3 A9 61, three bytes, and gives 2.
std::size_t HarfSayisi(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void OyuncuAdiEkrani::Sor(std::string oneri, Cevap cevap) {
    // Declines a question still open before its callback is overwritten. This also turns text
    // input off, so the request to turn it on has to come after.
    Cevapla(std::nullopt);
    cevap_ = std::move(cevap);
    ad_ = std::move(oneri);
    Yaz();
    CanvasAC_KAPAT(true);
    if (Input* input = Input::Current()) input->SetTextInputWanted(true);
}

void OyuncuAdiEkrani::Update() {
    if (!cevap_) return;
    Input* input = Input::Current();
    if (!input) return;
    bool degisti = false;
    for (int i = 0; i < input->textBackspaces() && !ad_.empty(); ++i) {
        // Back over one whole character, never into the middle of one.
        std::size_t end = ad_.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(ad_[end]) & 0xC0) == 0x80) --end;
        // For "aé" (61 C3 A9) end moves from 2 back to 1, and the erase leaves "a".
        ad_.erase(end);
        degisti = true;
    }
    const std::string& typed = input->typedText();
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t len = 1;
        while (i + len < typed.size() &&
               (static_cast<unsigned char>(typed[i + len]) & 0xC0) == 0x80)
            ++len;
        // A character over the limit, or a control character, is skipped whole: i still moves on
        // by len, so the rest of the text is looked at.
        if (HarfSayisi(ad_) < enFazlaHarf && static_cast<unsigned char>(typed[i]) >= 0x20) {
            ad_.append(typed, i, len);
            degisti = true;
        }
        i += len;
    }
    if (degisti) Yaz();
    if (input->textSubmitted()) Onayla();
}

void OyuncuAdiEkrani::Yaz() {
    // The caret shows where typing goes.
    gosterilen_ = ad_;
    gosterilen_ += "|";
    adYazisi->SetText(gosterilen_);
}

void OyuncuAdiEkrani::Onayla() {
    if (!cevap_) return;
    // Answered before the close, since CanvasKAPAT would otherwise get there first and report a
    // refusal.
    Cevapla(ad_);
    CanvasAC_KAPAT(false);
}

void OyuncuAdiEkrani::Vazgec() {
    Cevapla(std::nullopt);
    CanvasAC_KAPAT(false);
}

void OyuncuAdiEkrani::CanvasKAPAT() {
    // Closed by the back key: the player declined.
    Cevapla(std::nullopt);
    CanvasBackStackBaseWithFadeEffect::CanvasKAPAT();
}

void OyuncuAdiEkrani::OnDestroy() {
    Cevapla(std::nullopt);
    CanvasBackStackBaseWithFadeEffect::OnDestroy();
}

void OyuncuAdiEkrani::Cevapla(std::optional<std::string> ad) {
    if (!cevap_) return;
    // Cleared before the call, so closing the screen from inside the callback can't answer a
    // second time.
    Cevap cevap = std::move(cevap_);
    cevap_ = nullptr;
    if (Input* input = Input::Current()) input->SetTextInputWanted(false);
    cevap(std::move(ad));
}

OyuncuAdiEkrani& BuildOyuncuAdiEkrani(Scene& scene, int sortOrder) {
    using namespace EkranParcalari;
    EkranKabugu kabuk = ScreenCanvas(scene, "OyuncuAdiCanvas", sortOrder);
    RectDef panelDef{.anchorMin = {0, 0.5f},
                     .anchorMax = {1, 0.5f},
                     .pivot = {0.5f, 0.5f},
                     .anchoredPosition = {0, 120},
                     .sizeDelta = {-120, 760}};
    Node& panel = Sliced(*kabuk.icerik, "panel", panelDef, kPanel, "panel").node();
    GoldIcon(panel, "icon_leaderboard", AnchoredAt({0.5f, 1}, {110, 110}, {0, -40}));
    Localized(panel, "baslik", AnchoredAt({0.5f, 1}, {800, 100}, {0, -160}), "OYUNCU_ADI_BASLIK",
              64, kInk);
    Image& alan =
        Sliced(panel, "alan", AnchoredAt({0.5f, 0.5f}, {760, 130}, {0, 40}), kRow, "button_pill");
    auto& ekran = kabuk.canvas->AddComponent<OyuncuAdiEkrani>();
    ekran.adYazisi = &CreateLabel(alan.node(), "ad", Stretched({40, 8, 40, 8}), "", 60, kInk);
    DarkMode::Palet(*ekran.adYazisi);
    ekran.adYazisi->SetOverflow(TextOverflow::ShrinkToFit);
    Localized(panel, "ipucu", AnchoredAt({0.5f, 0.5f}, {760, 60}, {0, -60}), "OYUNCU_ADI_IPUCU", 38,
              kDim);
    ekran.vazgecButon = &PillButton(
        panel, "SimdiDegil", AnchoredAt({0.5f, 0}, {340, 140}, {-190, 70}), kSky, "SIMDI_DEGIL");
    ekran.girisButon = &PillButton(panel, "GirisYap", AnchoredAt({0.5f, 0}, {340, 140}, {190, 70}),
                                   kWarm, "GIRIS_YAP");
    ekran.vazgecButon->onClick.AddListener([&ekran] { ekran.Vazgec(); });
    ekran.girisButon->onClick.AddListener([&ekran] { ekran.Onayla(); });
    HideScreen(*kabuk.canvas);
    return ekran;
}
