/*
 * Recolours images and labels, or runs an event, each time an element is told the colour mode.
 * Enabling an element registers it with DarkLightModeManager, whose OnNotify call leads to
 * GETDarkLightModeColor; the image and text kinds then take their colour from RenkSimdi. The
 * DarkMode helpers add these components from code and fill in target and role afterwards, so those
 * that set a colour apply it once more themselves. Palet picks the role by matching the target's
 * present colour against a fixed table.
 */
#include "game/shop/DarkModeElements.h"

#include "engine/scene/Node.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/shop/TemaSwitcher.h"

void DarkModeElement::OnEnable() {
    // Registering tells the element the mode at once, perhaps before its target is set, which is
    // why the image and text kinds check for null.
    if (DarkLightModeManager* m = DarkLightModeManager::instance()) m->AddDarkLighModeList(*this);
}

void DarkModeElement::OnDisable() {
    if (DarkLightModeManager* m = DarkLightModeManager::instance())
        m->RemoveDarkLightModeList(*this);
}

engine::Color DarkModeElement::RenkSimdi() const {
    DarkLightModeManager* m = DarkLightModeManager::instance();
    if (!m) return engine::Color::White();
    // An own pair wins over the role, so darkLightModeType and tonKarisimi have no effect once it
    // is set.
    if (ozelCift) return DarkLightModeManager::GetIsDarkMode() ? ozelCift->second : ozelCift->first;
    const engine::Color own = m->GETDarkLightModeWithType(darkLightModeType);
    if (tonKarisimi == 0) return own;
    DarkLightModeType other;
    if (darkLightModeType == DarkLightModeType::UI)
        other = DarkLightModeType::ReserveUI;
    else if (darkLightModeType == DarkLightModeType::ReserveUI)
        other = DarkLightModeType::UI;
    else
        return own;
    const engine::Color toward = m->GETDarkLightModeWithType(other);
    // A straight blend per channel. With the manager's default colours, a UI element of shade 0.09
    // in dark mode takes red from 38 toward 233: 38 + 195 * 0.09, about 56. In light mode it runs
    // the other way, from 233 to about 215.
    return own + (toward - own) * tonKarisimi;
}

// The flag passed in is not used: RenkSimdi reads the mode from Settings, which
// SwitchDarkLightMode has changed before it notifies.
void UIDarkModeItem::GETDarkLightModeColor(bool&) {
    if (!image) return;
    const engine::Color c = RenkSimdi();
    image->SetColor(alfaKoru ? c.WithAlpha(image->color().a) : c);
}

void UIDarkModeText::GETDarkLightModeColor(bool&) {
    if (textLabel) textLabel->SetColor(RenkSimdi().WithAlpha(textLabel->color().a));
}

void DarkModeElement::RefreshDarkMode() {
    // A named variable, because GETDarkLightModeColor takes its flag by non-const reference.
    bool dark = DarkLightModeManager::GetIsDarkMode();
    GETDarkLightModeColor(dark);
}

void UIDarkModeSprite::GETDarkLightModeColor(bool&) {
    if (!getSetSpriteEvent.Empty()) getSetSpriteEvent.Invoke();
}

void DarkModeEvent::GETDarkLightModeColor(bool&) {
    if (!changeDarkModeRunEvent.Empty()) changeDarkModeRunEvent.Invoke();
}

