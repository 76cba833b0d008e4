// Where a thing is as the bot sees the river from above: its height left out.
#pragma once

#include "engine/math/vector3.h"

namespace Vestrel::Bot {

inline Engine::Vector3 Flat(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace Vestrel::Bot
