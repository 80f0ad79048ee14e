/*
 * Walks node trees so that components can report unset links, then raises one error naming
 * everything collected.
 */
#include "engine/scene/Links.h"

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

void LinkCheck::ThrowIfMissing(const std::string& scene) const {
    if (missing_.empty()) return;
    std::string text = "scene '" + scene + "' is missing required links:";
    for (const std::string& m : missing_) text += "\n  " + m;
    throw MissingLinkError(text);
}

void LinkCheck::Visit(const Node& root) {
    // Restoring this path on the way out keeps siblings apart: children of A read A/B, then A/C,
    // not A/B/C.
    const std::string outer = node_;
    node_ = outer.empty() ? root.name() : outer + "/" + root.name();
    for (const auto& c : root.components()) c->RequireLinks(*this);
    for (std::size_t i = 0; i < root.childCount(); ++i) Visit(root.child(i));
    node_ = outer;
}

}  // namespace engine
