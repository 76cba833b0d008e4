// In-place shuffle: every position, in order, swaps with a position drawn
// from the whole list (not only from the part not yet visited).
#pragma once

#include <utility>
#include <vector>

#include "engine/random/random.h"

namespace Vestrel::Game::ListExtensions {

template <class T>
void Shuffle(std::vector<T>& list, Engine::Random& random) {
    int count = static_cast<int>(list.size());
    for (int index = 0; index < count; ++index) {
        int j = random.Range(0, count);
        std::swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(j)]);
    }
}

}  // namespace Vestrel::Game::ListExtensions
