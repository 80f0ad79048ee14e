#include "game/layout/Kontroller.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasHitTester.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/screens/ButonKod.h"

using namespace engine;

namespace yorunge {
namespace {

// A node without one of these components passes that test, so a plain PointerHandler counts as
// interactable here.
bool OwnInteractable(const Node& n) {
    if (auto* b = n.GetComponent<ButonKod>(); b && !b->interactable()) return false;
    if (auto* b = n.GetComponent<Button>(); b && !b->interactable()) return false;
    if (auto* t = n.GetComponent<Toggle>(); t && !t->interactable()) return false;
    return true;
}

/// A shown control's own part of what the walks look at: an active pointer handler on a
/// laid-out rectangle. nullptr when `n` is not one.
RectTransform* ControlRect(const Node& n) {
    for (const auto& c : n.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->isActiveAndEnabled()) {
            RectTransform* rt = RectOf(n);
            return rt && rt->laidOut() ? rt : nullptr;
        }
    return nullptr;
}

/// Whether the groups above and at `n` still let presses through.
bool GroupsLetThrough(const Node& n, bool above) {
    if (auto* g = n.GetComponent<CanvasGroup>())
        return above && g->interactable() && g->blocksRaycasts();
    return above;
}

void Walk(const Node& n, std::string path, bool groupsLetThrough, bool canvasHit,
          std::vector<Kontrol>& out) {
    if (!n.activeSelf()) return;
    groupsLetThrough = GroupsLetThrough(n, groupsLetThrough);
    if (RectTransform* rt = ControlRect(n))
        out.push_back(
            {path, rt->ScreenBounds(), canvasHit && groupsLetThrough && OwnInteractable(n)});
    for (std::size_t i = 0; i < n.childCount(); ++i)
        Walk(n.child(i), path + "/" + n.child(i).name(), groupsLetThrough, canvasHit, out);
}

/// The first control in tree order at `rest` of a path below `n` (whose own part of the path
/// is behind it): only the nodes along the path are looked at and no path is made, so a bot
/// that looks for a button twice a second costs no allocation.
bool Follow(const Node& n, std::string_view rest, bool groupsLetThrough, bool canvasHit,
            Kontrol& out) {
    if (!n.activeSelf()) return false;
    groupsLetThrough = GroupsLetThrough(n, groupsLetThrough);
    if (rest.empty()) {
        RectTransform* rt = ControlRect(n);
        if (!rt) return false;
        out.rect = rt->ScreenBounds();
        out.interactable = canvasHit && groupsLetThrough && OwnInteractable(n);
        return true;
    }
    if (rest.front() != '/') return false;
    rest.remove_prefix(1);
    for (std::size_t i = 0; i < n.childCount(); ++i) {
        const std::string& name = n.child(i).name();
        if (rest.starts_with(name) &&
            Follow(n.child(i), rest.substr(name.size()), groupsLetThrough, canvasHit, out))
            return true;
    }
    return false;
}

/// The shown canvases of every loaded scene in draw order (a list kept between calls).
const std::vector<const Node*>& ShownCanvases(App& app) {
    static std::vector<const Node*> canvases;
    canvases.clear();
    SceneManager& scenes = app.scenes();
    auto roots = [](const Scene& s) {
        for (std::size_t r = 0; r < s.rootCount(); ++r)
            if (const Canvas* c = s.root(r).GetComponent<Canvas>();
                c && c->enabled() && s.root(r).activeInHierarchy())
                canvases.push_back(&s.root(r));
    };
    for (std::size_t i = 0; i < scenes.loadedCount(); ++i) roots(scenes.loaded(i));
    roots(scenes.PersistentScene());
    std::stable_sort(canvases.begin(), canvases.end(), [](const Node* a, const Node* b) {
        return a->GetComponent<Canvas>()->sortOrder() < b->GetComponent<Canvas>()->sortOrder();
    });
    return canvases;
}

bool CanvasHit(const Node& canvas) {
    const auto* hit = canvas.GetComponent<CanvasHitTester>();
    return hit && hit->enabled();
}

}  // namespace

std::vector<Kontrol> GosterilenKontroller(App& app) {
    std::vector<Kontrol> out;
    for (const Node* c : ShownCanvases(app)) Walk(*c, c->name(), true, CanvasHit(*c), out);
    return out;
}

std::optional<Kontrol> KontrolBul(App& app, std::string_view path) {
    Kontrol found;
    for (const Node* c : ShownCanvases(app))
        if (path.starts_with(c->name()) &&
            Follow(*c, path.substr(c->name().size()), true, CanvasHit(*c), found)) {
            found.path = std::string(path);
            return found;
        }
    return std::nullopt;
}

}  // namespace yorunge
