// Live components of one type, kept by the components themselves in
// onEnable/onDisable, so systems need not walk the scene tree every frame.
// The order is not meaningful: removal swaps the last entry into the gap.
#pragma once
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledComponents {
public:
    static const std::vector<T*>& all() { return items(); }
    static void add(T* item) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
    }
    static void remove(T* item) {
        auto& v = items();
        auto it = std::find(v.begin(), v.end(), item);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
