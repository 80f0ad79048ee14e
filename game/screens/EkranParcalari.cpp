/*
 * Builds screen pieces as nodes under a parent the caller gives and returns references, so the
 * caller can refine them. The pill and round buttons are put together from the smaller image, icon
 * and label helpers. ScreenCanvas lays down the backdrop and content group that a fading screen
 * looks up; the caller fills the content and then calls HideScreen, so the screen starts closed.
 */
#include "game/screens/EkranParcalari.h"

#include <string>
#include <string_view>

#include "engine/app/App.h"
#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasHitTester.h"
#include "game/screens/UiAtlas.h"
#include "game/shop/DarkModeElements.h"

using namespace engine;

namespace EkranParcalari {

Image& Sliced(Node& parent, const char* name, const RectDef& def, Color color, const char* sprite) {
    Image& img = CreateImage(parent, name, def, color, UiAtlas::Get(sprite));
    // With no sprite there is nothing to slice, so the image keeps its default type.
    if (img.sprite()) img.SetType(ImageType::Sliced);
    DarkMode::Palet(img);
    return img;
}

// `sprite` also names the node and must not be null, since the prefix test below reads it as a
// string.
Image& Icon(Node& parent, const char* sprite, const RectDef& def, Color color) {
    Image& img = CreateImage(parent, sprite, def, color, UiAtlas::Get(sprite));
    img.SetPreserveAspect(true);
    img.SetRaycastTarget(false);
    // An arrow back points the way a reader of the language came from.
    if (std::string_view(sprite).starts_with("icon_back")) img.SetMirrorsWithReading(true);
    DarkMode::Palet(img);
    return img;
}

Image& GoldIcon(Node& parent, const char* sprite, const RectDef& def) {
    Image& img = Icon(parent, sprite, def, kWarm);
    DarkMode::Cift(img, DarkMode::kAmber, kWarm);
    return img;
}

Label& Localized(Node& parent, const char* name, const RectDef& def, const char* key, int size,
                 Color color) {
    Label& label = CreateLabel(parent, name, def, "", size, color);
    label.SetOverflow(TextOverflow::ShrinkToFit);
    // Integer half of the size: 64 may shrink to 32.
    label.SetMinFontSize(size / 2);
    auto& binder = label.node().AddComponent<LocalizedTextBinder>();
    binder.setText = [&label](const std::string& s) { label.SetText(s); };
    binder.SetEntry("StringLangTable", key);
    DarkMode::Palet(label);
    return label;
}

ButonKod& RoundButton(Node& parent, const char* name, const RectDef& def, const char* icon,
                      Color iconColor, Color face) {
    Image& img = CreateImage(parent, name, def, face, UiAtlas::Get("button_round"));
    // The shorter side sizes the icon, so it stays square on an oblong button: 200 by 240 gives
    // 108 by 108, offset by 6.
    const float side = def.sizeDelta.x < def.sizeDelta.y ? def.sizeDelta.x : def.sizeDelta.y;
    Icon(img.node(), icon,
         AnchoredAt({0.5f, 0.5f}, {side * 0.54f, side * 0.54f}, {0, side * 0.03f}), iconColor);
    return img.node().AddComponent<ButonKod>();
}

ButonKod& PillButton(Node& parent, const char* name, const RectDef& def, Color face,
                     const char* key, const char* icon, Color ink) {
    Image& pill = Sliced(parent, name, def, face, "button_pill");
    Node& p = pill.node();
    if (icon) Icon(p, icon, AnchoredAt({0, 0.5f}, {72, 72}, {44, 4}), ink);
    Label& label = Localized(p, "yazi", Stretched({icon ? 130.0f : 40.0f, 8, 40, 0}), key, 50, ink);
    // Replaces the floor of 25 that Localized derives from size 50.
    label.SetMinFontSize(26);
    return p.AddComponent<ButonKod>();
}

namespace {

/// On a screen wider than the game's column the canvas covers the column alone: this lays the
/// backdrop's dimming, as far as it has faded in, over the sides as well.
class YanKarartma : public Component {
  public:
    Image* backdrop = nullptr;
    void Update() override {
        const Canvas* canvas = node().GetComponent<Canvas>();
        // A closed screen must not shade the sides; a node without a canvas counts as shown.
        if (!backdrop || !backdrop->enabled() || (canvas && !canvas->enabled())) return;
        if (auto* render = App::Current().GetSystem<RenderSystem>())
            render->ShadeSides(backdrop->color());
    }
};

}  // namespace

EkranKabugu ScreenCanvas(Scene& scene, const char* name, int sortOrder) {
    Node& canvas = CreateCanvas(scene, name, {.sortOrder = sortOrder});
    // The backdrop dims what lies under the screen and takes every touch that misses the
    // panel; it is the image the opening fades in first.
    Image& backdrop = canvas.AddComponent<Image>();
    // The fading base stores this colour's alpha as the level its opening fades up to, so it must
    // be set before the screen component is added.
    backdrop.SetColor(kBackdrop);
    canvas.AddComponent<YanKarartma>().backdrop = &backdrop;
    Node& content = CreateUiNode(canvas, "icerik", Stretched());
    RectOf(content)->SetFitsSafeArea(true);
    content.AddComponent<CanvasGroup>();
    return {.canvas = &canvas, .icerik = &content};
}

// Switches the canvas off directly, past the back-button stack. Use it only on a screen that has
// not been opened: an open one would stay in the stack while closed and trip the end-of-frame
// check.
void HideScreen(Node& canvas) {
    if (auto* c = canvas.GetComponent<Canvas>()) c->SetEnabled(false);
    if (auto* h = canvas.GetComponent<CanvasHitTester>()) h->SetEnabled(false);
}

}  // namespace EkranParcalari
