/*
 * Lays out the canvases, draws them over the world and turns touches into handler calls. The Poll
 * hook lays out first and routes touches second, because hit tests read the rectangles and canvas
 * order that the layout leaves behind. Drawing walks canvases and children forwards and hit
 * testing walks them backwards, so what is painted last is hit first. Each touch has a
 * PointerState that remembers, through handles, which handlers it pressed, hovers and may drag.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {

// The nearest live handler at or above `n`, optionally one that takes drags.
PointerHandler* FindHandler(Node* n, bool wantDrag) {
    // Climbs from the hit node itself towards the root, so a touch on a button's label can reach
    // the button. A disabled handler, or one that takes no drags when a drag is wanted, is passed
    // over and the climb goes on.
    for (; n; n = n->parent())
        for (const auto& c : n->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                h && h->isActiveAndEnabled() && (!wantDrag || h->HandlesDrag()))
                return h;
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(App& app) : app_(app) {
    canvases_.reserve(16);
    pointers_.reserve(8);
    // Comes before AddPollHook: hook_ is still 0 here, so an Input that already exists does not
    // queue a move of the hook.
    Connect();
    AddPollHook();
}

void UiSystem::AddPollHook() {
    hook_ = app_.AddHook(Stage::Poll, [this] {
        Connect();
        Layout();
        if (input_) ProcessTouches(input_->touches());
    });
}

UiSystem::~UiSystem() {
    app_.RemoveHook(hook_);
    // Either system may already be gone when it was added after this one.
    if (input_ && app_.GetSystem<Input>() == input_) input_->SetControlTester({});
    if (render_ && app_.GetSystem<RenderSystem>() == render_) render_->RemoveOverlay(*this);
}

UiSystem& UiSystem::Of(App& app) {
    if (UiSystem* ui = app.GetSystem<UiSystem>()) return *ui;
    return app.AddSystem(std::make_unique<UiSystem>(app));
}

UiSystem* UiSystem::Current() {
    App* app = App::TryCurrent();
    return app ? app->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::Connect() {
    if (!input_) {
        if (Input* in = app_.GetSystem<Input>()) {
            input_ = in;
            in->SetControlTester([this](Vec2 p) { return IsOverControl(p); });
            // An Input made after this system polls after it, which would route each touch a
            // frame late: move this system's hook behind Input's, outside any hook (a hook
            // cannot replace itself while it runs).
            if (hook_ != 0) {
                App* app = &app_;
                app_.dispatcher().Enqueue([app, this] {
                    // This system may be destroyed before the queue runs, so no member is touched
                    // until the App confirms that it is still installed.
                    if (app->GetSystem<UiSystem>() != this) return;
                    app->RemoveHook(hook_);
                    AddPollHook();
                });
            }
        }
    }
    if (!render_) {
        if (RenderSystem* rs = app_.GetSystem<RenderSystem>()) {
            render_ = rs;
            rs->AddOverlay(*this);
        }
    }
}

PixelSize UiSystem::screenSize() const {
    if (render_) return render_->screenSize();
    return {app_.options().width, app_.options().height};
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::SortCanvases() {
    // The sequence breaks ties, which std::sort would leave in no fixed order: of two canvases
    // with order 0 and sequences 3 and 7, the second lies on top.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->sequence() < b->sequence();
    });
}

void UiSystem::Layout() {
    SortCanvases();
    PixelSize screen = screenSize();
    for (Canvas* c : canvases_) {
        RectTransform* root = c->rectTransform();
        if (!root) continue;
        c->LayoutRoot(screen, safeArea_);
        const bool mirrored = rightToLeft_ && c->def().followsReadingDirection;
        const Node& n = root->node();
        for (std::size_t i = 0; i < n.childCount(); ++i) {
            Node& child = n.child(i);
            if (!child.activeSelf()) continue;
            if (RectTransform* rt = RectOf(child))
                LayoutNode(*rt, root->rect(), root->localToScreen(), *c, mirrored);
        }
    }
}

void UiSystem::LayoutNode(RectTransform& rt, const Rect& parentRect, const Affine2D& parentToScreen,
                          const Canvas& canvas, bool mirrored) {
    LayoutGroup* group = rt.layoutGroup();
    if (group && !group->isActiveAndEnabled()) group = nullptr;
    // Fitting comes before Layout, so a size it sets on this rectangle counts in this pass.
    // Arrange comes after Layout but before the children are visited, so what it sets on them
    // counts too.
    if (group) group->FitContent(rt);
    if (rt.fitsSafeArea()) {
        Sides s = canvas.safeArea();
        // The insets are the screen's own (a notch stays where it is): given swapped, the
        // mirrored layout puts them back on their sides.
        if (mirrored) std::swap(s.left, s.right);
        rt.SetAnchors({0, 0}, {1, 1});
        // With the anchors at the parent's corners, offsets are distances from its edges, negative
        // at the right and top. Insets of left 40, bottom 20, right 10 and top 30 give {40, 20}
        // and {-10, -30}.
        rt.SetOffsets({s.left, s.bottom}, {-s.right, -s.top});
    }
    rt.Layout(parentRect, parentToScreen, mirrored);
    if (group) group->Arrange(rt);
    const Node& n = rt.node();
    for (std::size_t i = 0; i < n.childCount(); ++i) {
        Node& child = n.child(i);
        if (!child.activeSelf()) continue;
        if (RectTransform* c = RectOf(child))
            LayoutNode(*c, rt.rect(), rt.localToScreen(), canvas, mirrored);
    }
}

void UiSystem::DrawOverlay(DrawList& list) {
    Layout();
    UiDrawContext ctx(list, render_, static_cast<float>(list.device().outputSize().height));
    for (Canvas* c : canvases_) {
        RectTransform* root = c->rectTransform();
        if (!root) continue;
        ctx.scale = c->scaleFactor();
        ctx.alpha = 1;
        ctx.clipping = false;
        DrawNode(*root, ctx);
    }
}

// One ctx serves the whole walk, so alpha and clip are changed for the subtree and put back before
// returning, or they would leak into the siblings. Group alphas multiply: 0.5 inside 0.5 draws at
// 0.25, and at 0 the subtree is skipped.
void UiSystem::DrawNode(RectTransform& rt, UiDrawContext& ctx) {
    const float alpha = ctx.alpha;
    if (CanvasGroup* g = rt.group(); g && g->isActiveAndEnabled()) ctx.alpha *= g->alpha();
    if (ctx.alpha <= 0) {
        ctx.alpha = alpha;
        return;
    }
    if (Graphic* gr = rt.graphic(); gr && gr->isActiveAndEnabled()) gr->Draw(ctx, rt);
    const Rect clip = ctx.clip;
    const bool clipping = ctx.clipping;
    // Applied after the node's own graphic is drawn, so the mask clips the children but not that
    // graphic.
    if (RectMask* m = rt.mask(); m && m->isActiveAndEnabled()) ctx.Intersect(rt.ScreenBounds());
    const Node& n = rt.node();
    for (std::size_t i = 0; i < n.childCount(); ++i) {
        Node& child = n.child(i);
        if (!child.activeInHierarchy()) continue;
        if (RectTransform* c = RectOf(child)) DrawNode(*c, ctx);
    }
    ctx.clip = clip;
    ctx.clipping = clipping;
    ctx.alpha = alpha;
}

UiSystem::Hit UiSystem::HitTest(Vec2 screen) const {
    Hit hit;
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        const Canvas* c = *it;
        if (!c->hitTestable()) continue;
        if (const RectTransform* root = c->rectTransform();
            root && HitNode(*root, screen, true, hit)) {
            hit.canvas = c;
            return hit;
        }
    }
    return {};
}

bool UiSystem::HitNode(const RectTransform& rt, Vec2 p, bool interactable, Hit& out) const {
    if (!rt.laidOut()) return false;
    if (const CanvasGroup* g = rt.group(); g && g->isActiveAndEnabled()) {
        // A group that does not block raycasts lets the touch through to what lies beneath. One
        // that is merely not interactable still takes the hit, and no group further down can turn
        // interactable back on.
        if (!g->blocksRaycasts()) return false;
        interactable = interactable && g->interactable();
    }
    const RectMask* mask = rt.mask();
    // Outside an active mask the children are clipped away and cannot be hit. The node's own
    // graphic is still tested below, since its own mask does not clip it when drawn.
    if (!mask || !mask->isActiveAndEnabled() || rt.ContainsScreenPoint(p)) {
        const Node& n = rt.node();
        for (std::size_t i = n.childCount(); i-- > 0;) {
            const Node& child = n.child(i);
            if (!child.activeInHierarchy()) continue;
            if (const RectTransform* c = RectOf(child); c && HitNode(*c, p, interactable, out))
                return true;
        }
    }
    Graphic* g = rt.graphic();
    if (g && g->isActiveAndEnabled() && g->raycastTarget() && g->HitTest(p)) {
        out = {g, interactable};
        return true;
    }
    return false;
}

bool UiSystem::IsPointerOverControl(int touchId) const {
    for (const PointerState& s : pointers_)
        if (s.touchId == touchId) return s.over;
    return false;
}

void UiSystem::SetHover(PointerState& s, PointerHandler* target, const PointerEvent& e) {
    PointerHandler* old = s.hover.Get();
    if (old == target) return;
    s.hover = target;
    if (old) old->OnPointerExit(e);
    if (target) target->OnPointerEnter(e);
}

void UiSystem::HoldTouches(double seconds, int belowSortOrder) {
    const double now = app_.time().realtimeSinceStartup;
    // A running hold keeps the higher order, while a lapsed one is replaced. With a hold until
    // 10.5 at order 5, a call at 10.2 for 0.1 seconds at order 3 changes nothing: the end stays
    // max(10.5, 10.3) and the order max(5, 3).
    heldBelow_ = now < heldUntil_ ? std::max(heldBelow_, belowSortOrder) : belowSortOrder;
    heldUntil_ = std::max(heldUntil_, now + seconds);
    // Set at once, so a touch that begins later in the same ProcessTouches call is already held.
    holding_ = true;
}

void UiSystem::ProcessTouches(std::span<const Touch> touches) {
    // Ended touches are dropped here, not when they end, so IsPointerOverControl can still answer
    // for them during the rest of that frame.
    std::erase_if(pointers_, [](const PointerState& s) { return s.ended; });
    holding_ = app_.time().realtimeSinceStartup < heldUntil_;
    for (const Touch& t : touches) {
        PointerState* s = nullptr;
        for (PointerState& p : pointers_)
            if (p.touchId == t.fingerId && !p.ended) s = &p;
        if (t.phase == TouchPhase::Began) {
            if (s)
                *s = {};
            else
                s = &pointers_.emplace_back();
            s->touchId = t.fingerId;
            s->pressPosition = t.position;
            const Hit above = holding_ ? HitTest(t.position) : Hit{};
            // The canvas must sort strictly above: with heldBelow_ at 5, a canvas of order 5 is
            // held and one of order 6 takes the touch.
            if (holding_ && !(above.canvas && above.canvas->sortOrder() > heldBelow_)) {
                // Taken whole: no press, no click at its release, and over a control for the
                // game, so it launches nothing either.
                s->over = true;
                s->held = true;
                continue;
            }
        }
        if (!s) continue;  // a touch that began before the UI existed
        if (s->held) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) s->ended = true;
            continue;
        }

        Hit hit = HitTest(t.position);
        s->over = hit.graphic != nullptr;
        Node* hitNode = hit.graphic && hit.interactable ? &hit.graphic->node() : nullptr;
        PointerHandler* target = hitNode ? FindHandler(hitNode, false) : nullptr;
        // Copies the press and click state as they stand before this phase is handled, so Began
        // and the start of a drag must update e as well as the state.
        PointerEvent e{t.fingerId,       t.position,     t.deltaPosition,
                       s->pressPosition, s->press.Get(), s->eligibleForClick};

        switch (t.phase) {
            case TouchPhase::Began:
                SetHover(*s, target, e);
                s->press = target;
                // Searched for separately from the press: with a button inside a scrolling list,
                // the button can take the press while the list above it takes the drag.
                s->drag = hitNode ? FindHandler(hitNode, true) : nullptr;
                e.pressTarget = target;
                if (target) target->OnPointerDown(e);
                if (PointerHandler* d = s->drag.Get()) d->OnInitializeDrag(e);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (PointerHandler* d = s->drag.Get()) {
                    // At the default threshold of 12, a move of (6, 8) is 10 pixels and stays a
                    // press, while (12, 0) starts the drag. From then on the touch cannot click,
                    // even if it returns to where it began.
                    if (!s->dragging &&
                        Vec2::Distance(t.position, s->pressPosition) >= dragThreshold_) {
                        s->dragging = true;
                        s->eligibleForClick = e.eligibleForClick = false;
                        d->OnBeginDrag(e);
                    }
                    // The handle is read again because OnBeginDrag may have destroyed the handler.
                    // The frame that starts a drag also delivers its first OnDrag.
                    if (s->dragging && s->drag.Get()) d->OnDrag(e);
                }
                SetHover(*s, target, e);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                PointerHandler* press = s->press.Get();
                if (press) press->OnPointerUp(e);
                // A click needs a real release, not a cancel, over the handler that was pressed,
                // with no drag in between.
                if (t.phase == TouchPhase::Ended && s->eligibleForClick && press &&
                    s->press.Get() == target)
                    press->OnPointerClick(e);
                // Canceled touches come through here too, so a handler that saw OnBeginDrag and is
                // still alive gets its OnEndDrag.
                if (s->dragging)
                    if (PointerHandler* d = s->drag.Get()) d->OnEndDrag(e);
                SetHover(*s, nullptr, e);
                s->ended = true;
                break;
            }
        }
    }
}

}  // namespace engine
