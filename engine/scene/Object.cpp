#include "engine/scene/Object.h"

#include "engine/core/SlotMap.h"

namespace engine {
namespace {
// Every object of the process by its id. A slot freed by a destroyed object gets a new
// generation, so the ids (and handles) of the destroyed object find nothing.
SlotMap<Object*>& TheRegistry() {
    static SlotMap<Object*> r;
    return r;
}
}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
    const SlotKey key = TheRegistry().Insert(object);
    return {key.index, key.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    TheRegistry().Erase({id.index, id.generation});
}

Object* ObjectRegistry::Find(ObjectId id) {
    Object* const* object = TheRegistry().Find({id.index, id.generation});
    return object ? *object : nullptr;
}

}  // namespace engine
