/*
 * Visit walks a node tree parent-first while components report unset links, and ThrowIfMissing,
 * called afterwards, turns the gathered reports into one exception.
 */
#include "engine/scene/Links.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

void LinkCheck::ThrowIfMissing(const std::string& scene) const {
    // Reports add up across Visit calls, so several roots can share one check.
    if (missing_.empty()) return;
    std::string text = "scene '" + scene + "' is missing required links:";
    for (const std::string& m : missing_) text += "\n  " + m;
    throw MissingLinkError(text);
}

std::string LinkCheck::NodePath() const {
    std::string path;
    for (const Node* n : path_) {
        if (!path.empty()) path += '/';
        path += n->name();
    }
    return path;
}

void LinkCheck::Visit(const Node& root) {
    // Must precede the RequireLinks calls: Require builds its node path from path_ as each link is
    // reported.
    path_.push_back(&root);
    for (const auto& c : root.components()) c->RequireLinks(*this);
    for (std::size_t i = 0; i < root.childCount(); ++i) Visit(root.child(i));
    path_.pop_back();
}

}  // namespace engine
