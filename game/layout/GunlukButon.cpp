/*
 * Builds the menu's daily-run button and keeps its texts current. BuildGunlukButon creates the
 * pill, its icon and two localized lines, then hands the lines' binders to GunlukButonYazisi. That
 * component polls GunlukKosu and the saved game data, and rewrites the lines only when something
 * shown has changed. A click goes straight to GunlukKosu::Baslat.
 */
#include "game/layout/GunlukButon.h"

#include <string>

#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "game/rewards/GunlukKosu.h"
#include "game/screens/EkranParcalari.h"
#include "game/shop/DarkModeElements.h"
#include "game/state/GameData.h"
#include "game/state/GameManager.h"

using namespace engine;
using namespace EkranParcalari;

namespace yorunge {
namespace {

/// Keeps the button's two lines true: the day turns at midnight and the clock's answer may
/// come after the menu was built (the day becomes official). Looked at twice a second.
class GunlukButonYazisi : public Component {
  public:
    // Both binders must be set before Start runs, because Yenile uses them without a null check.
    LocalizedTextBinder* baslik = nullptr;
    LocalizedTextBinder* durum = nullptr;

  protected:
    void Start() override { Yenile(); }
    void Update() override {
        if (++kare_ < 30) return;
        kare_ = 0;
        Yenile();
    }

  private:
    void Yenile() {
        const GunlukKosu::Bugun bugun = GunlukKosu::BugunNe();
        const std::string gun = bugun.tarih.Metin();
        // These values stand when there is no GameManager; a day without a record likewise keeps a
        // best of 0.
        int enIyi = 0, kalan = GunlukKosu::kSayilanDeneme;
        if (GameManager* gm = GameManager::instance()) {
            if (const GunlukKosuGunu* d = GunlukKosu::Gun(gm->gData, gun)) enIyi = d->enIyi;
            kalan = GunlukKosu::KalanDeneme(gm->gData, gun);
        }
        // Skips the text update when nothing differs. enIyi_ starts at -1, so even a best of 0
        // counts as a change and the first call fills both lines.
        if (gun == gun_ && bugun.resmi == resmi_ && enIyi == enIyi_ && kalan == kalan_) return;
        gun_ = gun;
        resmi_ = bugun.resmi;
        enIyi_ = enIyi;
        kalan_ = kalan;
        baslik->SetEntry("StringLangTable", resmi_ ? "GUNLUK_BASLIK" : "GUNLUK_RESMI_DEGIL",
                         {gun_});
        // With a best of 12 and 3 attempts left, the entry receives "12" and "3"; with none left,
        // the other entry receives only "12".
        if (kalan_ > 0)
            durum->SetEntry("StringLangTable", "GUNLUK_KALAN",
                            {std::to_string(enIyi_), std::to_string(kalan_)});
        else
            durum->SetEntry("StringLangTable", "GUNLUK_BITTI", {std::to_string(enIyi_)});
    }

    int kare_ = 0;
    std::string gun_;
    bool resmi_ = false;
    int enIyi_ = -1, kalan_ = -1;
};

LocalizedTextBinder& Satir(Node& parent, const char* name, const RectDef& def, int size,
                           Color color) {
    Label& label = CreateLabel(parent, name, def, "", size, color);
    label.SetOverflow(TextOverflow::ShrinkToFit);
    label.SetMinFontSize(24);
    auto& binder = label.node().AddComponent<LocalizedTextBinder>();
    // Capturing the label by reference relies on the binder sitting on the label's own node, so
    // the two share a lifetime.
    binder.setText = [&label](const std::string& s) { label.SetText(s); };
    return binder;
}

}  // namespace

void BuildGunlukButon(Node& menu) {
    // Under the hint, above the bottom row: a wide pill the thumb finds as easily as Play.
    Image& pill =
        Sliced(menu, "GunlukButton", AnchoredAt({0.5f, 0.2f}, {820, 150}), kWarm, "button_pill");
    Node& p = pill.node();
    Icon(p, "icon_daily", AnchoredAt({0, 0.5f}, {92, 92}, {52, 2}), kNavy);
    auto& yazi = p.AddComponent<GunlukButonYazisi>();
    yazi.baslik = &Satir(p, "baslik", Stretched({170, 74, 40, 10}), 46, kNavy);
    yazi.durum = &Satir(p, "durum", Stretched({170, 12, 40, 76}), 38, kNavy.WithAlpha(0.8f));
    ButonKod& buton = p.AddComponent<ButonKod>();
    buton.onClick.AddListener([] { GunlukKosu::Baslat(); });
}

}  // namespace yorunge
