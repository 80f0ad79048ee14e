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

bool OwnInteractable(const Node& n) {
    if (auto* b = n.GetComponent<ButonKod>(); b && !b->interactable()) return false;
    if (auto* b = n.GetComponent<Button>(); b && !b->interactable()) return false;
    if (auto* t = n.GetComponent<Toggle>(); t && !t->interactable()) return false;
    return true;
}

void Walk(const Node& n, std::string path, bool groupsLetThrough, bool canvasHit,
          std::vector<Kontrol>& out) {
    if (!n.activeSelf()) return;
    if (auto* g = n.GetComponent<CanvasGroup>())
        groupsLetThrough = groupsLetThrough && g->interactable() && g->blocksRaycasts();
    bool control = false;
    for (const auto& c : n.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->isActiveAndEnabled())
            control = true;
    if (control)
        if (RectTransform* rt = RectOf(n); rt && rt->laidOut())
            out.push_back(
                {path, rt->ScreenBounds(), canvasHit && groupsLetThrough && OwnInteractable(n)});
    for (std::size_t i = 0; i < n.childCount(); ++i)
        Walk(n.child(i), path + "/" + n.child(i).name(), groupsLetThrough, canvasHit, out);
}

}  // namespace

std::vector<Kontrol> GosterilenKontroller(App& app) {
    std::vector<const Node*> canvases;
    SceneManager& scenes = app.scenes();
    auto roots = [&canvases](const Scene& s) {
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
    std::vector<Kontrol> out;
    for (const Node* c : canvases) {
        const auto* hit = c->GetComponent<CanvasHitTester>();
        Walk(*c, c->name(), true, hit && hit->enabled(), out);
    }
    return out;
}

std::optional<Kontrol> KontrolBul(App& app, std::string_view path) {
    for (Kontrol& k : GosterilenKontroller(app))
        if (k.path == path) return k;
    return std::nullopt;
}

}  // namespace yorunge
