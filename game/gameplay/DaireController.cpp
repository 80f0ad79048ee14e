/*
 * Places the circles the player lands on and moves passed ones upward to be used again.
 * SinirlarHesapla turns the view size into limits and must run before the circles are laid out.
 * From then on sonrakiPos holds a place drawn in advance: a circle takes it, sonKonum becomes that
 * circle's height, and OncekiVeSonrakiDaireHesapla draws the next place above it. DaireSirala
 * repeats this after a landing, spread over physics steps, and may then start a slide with its
 * dotted line. While _dotLineCizgiAktif is set, no further slide is tried there.
 */
#include "game/gameplay/DaireController.h"

#include <algorithm>

#include "engine/app/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/DotLineCizgiKod.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Manager.h"

void DaireController::Awake() {
    if (engine::Camera* main = engine::Camera::Main())
        cameraAspect = main->node().GetComponent<CameraAspect>();
}

void DaireController::Start() {
    SinirlarHesapla();
    cameraAspect->gorusDegisti.AddListener([self = engine::Handle<DaireController>(this)] {
        if (DaireController* d = self.Get()) d->GorusDegisti();
    });
}

void DaireController::GorusDegisti() {
    if (!sinirlarHesaplandiMi) return;
    const float size = Manager::CameraSize;
    // Shifts the limit by the change in half height (5 to 5.5 adds 0.5), so it must run before
    // CameraDikeySinir takes the new size.
    spawnUstSinir += size - CameraDikeySinir;
    CameraDikeySinir = size;
    CameraYataySinir =
        std::clamp(size * Manager::CameraAspect, 0.0f, daireBoyutuKaplananAlan + 0.5f);
    spawnYataySinir = CameraYataySinir - daireBoyutuKaplananAlan * 0.5f;
}

void DaireController::SinirlarHesapla() {
    if (sinirlarHesaplandiMi) return;
    const float size = Manager::CameraSize;
    CameraYataySinir =
        std::clamp(size * Manager::CameraAspect, 0.0f, daireBoyutuKaplananAlan + 0.5f);
    CameraDikeySinir = size;
    // With a size of 5 the first circle stands at -2. The largest gap below is then 0 + 5 + 2 -
    // 1.6 = 5.4 for a camera at height 0, which leaves half a circle's room under the top edge.
    _ilkDaireBaslangicKonum = daireBoyutuKaplananAlan - 0.2f - size;
    sonKonum = _ilkDaireBaslangicKonum;
    spawnYataySinir = CameraYataySinir - daireBoyutuKaplananAlan * 0.5f;
    spawnAltSinir = daireBoyutuKaplananAlan;
    const float camY = cameraAspect ? cameraAspect->node().localPosition().y : 0.0f;
    spawnUstSinir =
        (camY + CameraDikeySinir - _ilkDaireBaslangicKonum) - daireBoyutuKaplananAlan * 0.5f;
    sinirlarHesaplandiMi = true;
}

void DaireController::GameStart() {
    SinirlarHesapla();
    DairelerSetActive(true);
}

void DaireController::MainMenu() {
    DairelerSetActive(false);
}

void DaireController::DairelerSetActive(bool active) {
    for (int i = 0; i < daireList.Length(); ++i)
        if (engine::Node* n = daireList[i].dairePos) n->SetActive(active);
}

engine::Vec2 DaireController::CurrentDairePosition() const {
    const DaireList& e = daireList[daireList.CurrentItemIndex()];
    return e.dairePos ? e.dairePos->localPosition().xy() : engine::Vec2{};
}

void DaireController::OncekiVeSonrakiDaireHesapla(float oncekiKonum) {
    engine::Random& rng = engine::Random::Global();
    oncekiPos = {oncekiKonum, 0, 0};
    float gap = rng.Range(spawnAltSinir, spawnUstSinir);
    // A gap above 6.4 is mostly replaced by about 5.4, 6.4 or 7.4. A 7.4 over a limit of 7.1 is
    // drawn back from that limit by a random amount.
    if (gap > 2 * daireBoyutuKaplananAlan && rng.Value() <= 0.9f) {
        float adjustment = 0;
        if (rng.Value() < 0.5f)
            adjustment = 1;
        else if (rng.Value() < 0.5f)
            adjustment = -1;
        gap = 2 * daireBoyutuKaplananAlan + adjustment;
        if (gap > spawnUstSinir) gap = spawnUstSinir - rng.Value();
    }
    const float x = rng.Range(-spawnYataySinir, spawnYataySinir);
    // The gap counts from sonKonum, not from oncekiKonum, so callers store the newest circle's
    // height there first.
    sonrakiPos = {x, gap + sonKonum, 0};
}

