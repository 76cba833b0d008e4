// Steps a world through many short frames, as a running game would: a frame
// adds only a bounded amount of time, so long spans go frame by frame.
#pragma once

#include <cmath>

#include "engine/world/world.h"

namespace Vestrel::Game {

// Frames of `frame` seconds, as many as fit in `seconds` (rounded to whole frames).
inline void RunFrames(Engine::World& world, float seconds, float frame = 0.1f) {
    const long count = std::lround(seconds / frame);
    for (long i = 0; i < count; ++i) world.Step(frame);
}

}  // namespace Vestrel::Game
