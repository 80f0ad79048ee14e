/*
 * Draws the dotted line along a circle's slide and folds it away afterwards. Start makes a fixed
 * row of hidden dots along the node's local x axis, so a line needs just a turn and a move of the
 * node before its dots are switched on. DotLineKapatTween shrinks the dots, and its end hides
 * them, restores their scale and clears _dotLineCizgiAktif, which DaireController checks before it
 * tries another slide.
 */
#include "game/gameplay/DotLineCizgiKod.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/Tags.h"
#include "game/shop/TemaData.h"

// Lengths of 1.4, 1.7, 1.9 and 2.2 give 7, 9, 10 and 11 dots. The cap also keeps DotLineCiz inside
// dotList.
int DotLineCizgiKod::DotCount(float length) {
    const int n =
        static_cast<int>(std::nearbyint(length / dontLineArasiBosluk)) + 1;  // half to even
    return std::min(n, _maxDotSayisi);
}

void DotLineCizgiKod::Start() {
    if (engine::Scene* s = node().scene())
        if (engine::Node* m = s->FindWithTag(Tags::managerTag))
            manager = m->GetComponent<Manager>();
    dotPref->SetEnabled(false);
    for (int i = 0; i < _maxDotSayisi; ++i) {
        engine::Node& d = node().CreateChild("dot" + std::to_string(i));
        d.SetLocalPosition({static_cast<float>(i) * dontLineArasiBosluk, 0, 0});
        auto& r = d.AddComponent<engine::SpriteRenderer>();
        r.SetColor(dotPref->color());
        r.SetSortingLayer(dotPref->sortingLayer());
        r.SetSortingOrder(dotPref->sortingOrder());
        r.SetDrawMode(dotPref->drawMode());
        r.SetSize(dotPref->size());
        d.SetActive(false);
        dotList[static_cast<std::size_t>(i)] = &r;
    }
    // Comes after the loop, so that the new dots get the theme's picture as well.
    DotlineSpriteAta();
}

void DotLineCizgiKod::DotlineSpriteAta() {
    TemaData* tema = TemaData::Current();
    if (!tema) return;
    dotPref->SetSprite(tema->GetDotlineSprite());
    for (auto* d : dotList)
        if (d) d->SetSprite(tema->GetDotlineSprite());
}

engine::Routine DotLineCizgiKod::DotLineCiz(engine::Vec2 dairePos, float dotEndPos,
                                            DotLineYon dotLineYon) {
    co_await engine::NextFrame();
    // The dots run along +x, so 0 points right, 90 up and -180 left.
    float angle = 0;
    switch (dotLineYon) {
        case DotLineYon::saga:
            angle = 0;
            break;
        case DotLineYon::asagiya:
            angle = -90;
            break;
        case DotLineYon::sola:
            angle = -180;
            break;
        case DotLineYon::yukariya:
            angle = 90;
            break;
    }
    node().SetLocalEulerAngles({0, 0, angle});
    node().SetLocalPosition({dairePos.x, dairePos.y, 0});
    const int count = DotCount(dotEndPos);
    for (int i = 0; i < count; ++i) {
        co_await engine::NextFrame();
        if (dotList[static_cast<std::size_t>(i)])
            dotList[static_cast<std::size_t>(i)]->node().SetActive(true);
    }
}

engine::Routine DotLineCizgiKod::DotLineKapatTween() {
    co_await engine::NextFrame();
    // The finished tween is kept by SetAutoKill(false), so later folds restart it instead of
    // building another.
    if (dotlineKapatTween.IsActive()) {
        dotlineKapatTween.Restart();
        co_return;
    }
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) co_return;
    // The tween reaches the member array through this pointer; OnDestroy kills the tween before
    // the array goes.
    auto* dots = &dotList;
    dotlineKapatTween = tweens
                            ->Value(engine::Vec3{1, 1, 1}, engine::Vec3{0, 0, 1}, 0.5f,
                                    [dots](engine::Vec3 v) {
                                        for (auto* d : *dots)
                                            if (d) d->node().SetLocalScale(v);
                                    })
                            .SetEase(engine::Ease::InBack)
                            .SetAutoKill(false)
                            .SetLink(node().id())
                            .OnComplete([this] { DotLineKapatTweenOnComplete(); });
}

void DotLineCizgiKod::DotLineKapatTweenOnComplete() {
    for (auto* d : dotList) {
        if (!d) continue;
        d->node().SetActive(false);
        // Undoes the shrink, or the next line would be drawn with dots of zero size.
        d->node().SetLocalScale({1, 1, 0});
    }
    if (manager && manager->daireController) manager->daireController->_dotLineCizgiAktif = false;
}

void DotLineCizgiKod::DotLineKapat() {
    StartRoutine(DotLineKapatTween());
}

// Start reads dotPref without a null check, so the link has to be set.
void DotLineCizgiKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(dotPref, "DotLineCizgiKod.dotPref");
}