void DaireController::DaireYoksaOlustur() {
    for (int index = 0; index < daireListSayisi; ++index) {
        DaireList& entry = daireList[index];
        if (!entry.dairePos && dairePref) {
            engine::BuildScope build;
            engine::Node& made = dairePref(node());
            made.SetLocalPosition(sonrakiPos);
            entry.dairePos = &made;
        }
        if (!entry.dairePos) continue;
        if (index == 0) sonrakiPos = {0, _ilkDaireBaslangicKonum, 0};
        DaireIlkOlusturVerileriAta(index, sonKonum, sonrakiPos);
        // Drawn before gezegenKod's setup, so that sonrakiPos already means the circle after this
        // one, as StarCoinSansHesapla expects.
        OncekiVeSonrakiDaireHesapla(entry.dairePos->localPosition().y);
        if (entry.gezegenKod) entry.gezegenKod->GezegenKodDaireOlusturAyarlari();
    }
}

void DaireController::DaireIlkOlusturVerileriAta(int index, float& konum, engine::Vec3 pos) {
    DaireList& entry = daireList[index];
    konum = pos.y;
    entry.dairePos->SetLocalPosition({pos.x, pos.y, 0});
    entry.no = index;
    entry.dairePos->SetName(std::to_string(index));
    if (!entry.daireRb) entry.daireRb = entry.dairePos->GetComponent<engine::Rigidbody>();
    if (!entry.gezegenKod) entry.gezegenKod = entry.dairePos->GetComponent<GezegenKod>();
    if (entry.gezegenKod) {
        entry.gezegenKod->daireIndex = index;
        entry.gezegenKod->DNo = index;
    }
}

void DaireController::DaireSiralaRoutineErisim(int oncekiDaireSira) {
    // A new landing replaces an unfinished pass, so two passes don't move circles at once.
    if (DaireSiralaRoutine.valid()) StopRoutine(DaireSiralaRoutine);
    DaireSiralaRoutine = StartRoutine(DaireSirala(oncekiDaireSira));
}

bool DaireController::recycling() const {
    return engine::App::Current().routines().IsRunning(DaireSiralaRoutine);
}

void DaireController::DaireVerileriYapilandir(DaireList& entry, engine::Vec3 pos, float& konum,
                                              int artis) {
    if (entry.daireRb) entry.daireRb->SetPosition(pos.xy());
    konum = pos.y;
    // Adds 3, the ring size, when a circle is recycled, so numbers keep rising while entries
    // repeat: entry 1 goes 1, 4, 7.
    entry.no += artis;
    if (entry.gezegenKod) entry.gezegenKod->DNo = entry.no;
}

engine::Routine DaireController::DaireSirala(int oncekiDaireSira) {
    co_await engine::NextFrame();
    const int a = daireList.PrevCurrentItemIndex();
    int count = 1;
    int start = a;
    // A mismatch means a circle was skipped, so two are moved, the earlier one first. With a = 1
    // and oncekiDaireSira = 0, entry 0 goes up and entry 1 follows above it.
    if (a != oncekiDaireSira) {
        count = 2;
        start = daireList.GetPrevItemNo(a);
    }
    while (count > 0) {
        DaireList& entry = daireList[start];
        DaireVerileriYapilandir(entry, sonrakiPos, sonKonum, daireListSayisi);
        // Gives physics a step to apply the new position before it is read back from the body.
        co_await engine::NextPhysicsStep();
        const engine::Vec2 bodyPos =
            entry.daireRb ? entry.daireRb->position() : entry.dairePos->localPosition().xy();
        OncekiVeSonrakiDaireHesapla(bodyPos.y);
        if (entry.gezegenKod) entry.gezegenKod->GezegenKodDaireOlusturAyarlari();
        co_await engine::NextPhysicsStep();
        // Runs after the next place is drawn, since an upward slide is checked against it. A
        // refused slide leaves dotLineKactaKac as it was, so the next moved circle tries again.
        if (!_dotLineCizgiAktif && entry.no >= dotLineKactaKac)
            HareketliDaire(entry.daireRb ? entry.daireRb->position() : bodyPos, start);
        start = daireList.GetNextItemNo(start);
        --count;
    }
}

