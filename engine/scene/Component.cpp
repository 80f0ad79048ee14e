/*
 * Passes a component's requests on to the systems that carry them out: Lifecycle for enabling and
 * destruction, the App's scheduler for routines.
 */
#include "engine/scene/Component.h"

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"

namespace engine {

Component::~Component() {
    if (App* app = App::TryCurrent()) app->routines().StopAll(this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored even when no hook fires; Activate reads it once the node becomes active
    // or the build ends.
    if (!node_ || !node_->activeInHierarchy() || Lifecycle::Current().building()) return;
    if (enabled)
        Lifecycle::Current().Activate(*this);
    else
        Lifecycle::Current().Deactivate(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!live_) {
        Log("StartRoutine: '", node_ ? node_->name() : std::string("?"),
            "' is not active and enabled; the routine does not start");
        // Returning destroys `routine`, and with it a frame whose body never ran.
        return {};
    }
    return App::Current().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    App::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    App::Current().routines().StopAll(this);
}

void Component::Destroy() {
    if (destroyQueued_) return;
    destroyQueued_ = true;
    Lifecycle::Current().QueueDestroy(*this);
}

}  // namespace engine
