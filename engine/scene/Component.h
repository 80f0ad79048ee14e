// Base of everything attached to a Node: enabled flag, lifecycle hooks and owned routines.
#pragma once

#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Object.h"

namespace engine {

class LinkCheck;
class Node;

/// Lifecycle, in order: Awake once (when its node is first active in the hierarchy, after the
/// whole build it belongs to is wired), OnEnable each time it becomes active and enabled, Start
/// once before its first FixedUpdate/Update, OnDisable each time it stops being active and
/// enabled (this also stops its routines), OnDestroy once at the end of the frame it was
/// destroyed in. Override only the hooks a component needs: Update and FixedUpdate cost nothing
/// for components that do not override them.
class Component : public Object {
  public:
    ~Component() override;

    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    /// Turns the component on or off; fires OnEnable/OnDisable when its node is active.
    void SetEnabled(bool enabled);
    /// Enabled, awake and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    /// Starts a routine owned by this component: runs its body to the first wait now. Returns
    /// an inert handle (and logs) when the component is not active and enabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Schedules this component's removal at the end of the frame.
    void Destroy();

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Once per frame, after the physics steps and first-frame calls.
    virtual void Update() { wantsUpdate_ = false; }
    /// Once per physics step (0.02 s of scaled time), before the Box2D step.
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    /// The application is about to quit (window closed, Quit()).
    virtual void OnApplicationQuit() {}

  public:
    /// Reports the links this component cannot work without (`check.Require(ptr, "Type.ptr")`).
    /// Scene loads ask every built component after the build and before waking any, so a
    /// missing link fails the load instead of turning calls into silent no-ops.
    virtual void RequireLinks(LinkCheck& check) const { (void)check; }

    // Physics reports, dispatched after the step that produced them.
    virtual void OnContactBegin(const Contact& contact) { (void)contact; }
    virtual void OnContactStay(const Contact& contact) { (void)contact; }
    virtual void OnTriggerEnter(const Contact& contact) { (void)contact; }
    virtual void OnTriggerExit(const Contact& contact) { (void)contact; }

  private:
    friend class Node;
    friend class Lifecycle;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;  // OnDestroy ran; never wakes again
    // Cleared by the base Update/FixedUpdate the first time they run, which takes components
    // that do not override them off the per-frame lists.
    bool wantsUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    std::int32_t updateSlot_ = -1;
    std::int32_t fixedSlot_ = -1;
};

}  // namespace engine
