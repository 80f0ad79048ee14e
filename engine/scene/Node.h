// A scene object: name, tag, active flag, transform, children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;

/// Owned by its parent (or its scene when it is a root). The transform is 2D: local position,
/// Euler angles in degrees (z turns; x and y are drawn as a squash of height and width) and
/// scale. Destroy() is deferred to the end of the frame; until then the node keeps working.
class Node : public Object {
  public:
    Node(std::string name, Scene* scene);
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes and enables the subtree's components parent-first; deactivating
    /// disables them (and stops their routines), also parent-first.
    void SetActive(bool active);

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees) { localEuler_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    /// World position; z is the sum of the local z values up the tree.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    /// World rotation about z in degrees (the sum up the tree).
    float rotationZ() const;
    void SetRotationZ(float degrees);
    /// World scale, the product of local scales up the tree (exact without skew).
    Vec2 lossyScale() const;
    /// The local direction +y and +x in world space, unit length.
    /// Turns this node about the world point `center` by `degrees` (counter-clockwise): its
    /// position swings round the point and its rotation grows by the same angle.
    void RotateAround(Vec2 center, float degrees);
    Vec2 up() const;
    Vec2 right() const;

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

    Node* parent() const { return parent_; }
    /// Moves this node under `parent` (nullptr: a root of its scene), keeping its world
    /// position when `worldPositionStays`.
    void SetParent(Node* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t i) const { return *children_[i]; }
    /// Creates a child, active, at the local origin.
    Node& CreateChild(std::string name);
    /// A direct child by name, or a path "a/b/c" of children; nullptr when absent.
    Node* Find(std::string_view path) const;
    std::size_t siblingIndex() const;

    Scene* scene() const { return scene_; }

    /// Adds a component. Inside a build (scene or template) Awake waits for the build to end,
    /// so the builder can wire fields first; otherwise it wakes at once on an active node.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// This node first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    /// This node first, then its subtree depth-first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Schedules this node and its subtree for destruction at the end of the frame.
    void Destroy();
    bool destroyPending() const { return destroyPending_; }
    /// Moves this node's root into the App's persistent scene, which no load unloads.
    void DontDestroyOnLoad();

  private:
    friend class Lifecycle;
    friend class Scene;

    void Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<Node> DetachFromOwner();

    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

}  // namespace engine
