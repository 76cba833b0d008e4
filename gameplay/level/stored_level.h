// The stored level number: the settings store's integer "Level" (default
// 0), read at every use, and the level after it.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/world/world.h"

namespace Vestrel::Game {

inline constexpr const char* LevelKey = "Level";

inline std::int32_t StoredLevel(Engine::World& world) { return world.Settings().GetInt(LevelKey, 0); }

// level + 1, staying at the top of the int range instead of overflowing.
inline std::int32_t NextLevel(std::int32_t level) {
    return level == std::numeric_limits<std::int32_t>::max() ? level : level + 1;
}

}  // namespace Vestrel::Game
