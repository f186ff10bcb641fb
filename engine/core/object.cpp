#include "engine/core/object.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::slots() {
    static std::vector<Slot> s(1);
    return s;
}

std::vector<uint32_t>& ObjectRegistry::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

Handle ObjectRegistry::add(Object* object) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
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
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    freeList().push_back(handle.index);
}

size_t ObjectRegistry::liveCount() { return slots().size() - 1 - freeList().size(); }

}  // namespace engine
