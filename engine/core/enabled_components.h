// Live components of one type, kept by the components themselves in
// onEnable/onDisable, so systems need not walk the scene tree every frame.
// The order is not meaningful: removal swaps the last entry into the gap.
// Each entry knows its own place (EnabledListed), so adding and removing
// cost the same with thousands listed as with a few.
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class EnabledComponents;

// A base of every T listed in EnabledComponents<T>: its place in the list.
template <class T>
class EnabledListed {
    friend class EnabledComponents<T>;
    static constexpr size_t UNLISTED = static_cast<size_t>(-1);
    size_t enabledSlot_ = UNLISTED;
};

template <class T>
class EnabledComponents {
public:
    static const std::vector<T*>& all() { return items(); }
    static void add(T* item) {
        size_t& slot = slotOf(item);
        if (slot != EnabledListed<T>::UNLISTED) return;
        auto& v = items();
        slot = v.size();
        v.push_back(item);
    }
    static void remove(T* item) {
        size_t& slot = slotOf(item);
        if (slot == EnabledListed<T>::UNLISTED) return;
        auto& v = items();
        T* last = v.back();
        v[slot] = last;
        slotOf(last) = slot;
        v.pop_back();
        slot = EnabledListed<T>::UNLISTED;
    }

private:
    static size_t& slotOf(T* item) { return static_cast<EnabledListed<T>*>(item)->enabledSlot_; }
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
