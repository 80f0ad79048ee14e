// The engine's physics: one Box2D world for every loaded scene, stepped at the App's physics
// step, with contact and trigger reports dispatched to the components of both colliders' nodes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/app/App.h"
#include "engine/physics/ColliderOutline.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Rigidbody;

/// Owned by the App (made by Of() on first use). Each physics step (Stage::PhysicsStep, never
/// while the time scale is 0): bodies and colliders catch up with their nodes (teleports, moves,
/// transform changes), Box2D steps once, nodes follow their bodies, then the step's reports go to
/// every active and enabled component on each collider's own node, in the order Box2D found them
/// (begins, ends), followed by the stays of solid pairs that were already touching. A report is
/// only delivered while both colliders are still switched on (an exit only needs the receiver).
/// Once per frame (Stage::FrameHooks) interpolating bodies place their nodes between steps.
/// Colliders of different scenes share the world and may touch.
class PhysicsSystem : public AppSystem {
  public:
    static constexpr int kLayerCount = 16;

    explicit PhysicsSystem(App& app);
    ~PhysicsSystem() override;

    /// The App's physics system, made and added on first use.
    static PhysicsSystem& Of(App& app);

    PhysicsWorld& world() { return world_; }

    /// One step of Time::fixedDeltaTime now (what the App's physics step runs).
    void Step();

    /// Whether colliders on layers `a` and `b` touch (symmetric; every pair does by default).
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    /// The Box2D mask of a layer: bit i set when it touches layer i.
    std::uint16_t LayerMask(int layer) const;

    /// Debug drawing: while on, debugOutlines() is refreshed every frame for a renderer to draw.
    void SetDebugDraw(bool on) { debugDraw_ = on; }
    bool debugDraw() const { return debugDraw_; }
    const std::vector<ColliderOutline>& debugOutlines() const { return outlines_; }
    /// Fills debugOutlines() from the current fixtures now.
    void RefreshDebugOutlines();

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

  private:
    friend class Collider;
    friend class Rigidbody;

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    template <class T>
    static void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);
    void BodiesChanged() { attachDirty_ = true; }
    void Refilter();
    void Dispatch();
    void Interpolate();

    App& app_;
    PhysicsWorld world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::array<std::uint16_t, kLayerCount> masks_;
    bool attachDirty_ = false;
    bool debugDraw_ = false;
    std::vector<ColliderOutline> outlines_;
    HookId stepHook_ = 0;
    HookId frameHook_ = 0;
};

}  // namespace engine
