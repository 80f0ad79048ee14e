// Identity of engine objects (nodes and components) and handles that know when their target is
// gone: {index, generation} into one registry, so no dangling pointer survives a scene reload.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Index and generation of a live object; generation 0 never names a live object.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr std::uint64_t Packed() const { return (std::uint64_t(generation) << 32) | index; }
};

class Object;

/// Main-thread registry from ids to live objects; slots are reused with a new generation.
class ObjectRegistry {
  public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Find(ObjectId id);
};

/// Base of everything a handle may point at. Not copyable: identity is the address.
class Object {
  public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    virtual ~Object() { ObjectRegistry::Unregister(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Stable for the object's life; never reused by another live object.
    ObjectId id() const { return id_; }

  private:
    ObjectId id_;
};

/// A weak reference to an Object of type T: Get() answers nullptr once the target is destroyed.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(T* target)
        : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}  // NOLINT

    T* Get() const { return static_cast<T*>(ObjectRegistry::Find(id_)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId id() const { return id_; }
    bool operator==(const Handle&) const = default;

  private:
    ObjectId id_{};
};

}  // namespace engine
