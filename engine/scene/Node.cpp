/*
 * Keeps a tree of nodes in which the parent's child list, or the scene's root list, owns each
 * node, and moving a node hands its unique_ptr from one list to another. World values are not
 * cached: getters walk the parent_ pointers, and setters convert back through the parent's current
 * transform. Changes of active state run down the subtree and reach components through Lifecycle,
 * which also receives attached components and queued destruction.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

Node::~Node() {
    // Children first, so that a component's destructor may still look at its parent.
    children_.clear();
    // Left to the compiler, members die in reverse order of declaration, which would take the
    // components before the children.
    components_.clear();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// An unchanged result ends the walk, since everything below already agrees with it. A child whose
// own flag is off therefore stays inactive when its parent wakes.
void Node::RefreshActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Lifecycle& lc = Lifecycle::Current();
    // During a build only the flags change; the end of the build does the waking.
    if (!lc.building()) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (now)
                lc.Activate(*components_[i]);
            else
                lc.Deactivate(*components_[i]);
            // The nested call has already brought the subtree to the newer state, so carrying on
            // would apply a stale one.
            if (activeInHierarchy_ != now) return;  // a callback flipped us back
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

Affine2D Node::LocalMatrix() const {
    // Rotation about y or x squashes width or height, which is how a 2D game shows a card flip.
    float sx = localScale_.x * std::cos(localEuler_.y * kDeg2Rad);
    // With scale 2 and an x angle of 60 degrees the height is 2 * 0.5 = 1; past 90 degrees it
    // turns negative and mirrors.
    float sy = localScale_.y * std::cos(localEuler_.x * kDeg2Rad);
    return Affine2D::TRS(localPosition_.xy(), localEuler_.z, {sx, sy});
}

Affine2D Node::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through the local matrix first and
    // the root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Node::position() const {
    if (!parent_) return localPosition_;
    Vec2 p = parent_->WorldMatrix().Apply(localPosition_.xy());
    float z = localPosition_.z;
    for (const Node* n = parent_; n; n = n->parent_) z += n->localPosition_.z;
    return {p.x, p.y, z};
}

void Node::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    Vec2 local = parent_->WorldMatrix().Inverse().Apply(world.xy());
    float z = world.z;
    // Mirrors the sum in position(): world z 6 under parents at 2 and 3 stores 1.
    for (const Node* n = parent_; n; n = n->parent_) z -= n->localPosition_.z;
    localPosition_ = {local.x, local.y, z};
}

float Node::rotationZ() const {
    float r = 0;
    // The sum is not wrapped: 350 under a parent at 20 gives 370.
    for (const Node* n = this; n; n = n->parent_) r += n->localEuler_.z;
    return r;
}

void Node::SetRotationZ(float degrees) {
    float parentRot = parent_ ? parent_->rotationZ() : 0.0f;
    localEuler_.z = degrees - parentRot;
}

// Multiplies the stored scales only; the squash from x and y angles that LocalMatrix() applies is
// left out.
Vec2 Node::lossyScale() const {
    Vec2 s{1, 1};
    for (const Node* n = this; n; n = n->parent_) {
        s.x *= n->localScale_.x;
        s.y *= n->localScale_.y;
    }
    return s;
}

void Node::RotateAround(Vec2 center, float degrees) {
    const float r = degrees * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    const Vec3 p = position();
    const Vec2 d = p.xy() - center;
    // Turning offset (1, 0) by 90 degrees gives (0, 1); z is kept.
    SetPosition({center.x + cs * d.x - sn * d.y, center.y + sn * d.x + cs * d.y, p.z});
    SetRotationZ(rotationZ() + degrees);
}

Vec2 Node::up() const {
    float r = rotationZ() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vec2 Node::right() const {
    float r = rotationZ() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

// Hands ownership to the caller, who must store the node again or it is deleted. parent_ and
// scene_ stay as they were. The result is null when the owner's list no longer holds the node, as
// for a root that DestroyScene has already taken out.
std::unique_ptr<Node> Node::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    return self;
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Node* p = parent; p; p = p->parent_)
        if (p == this) return;  // a node cannot move under its own subtree
    // Read the world pose before detaching, because it depends on the old parent. Scale is not
    // compensated, so the world scale may change.
    Vec3 worldPos = position();
    float worldRot = rotationZ();
    std::unique_ptr<Node> self = DetachFromOwner();
    if (!self) return;
    parent_ = parent;
    if (parent) {
        if (parent->scene_ != scene_) SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
    }
    // Comes last because it can run component callbacks, which should find the node fully in its
    // new place.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Node& Node::CreateChild(std::string name) {
    auto n = std::make_unique<Node>(std::move(name), scene_);
    Node& ref = *n;
    n->parent_ = this;
    // A new node has no components to notify, so copying the parent's state is enough.
    n->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(n));
    return ref;
}

// Takes the first child with a matching name at each level and never backs up to try a namesake.
// An empty path gives nullptr.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur == this ? nullptr : cur);
}

std::size_t Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Node::Attach(std::unique_ptr<Component> c) {
    // Set before Attached(), which may wake the component at once.
    c->node_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    Lifecycle::Current().Attached(ref);
}

void Node::Destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    Lifecycle::Current().QueueDestroy(*this);
}

void Node::DontDestroyOnLoad() {
    Node* root = this;
    while (root->parent_) root = root->parent_;
    Scene& persistent = App::Current().scenes().PersistentScene();
    if (root->scene_ == &persistent) return;
    std::unique_ptr<Node> self = root->DetachFromOwner();
    if (!self) return;
    // The whole tree moves, not just this node. Its active state does not depend on the scene, so
    // no callbacks are needed.
    self->SetSceneRecursive(&persistent);
    persistent.roots_.push_back(std::move(self));
}

}  // namespace engine
