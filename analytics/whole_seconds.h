// Clock ticks as the whole seconds that analytics reports carry: truncated
// toward zero and kept within the 32-bit int range.
#pragma once

#include <cstdint>

#include "core/saturating_int.h"
#include "engine/time/clock.h"

namespace Vestrel::Game {

constexpr std::int32_t WholeSeconds(std::int64_t ticks) {
    return Core::SaturateToInt32(ticks / Engine::Clock::TicksPerSecond);
}

}  // namespace Vestrel::Game