bool DaireController::StarCoinSansHesapla(engine::Node& daire, engine::Vec2& position) {
    const int r = engine::Random::Global().Range(0, 101);
    const int chance = Manager::instance ? Manager::instance->levelCoinSans : 25;
    // r runs from 0 to 100 and a tie wins, so a chance of 25 wins on 26 of 101 values.
    if (r > chance) {
        position = {0, 0};
        return false;
    }
    position = (daire.localPosition().xy() + sonrakiPos.xy()) * 0.5f;
    return true;
}

void DaireController::HareketliDaire(engine::Vec2 position, int ringIndex) {
    engine::Random& rng = engine::Random::Global();
    const float length = dotUzunlukList[static_cast<std::size_t>(rng.Range(0, 4))];
    const int d = rng.Range(0, 4);
    DotLineYon direction;
    engine::Vec2 unit;
    switch (d) {
        case 0:
            if (position.x + length > spawnYataySinir) return;
            direction = DotLineYon::saga;
            unit = {1, 0};
            break;
        case 1:
            if (position.x - length < -spawnYataySinir) return;
            direction = DotLineYon::sola;
            unit = {-1, 0};
            break;
        case 2:
            // The next circle must be at least length + 3.2 away, so that 3.2 remains after the
            // slide: 4.6 for a length of 1.4. Comparing squares avoids the root.
            if ((sonrakiPos.xy() - position).SqrLength() <
                (length + spawnAltSinir) * (length + spawnAltSinir))
                return;
            direction = DotLineYon::yukariya;
            unit = {0, 1};
            break;
        default:
            return;  // downward slides are never made
    }
    DotlineEndpos = engine::Vec3(unit * length);
    HareketliDaireKosulSaglandi(direction, length, ringIndex);
}

void DaireController::HareketliDaireKosulSaglandi(DotLineYon direction, float length,
                                                  int ringIndex) {
    _dotLineCizgiAktif = true;
    DaireList& entry = daireList[ringIndex];
    if (entry.dairePos)
        StartRoutine(
            dotLineCizgiKod->DotLineCiz(entry.dairePos->localPosition().xy(), length, direction));
    if (entry.gezegenKod) entry.gezegenKod->HareketliDaireAc(DotlineEndpos.xy());
    // Raises the threshold by 4 to 14 from its old value, so the first 5 becomes 9 to 19.
    dotLineKactaKac += engine::Random::Global().Range(4, 15);
}

void DaireController::HareketliDaireKapat() {
    if (dotLineCizgiKod->isActiveAndEnabled())
        dotLineCizgiKod->StartRoutine(dotLineCizgiKod->DotLineKapatTween());
}

void DaireController::KameraTakipCalistirErisim() {
    // Keeps the circle at the first circle's height in the view: at y = 4 with a start of -2, the
    // camera goes to 6.
    cameraAspect->_camTargetPos = CurrentDairePosition().y - _ilkDaireBaslangicKonum;
    cameraAspect->_kameraTakip = true;
}

void DaireController::HarikaAtisPozisyonHesapla() {
    DaireList& next = daireList.NextCurrentItem();
    if (next.gezegenKod) next.gezegenKod->HarikaAtisOkPosition(CurrentDairePosition());
}

// Undoes YandinKod by showing the circles and the line again; positions and numbers are untouched,
// so play goes on from the same layout.
void DaireController::KaldiginYerdenDevamEt() {
    DairelerSetActive(true);
    dotLineCizgiKod->node().SetActive(true);
}

void DaireController::YandinKod() {
    dotLineCizgiKod->node().SetActive(false);
    DairelerSetActive(false);
}

void DaireController::RequireLinks(engine::LinkCheck& check) const {
    check.Require(dotLineCizgiKod, "DaireController.dotLineCizgiKod");
    check.Require(cameraAspect, "DaireController.cameraAspect");
    check.Require(dairePref, "DaireController.dairePref");
}
