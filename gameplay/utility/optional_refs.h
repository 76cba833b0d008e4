// Scene references that may be unset: an effect is played or stopped only
// when it is set, and an array entry past the end of its array reads as
// unset, so nothing indexes past an array.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

// The entry at `index`, or an empty handle when the array is shorter.
template <class T>
Engine::Ref<T> EntryOrUnset(const std::vector<Engine::Ref<T>>& entries, std::size_t index) {
    return index < entries.size() ? entries[index] : Engine::Ref<T>();
}

inline void PlayIfSet(const Engine::Ref<Engine::ParticleSystem>& effect) {
    if (effect) effect->Play();
}

inline void StopIfSet(const Engine::Ref<Engine::ParticleSystem>& effect) {
    if (effect) effect->Stop();
}

}  // namespace Vestrel::Game
