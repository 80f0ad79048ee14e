// What a contact or trigger report tells the two components involved.
#pragma once

#include <cstdint>

namespace engine {

class Collider;
class Node;

/// One report: `self` is the receiving node's collider, `other` the one it touched. `otherId`
/// stays the same for the other collider's whole life and is never reused while it lives.
struct Contact {
    Collider* self = nullptr;
    Collider* other = nullptr;
    Node* otherNode = nullptr;
    std::uint64_t otherId = 0;
};

}  // namespace engine
