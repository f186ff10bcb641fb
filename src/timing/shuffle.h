// The timing library's shared generator and random orders.
#pragma once
#include <array>
#include <cstddef>
#include <vector>
#include "engine/core/random.h"

namespace orrery::Utils {

// One shared generator, made on first use with the engine's default seed
// (from the clock, unless the engine's runs are seeded).
engine::Random& random();

// A new list of the elements in random order. Picks a random index of what
// is left, moves that element to the result and removes it from the input,
// so the input is left empty.
template <class T>
std::vector<T> shuffle(std::vector<T>& list) {
    std::vector<T> result;
    result.reserve(list.size());
    while (!list.empty()) {
        const auto index = static_cast<std::ptrdiff_t>(random().below(static_cast<int>(list.size())));
        result.push_back(std::move(list[static_cast<std::size_t>(index)]));
        list.erase(list.begin() + index);
    }
    return result;
}

// Shuffles a copy of the array; the array is unchanged.
template <class T, std::size_t N>
std::vector<T> shuffle(const std::array<T, N>& array) {
    std::vector<T> copy(array.begin(), array.end());
    return shuffle(copy);
}

template <class T, std::size_t N>
std::vector<T> shuffle(const T (&array)[N]) {
    return shuffle(std::to_array(array));
}

}  // namespace orrery::Utils
