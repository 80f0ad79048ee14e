/*
 * Builds a page of interface controls on one canvas, and registers a scene that shows it. Small
 * helpers make the panels, captions, pill buttons and switches, taking their sprites from an
 * optional atlas and falling back to plain colours without one. BuildGalleryUiPage places them by
 * fixed offsets from the edges of a safe-area node, while the grid and the list are arranged by
 * layout components. The atlas is borrowed by the page, so whoever calls it must keep the atlas
 * alive; the registered scene does so with a holder component.
 */
#include "tools/game/GalleryUi.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "game/core/ArayuzRenkleri.h"

namespace yorunge {

namespace {

using namespace engine;

using ArayuzRenk::kGreen;
using ArayuzRenk::kInk;
using ArayuzRenk::kPanel;
using ArayuzRenk::kWarm;
constexpr Color kDim = ArayuzRenk::kMuted;
constexpr Color kAccent = ArayuzRenk::kSky;

// The press look of the game's buttons: 0.9 scale and a hit area 10 units larger a side while
// held; back to normal when the finger leaves or lifts.
class PressEffect : public PointerHandler {
  public:
    void OnPointerDown(const PointerEvent&) override { Look(true); }
    void OnPointerEnter(const PointerEvent& e) override {
        // A finger that slid off this button and comes back gets the pressed look again; one that
        // was pressed down elsewhere and slides in does not.
        if (e.pressTarget == this) Look(true);
    }
    void OnPointerExit(const PointerEvent&) override { Look(false); }
    void OnPointerUp(const PointerEvent&) override { Look(false); }
    // The click is passed on separately from the press look, which has already been reset or not
    // by the up and exit events.
    void OnPointerClick(const PointerEvent&) override { onClick.Invoke(); }
    Event<> onClick;