namespace DarkMode {

UIDarkModeItem& Bagla(engine::Image& image, DarkLightModeType type, float tonKarisimi) {
    auto& item = image.node().AddComponent<UIDarkModeItem>();
    item.image = &image;
    item.darkLightModeType = type;
    item.tonKarisimi = tonKarisimi;
    // Made outside a scene build, it was enabled before it had a target: apply now.
    if (item.enabled() && DarkLightModeManager::instance()) item.RefreshDarkMode();
    return item;
}

UIDarkModeText& Bagla(engine::Label& label, DarkLightModeType type, float tonKarisimi) {
    auto& text = label.node().AddComponent<UIDarkModeText>();
    text.textLabel = &label;
    text.darkLightModeType = type;
    text.tonKarisimi = tonKarisimi;
    if (text.enabled() && DarkLightModeManager::instance()) text.RefreshDarkMode();
    return text;
}

DarkModeEvent& Olay(engine::Node& node, std::function<void()> action) {
    auto& e = node.AddComponent<DarkModeEvent>();
    // Nothing here runs the action: it first runs at the next mode the element is told after this
    // line.
    e.changeDarkModeRunEvent.AddListener(std::move(action));
    return e;
}

UIDarkModeItem& Cift(engine::Image& image, engine::Color light, engine::Color dark) {
    auto& item = image.node().AddComponent<UIDarkModeItem>();
    item.image = &image;
    item.ozelCift = std::pair(light, dark);
    // Set before the refresh below, so the image's own alpha survives the first colouring too. The
    // label version needs no such flag, as a text keeps its alpha at every recolouring.
    item.alfaKoru = true;
    if (item.enabled() && DarkLightModeManager::instance()) item.RefreshDarkMode();
    return item;
}

UIDarkModeText& Cift(engine::Label& label, engine::Color light, engine::Color dark) {
    auto& text = label.node().AddComponent<UIDarkModeText>();
    text.textLabel = &label;
    text.ozelCift = std::pair(light, dark);
    if (text.enabled() && DarkLightModeManager::instance()) text.RefreshDarkMode();
    return text;
}

std::optional<PaletRolu> PaletRoluBul(engine::Color c) {
    using ArayuzRenk::kDim, ArayuzRenk::kIndigo, ArayuzRenk::kInk, ArayuzRenk::kMuted,
        ArayuzRenk::kPanel, ArayuzRenk::kRow, ArayuzRenk::kTrack;
    struct Satir {
        engine::Color renk;
        PaletRolu rol;
    };
    // The second number is the shade RenkSimdi blends with: kRow is a surface drawn 9% toward the
    // ink colour, kMuted an ink drawn 36% toward the surface.
    static constexpr Satir kTablo[] = {
        {kPanel, {DarkLightModeType::UI, 0}},
        {kRow, {DarkLightModeType::UI, 0.09f}},
        {kTrack, {DarkLightModeType::UI, 0.14f}},
        {kIndigo, {DarkLightModeType::UI, 0.2f}},
        {kInk, {DarkLightModeType::ReserveUI, 0}},
        {kDim, {DarkLightModeType::ReserveUI, 0.18f}},
        {kMuted, {DarkLightModeType::ReserveUI, 0.36f}},
    };
    // Both alphas are set to 1 for the comparison, so a half-transparent kPanel still matches.
    // Red, green and blue must be equal; a nearby shade finds no role.
    for (const Satir& s : kTablo)
        if (s.renk.WithAlpha(1) == c.WithAlpha(1)) return s.rol;
    return std::nullopt;
}

bool Palet(engine::Image& image) {
    const std::optional<PaletRolu> rol = PaletRoluBul(image.color());
    if (!rol) return false;
    // Bagla colours the image at once when the manager is there already: the see-through
    // image's alpha must survive that first colouring too, not only the later ones.
    const float alfa = image.color().a;
    UIDarkModeItem& item = Bagla(image, rol->tur, rol->ton);
    item.alfaKoru = alfa < 1;
    if (item.alfaKoru) image.SetColor(image.color().WithAlpha(alfa));
    return true;
}

bool Palet(engine::Label& label) {
    const std::optional<PaletRolu> rol = PaletRoluBul(label.color());
    if (!rol) return false;
    // The alpha needs no saving here, unlike for an image: UIDarkModeText writes back the label's
    // own.
    Bagla(label, rol->tur, rol->ton);
    return true;
}

// Works out the same blend as RenkSimdi but binds nothing, so a caller has to ask again after the
// mode flips.
engine::Color PaletRengi(engine::Color c) {
    const std::optional<PaletRolu> rol = PaletRoluBul(c);
    DarkLightModeManager* m = DarkLightModeManager::instance();
    if (!rol || !m) return c;
    const engine::Color own = m->GETDarkLightModeWithType(rol->tur);
    // Two cases are enough, because the palette table holds only UI and ReserveUI roles.
    const engine::Color toward = m->GETDarkLightModeWithType(
        rol->tur == DarkLightModeType::UI ? DarkLightModeType::ReserveUI : DarkLightModeType::UI);
    return (own + (toward - own) * rol->ton).WithAlpha(c.a);
}

void Vurgula(engine::Label& label, std::optional<engine::Color> vurgu) {
    UIDarkModeText* text = label.node().GetComponent<UIDarkModeText>();
    // Disabling comes before the highlight is painted and takes the text off the manager's list,
    // so a mode flip cannot paint over it. Clearing the highlight enables the text again and
    // refreshes it, which also covers a mode that changed meanwhile.
    if (text) text->SetEnabled(!vurgu);
    if (vurgu)
        label.SetColor(*vurgu);
    else if (text)
        text->RefreshDarkMode();
}

UIDarkModeText& TemaYazisi(engine::Label& label) {
    UIDarkModeText& text = Bagla(label, DarkLightModeType::TemaTextColor);
    // The manager notifies on mode flips, not theme changes, so the label needs this second
    // trigger. The listener holds a reference to the text component, which therefore has to stay
    // on the node as long as the switcher does.
    label.node().AddComponent<TemaSwitcher>().temaSwitchEvent.AddListener(
        [&text] { text.RefreshDarkMode(); });
    return text;
}

}  // namespace DarkMode
