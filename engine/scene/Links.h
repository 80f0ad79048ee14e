// Required links between scene objects, checked once when a scene is built: a builder that
// forgets one fails at load, naming it, instead of leaving a pointer that quietly does nothing.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Node;

/// Thrown by a scene load whose build left required links unset; `what()` names every one as
/// "Type.link (node path)". The scene is discarded without waking any of its components.
class MissingLinkError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

/// Collects the links that components report missing through `Component::RequireLinks`.
class LinkCheck {
  public:
    /// Records `link` (written "Type.member") as missing when `target` is null or empty (a
    /// pointer, a function, a handle).
    template <class Target>
    void Require(const Target& target, const char* link) {
        if (!static_cast<bool>(target))
            missing_.push_back(std::string(link) + " (" + NodePath() + ")");
    }
    /// Each element of a filled array of links.
    template <class Array>
    void RequireEach(const Array& targets, const char* link) {
        for (const auto* t : targets) Require(t, link);
    }

    const std::vector<std::string>& missing() const { return missing_; }
    /// Throws MissingLinkError for the scene `scene` when a link is missing.
    void ThrowIfMissing(const std::string& scene) const;

    /// Asks every component under `root` (inactive ones too) for its required links.
    void Visit(const Node& root);

  private:
    /// The names from the root down to the node being visited, joined by '/': made only for a
    /// missing link, as a restart's scene has hundreds of nodes and none missing.
    std::string NodePath() const;
    std::vector<const Node*> path_;
    std::vector<std::string> missing_;
};

}  // namespace engine