  private:
    void Look(bool pressed) {
        // Sets fixed scales and does not multiply, so a down followed by an enter stays at 0.9 and
        // does not reach 0.81. Release puts the scale at 1, so a node with this component should
        // not rely on a scale of its own.
        node().SetLocalScale(pressed ? Vec3{0.9f, 0.9f, 1} : Vec3{1, 1, 1});
        if (auto* img = node().GetComponent<Image>())
            img->SetHitMargin(pressed ? Sides::All(-10) : Sides{});
    }
};

// Keeps the interface atlas alive as long as the scene.
class UiAtlasHolder : public Component {
  public:
    std::unique_ptr<Atlas> atlas;
};

// Takes a null atlas and returns an empty sprite, which lets the helpers below work without any
// atlas.
Sprite Find(const Atlas* atlas, const char* name) {
    return atlas ? atlas->Find(name) : Sprite{};
}

Image& Panel(Node& parent, const char* name, const RectDef& def, const Atlas* atlas, Color color) {
    Image& img = CreateImage(parent, name, def, color, Find(atlas, "panel"));
    // Slicing is only asked for when there is a sprite to slice; a plain coloured image keeps its
    // default type.
    if (img.sprite()) img.SetType(ImageType::Sliced);
    return img;
}

Label& Caption(Node& parent, const char* text, const RectDef& def, int size = 34,
               Color color = kDim) {
    Label& l = CreateLabel(parent, "Caption", def, text, size, color);
    l.SetHorizontalAlign(HorizontalAlign::Left);
    return l;
}

Node& PillButton(Node& parent, const char* name, const RectDef& def, const char* text,
                 const Atlas* atlas, Color color) {
    Image& img = CreateImage(parent, name, def, color, Find(atlas, "button_pill"));
    if (img.sprite()) img.SetType(ImageType::Sliced);
    // The effect sits on the image's node and the label is a child of it, so the text shrinks
    // together with the button.
    img.node().AddComponent<PressEffect>();
    CreateLabel(img.node(), "Label", Stretched(), text, 40, Color::White());
    return img.node();
}

// A switch: a track with a knob that slides to the mirrored position when on.
Toggle& Switch(Node& parent, const RectDef& def, bool on, const Atlas* atlas) {
    Image& track =
        CreateImage(parent, "Switch", def, ArayuzRenk::kTrackOff, Find(atlas, "toggle_track"));
    if (track.sprite()) track.SetType(ImageType::Sliced);
    auto& toggle = track.node().AddComponent<Toggle>();
    // The knob is placed from the track's centre. With a track of 160 by 80, a 64 unit knob at -40
    // covers -72 to -8, which leaves 8 units to the left edge and also 8 above and below; +40
    // mirrors this.
    Image& knob = CreateImage(track.node(), "Knob", AnchoredAt({0.5f, 0.5f}, {64, 64}, {-40, 0}),
                              Color::White(), Find(atlas, "toggle_knob"));
    // The Toggle is on the track, so the knob must let pointer events through to it.
    knob.SetRaycastTarget(false);
    knob.SetPreserveAspect(true);
    RectTransform* knobRect = RectOf(knob.node());
    Image* trackImage = &track;
    // Kept by the toggle's listener after this function returns, so it captures pointers by value
    // and not the local references. They stay good as long as the track and its child knob exist.
    auto show = [knobRect, trackImage](bool value, bool animate) {
        Vec2 at{value ? 40.0f : -40.0f, 0};
        Color c = value ? kGreen : ArayuzRenk::kTrackOff;
        // When the move is running, only the colour is set and the position is left to the tween.
        // If the returned tween is not active, the code falls through and puts the knob at its end
        // position at once.
        if (animate &&
            MoveAnchored(*knobRect, at, 0.4f, true).SetEase(Ease::InOutBack).IsActive()) {
            trackImage->SetColor(c);
            return;
        }
        knobRect->SetAnchoredPosition(at);
        trackImage->SetColor(c);
    };
    // The first value is set without notifying and before the listener is added, so the switch
    // appears in its place with no opening slide.
    toggle.SetIsOnWithoutNotify(on);
    show(on, false);
    toggle.onValueChanged.AddListener([show](bool value) { show(value, true); });
    return toggle;
}

}  // namespace

std::string UiAtlasFolder() {
    return std::string(YORUNGE_ASSET_DIR) + "/sprites/ui";
}

Node& BuildGalleryUiPage(Scene& scene, const Atlas* atlas) {
    Node& canvas = CreateCanvas(scene, "UI Page", {.sortOrder = 10});
    // All controls hang under this node, the backdrop included, so the backdrop covers the safe
    // area and not the whole canvas.
    Node& safe = CreateUiNode(canvas, "Safe Area");
    RectOf(safe)->SetFitsSafeArea(true);

    // Takes no raycasts, so it does not catch pointers meant for what lies behind the page.
    CreateImage(safe, "Backdrop", Stretched(), ArayuzRenk::kNavy.WithAlpha(0.92f))
        .SetRaycastTarget(false);
    Label& title = CreateLabel(safe, "Title", AnchoredAt({0.5f, 1}, {1000, 110}, {0, -30}),
                               "Arayüz", 84, kWarm);
    title.SetVerticalAlign(VerticalAlign::Middle);

    // Buttons: two live ones with the press look and a disabled one in a faded group.
    Caption(safe, "Düğmeler", AnchoredAt({0, 1}, {500, 50}, {60, -160}));
    // Buttons 300 wide at x = 60, 390 and 720 leave gaps of 30.
    PillButton(safe, "Play", AnchoredAt({0, 1}, {300, 120}, {60, -220}), "Oyna", atlas, kGreen);
    PillButton(safe, "Shop", AnchoredAt({0, 1}, {300, 120}, {390, -220}), "Mağaza", atlas,
               ArayuzRenk::kViolet);
    Node& disabled = CreateUiNode(safe, "Disabled", AnchoredAt({0, 1}, {300, 120}, {720, -220}));
    // The group on the parent does the fading and blocking; the button inside is an ordinary
    // PillButton with nothing switched off on itself.
    auto& group = disabled.AddComponent<CanvasGroup>();
    group.SetAlpha(0.45f);
    group.SetInteractable(false);
    PillButton(disabled, "Locked", Stretched(), "Kilitli", atlas, Color::Hex(0x9AA0B4));

    // Switches, one on and two off.
    Caption(safe, "Anahtarlar", AnchoredAt({0, 1}, {500, 50}, {60, -370}));
    const char* names[] = {"Ses", "Titreşim", "Karanlık"};
    for (int i = 0; i < 3; ++i) {
        // Gives 60, 390 and 720, the same columns as the buttons above. Each name starts at x +
        // 170, 10 units after its 160 wide switch.
        float x = 60 + i * 330.0f;
        Switch(safe, AnchoredAt({0, 1}, {160, 80}, {x, -430}), i == 0, atlas);
        Caption(safe, names[i], AnchoredAt({0, 1}, {160, 60}, {x + 170, -440}), 32, kInk);
    }

    // Fills: bars at a quarter, a half, three quarters and full; dials from the top.
    Caption(safe, "Dolgular", AnchoredAt({0, 1}, {500, 50}, {60, -540}));
    const float amounts[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        // One rect serves both track and fill, so they cover each other exactly. The bars are 36
        // high at a step of 56, so 20 units lie between them.
        RectDef bar = AnchoredAt({0, 1}, {440, 36}, {60, -600 - i * 56.0f});
        CreateImage(safe, "Track", bar, ArayuzRenk::kTrack, Find(atlas, "bar_track"))
            .SetRaycastTarget(false);
        Image& fill = CreateImage(safe, "Fill", bar, kAccent, Find(atlas, "bar_fill"));
        fill.SetType(ImageType::Filled);
        fill.SetFillAmount(amounts[i]);
        fill.SetRaycastTarget(false);
    }
    const float dials[] = {0.125f, 0.375f, 0.6f, 0.9f};
    for (int i = 0; i < 4; ++i) {
        // Dials 110 wide at a step of 125 start at 560, 685, 810 and 935. The amounts are shares
        // of a full turn: 0.125 is 45 degrees and 0.6 is 216.
        RectDef at = AnchoredAt({0, 1}, {110, 110}, {560 + i * 125.0f, -600});
        CreateImage(safe, "Dial Back", at, ArayuzRenk::kTrack).SetRaycastTarget(false);
        Image& dial = CreateImage(safe, "Dial", at, kWarm);
        dial.SetType(ImageType::Filled);
        dial.SetFillMethod(FillMethod::Radial360);
        dial.SetFillAmount(dials[i]);
        dial.SetRaycastTarget(false);
    }
    for (int i = 0; i < 2; ++i) {
        // Columns at 620 and 870, each 50 wide, leave 670 to 870 free; the shrinking label below
        // takes 690 to 850 of it.
        RectDef at = AnchoredAt({0, 1}, {50, 100}, {620 + i * 250.0f, -735});
        CreateImage(safe, "Column Back", at, ArayuzRenk::kTrack).SetRaycastTarget(false);
        Image& col = CreateImage(safe, "Column", at, kGreen);
        col.SetType(ImageType::Filled);
        col.SetFillMethod(FillMethod::Vertical);
        col.SetFillAmount(i == 0 ? 0.3f : 0.7f);
        col.SetRaycastTarget(false);
    }
    Label& shrink = CreateLabel(safe, "Shrink", AnchoredAt({0, 1}, {160, 60}, {690, -745}),
                                "Küçülen yazı", 40, kInk);
    // The box is kept narrow for a 40 unit font on purpose, so the shrinking has something to do.
    shrink.SetOverflow(TextOverflow::ShrinkToFit);

    // A grid of 12 cells, 4 by 3.
    Caption(safe, "Izgara", AnchoredAt({0, 1}, {500, 50}, {60, -840}));
    // The height of 10 is only a start value, as the layout fits the panel to its content: 3 * 95
    // + 2 * 12 + 2 * 20 = 349. The same sum across, 4 * 95 + 3 * 12 + 40 = 456, has to stay within
    // the 460 width.
    Image& gridPanel =
        Panel(safe, "Grid", AnchoredAt({0, 1}, {460, 10}, {60, -900}), atlas, kPanel);
    auto& grid = gridPanel.node().AddComponent<GridLayout>();
    grid.SetCellSize({95, 95});
    grid.SetSpacing({12, 12});
    grid.SetPadding(Sides::All(20));
    grid.SetColumns(4);
    grid.SetFitsContentHeight(true);
    for (int i = 0; i < 12; ++i) {
        // The rect is left empty because the grid places and sizes its cells. Every third cell is
        // warm, and with four columns the warm ones shift from row to row.
        Image& cell = CreateImage(gridPanel.node(), "Cell", {}, i % 3 == 0 ? kWarm : kAccent);
        cell.node().AddComponent<PressEffect>();
        CreateLabel(cell.node(), "Number", Stretched(), "", 40, ArayuzRenk::kNavy).SetNumber(i + 1);
    }

    // A list of 30 rows in a clipped, scrolling viewport.
    Caption(safe, "Kaydırma", AnchoredAt({0, 1}, {400, 50}, {560, -840}));
    Image& viewport =
        Panel(safe, "Scroll View", AnchoredAt({0, 1}, {460, 720}, {560, -900}), atlas, kPanel);
    viewport.node().AddComponent<RectMask>();
    auto& scroll = viewport.node().AddComponent<ScrollView>();
    // The content is a child of the viewport, which carries the mask, so rows outside the panel
    // are clipped.
    Node& content = CreateUiNode(viewport.node(), "Content");
    auto& list = content.AddComponent<VerticalLayout>();
    list.SetSpacing(10);
    list.SetPadding(Sides::All(16));
    // The content grows with its rows: 30 * 80 + 29 * 10 + 2 * 16 = 2722 units against a viewport
    // of 720, which is what gives the view something to scroll.
    list.SetFitsContentHeight(true);
    scroll.SetContent(*RectOf(content));
    for (int i = 0; i < 30; ++i) {
        Image& row = CreateImage(content, "Row", {.sizeDelta = {0, 80}},
                                 i % 2 ? ArayuzRenk::kTrack : ArayuzRenk::kIndigo);
        // The rows use the engine's Button, where the cells and pills use PressEffect.
        row.node().AddComponent<Button>();
        Label& l = CreateLabel(row.node(), "Text", Stretched({24, 0, 24, 0}),
                               "Satır " + std::to_string(i + 1), 36, kInk);
        l.SetHorizontalAlign(HorizontalAlign::Left);
    }

    // Wrapped text at the bottom.
    Label& wrapped =
        CreateLabel(safe, "Wrapped", AnchoredAt({0.5f, 0}, {960, 200}, {0, 60}),
                    "Uzun bir yazı kutusunun içinde satırlara bölünür; kayan liste ve ızgara "
                    "her karede yeniden dizilir.",
                    36, kDim);
    wrapped.SetWraps(true);
    return canvas;
}

void RegisterGalleryUiScene(App& app) {
    // There is no prepare step, so the atlas is loaded inside build. The lambda captures nothing
    // and asks for the current app when it runs.
    app.scenes().Register(
        kGalleryUiSceneName,
        SceneDef{.prepare = nullptr, .build = [](Scene& scene) {
                     Node& cam = scene.CreateNode("Main Camera");
                     cam.AddComponent<Camera>().SetBackgroundColor(ArayuzRenk::kNavy);
                     App& a = App::Current();
                     RenderSystem* rs = a.GetSystem<RenderSystem>();
                     Node& holderNode = scene.CreateNode("UI Atlas");
                     auto& holder = holderNode.AddComponent<UiAtlasHolder>();
                     // Without a RenderSystem the holder stays empty and the page is built with a
                     // null atlas, in plain colours.
                     if (rs)
                         holder.atlas = Atlas::Load(
                             {.folder = UiAtlasFolder(), .pixelDensity = rs->pixelDensity()},
                             rs->device());
                     BuildGalleryUiPage(scene, holder.atlas.get());
                 }});
}

}  // namespace yorunge
