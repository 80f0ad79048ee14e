/*
 * Passes each frame and physics step on to the subscribers, newest first, and lets the relay
 * components join or leave those lists as they are enabled and disabled.
 */
#include "game/core/UpdateManager.h"

namespace Kivra {

void UpdateManager::RunUpdate() {
    if (UpdateObserver.Count() == 0) return;
    const float delta = engine::App::Current().time().deltaTime;
    UpdateObserver.ForEachReverse([delta](IUpdateManager& um) { um.OnUpdate(delta); });
}

void UpdateManager::RunFixedStep() {
    if (FixedStepObserver.Count() == 0) return;
    FixedStepObserver.ForEachReverse([](IFixedStepManager& fum) { fum.OnFixedStep(); });
}

namespace {
// Finds the interface by dynamic_cast in component order; with no implementer the result is null
// and the relay stays idle.
template <class I>
I* FirstImplementer(engine::Node& node) {
    for (auto& c : node.components())
        if (auto* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
}
}  // namespace

void UpdateComponent::Awake() {
    um = FirstImplementer<IUpdateManager>(node());
}

void UpdateComponent::OnEnable() {
    // The manager must be awake by now: without an instance nothing is subscribed, and the next
    // try comes only with the next enable.
    if (um && UpdateManager::instance()) UpdateManager::instance()->AddUpdate(um);
}

void UpdateComponent::OnDisable() {
    if (um && UpdateManager::instance()) UpdateManager::instance()->RemoveUpdate(um);
}

void FixedStepComponent::Awake() {
    fum = FirstImplementer<IFixedStepManager>(node());
}

void FixedStepComponent::OnEnable() {
    if (fum && UpdateManager::instance()) UpdateManager::instance()->AddFixedStep(fum);
}

void FixedStepComponent::OnDisable() {
    if (fum && UpdateManager::instance()) UpdateManager::instance()->RemoveFixedStep(fum);
}

}  // namespace Kivra
