/*
 * Positions a node relative to the camera's view, or stretches its sprite over it, and repeats
 * this whenever CameraAspect reports a changed view.
 */
#include "game/layout/EkranCapasi.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/Manager.h"
#include "game/shop/TemaData.h"

void EkranCapasi::Start() {
    engine::Camera* main = engine::Camera::Main();
    // The listener holds a Handle instead of `this`, so a view change after this component is gone
    // does nothing.
    if (CameraAspect* ca = main ? main->node().GetComponent<CameraAspect>() : nullptr)
        ca->gorusDegisti.AddListener([self = engine::Handle<EkranCapasi>(this)] {
            if (EkranCapasi* e = self.Get()) e->Yerlestir();
        });
    DuzRenkAta();
    Yerlestir();
}

void EkranCapasi::DuzRenkAta() {
    if (TemaData* tema = TemaData::Current(); tamEkranDuzRenk && tema)
        if (auto* r = node().GetComponent<engine::SpriteRenderer>())
            r->SetSprite(tema->GetBgDuzRenkSprite());
}

void EkranCapasi::Yerlestir() {
    if (tamEkranDuzRenk) {
        auto* r = node().GetComponent<engine::SpriteRenderer>();
        engine::Camera* main = engine::Camera::Main();
        CameraAspect* ca = main ? main->node().GetComponent<CameraAspect>() : nullptr;
        if (r && ca) ca->SetSpriteTamEkranBoyutu(*r);
        node().SetLocalPosition({0, 0, 0});
        return;
    }
    // With dikey 1, a CameraSize of 5 and ofset -0.5, the local height is 4.5.
    node().SetLocalPosition({0, dikey * Manager::CameraSize + ofset, 0});
}
