/*
 * Hands out registry slots to objects and reports misuse of weak references. An object's
 * constructor takes a slot through add and its destructor gives it back through remove, which
 * steps the slot's generation so that old handles stop matching. Slot 0 exists from the start and
 * is never handed out, so index 0 can mean null.
 */
#include "engine/core/object.h"
#include <cassert>
#include <set>
#include <string>
#include <tuple>
#include <typeindex>
#include "engine/core/log.h"
#include "engine/core/type_names.h"

namespace engine {

Handle ObjectRegistry::add(Object* object) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    // The slot freed last is reused first and keeps the generation that remove gave it.
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].object = object;
    return {index, s[index].generation};
}

void ObjectRegistry::remove(Handle handle) {
    auto& s = slots();
    if (handle.index == 0 || handle.index >= s.size()) return;
    Slot& slot = s[handle.index];
    // A second removal with the same handle ends here, so an index cannot enter the free list
    // twice.
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    // Example: slot 5 at generation 1 goes to 2, so handle {5, 1} no longer resolves and the next
    // object there gets {5, 2}.
    ++slot.generation;
    freeList().push_back(handle.index);
}

// Slot 0 is neither live nor free, hence the one taken off.
size_t ObjectRegistry::liveCount() { return slots().size() - 1 - freeList().size(); }

namespace detail {

// Once per target (per type for empty references): a stale reference read
// every frame shows one line, and every other object lost shows its own.
void reportDeadUse(Handle handle, const std::type_info& type) {
    static std::set<std::tuple<uint32_t, uint32_t, std::type_index>> reported;
    if (!reported.emplace(handle.index, handle.generation, std::type_index(type)).second) return;
    std::string ref = "Ref<" + cppTypeName(type) + ">";
    if (handle.index == 0)
        Log::error(ref + " used while it refers to nothing");
    else
        Log::error(ref + " used after its object was destroyed (object #" + std::to_string(handle.index) +
                   ", generation " + std::to_string(handle.generation) + ")");
    assert(!"a weak reference was used without a live target");
}

void reportWrongType(const Object& target, const Object* sample) {
    std::string given = "an object of type " + cppTypeName(typeid(target));
    if (sample)
        Log::error("A reference to a " + cppTypeName(typeid(*sample)) + " was given " + given + ": left empty");
    else
        Log::error("A reference was given " + given + " with no live target to check it against: left empty");
}

}  // namespace detail

}  // namespace engine
