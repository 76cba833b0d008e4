// Turning a transform toward a point: on the ground plane (LookAtXZ) or in
// full (LookAtSmooth), at once or by a capped turn.
#pragma once

#include "engine/math/vector3.h"
#include "engine/world/transform.h"

namespace Vestrel::Game::TransformExtensions {

// Faces the point's direction flattened onto the ground (world up).
void LookAtXZ(Engine::Transform& transform, Engine::Vector3 point);
// The same target, reached by a capped turn of at most `speed` degrees.
void LookAtXZ(Engine::Transform& transform, Engine::Vector3 point, float speed);
// Faces the point's direction with its height kept, by a capped turn.
void LookAtSmooth(Engine::Transform& transform, Engine::Vector3 point, float speed);

}  // namespace Vestrel::Game::TransformExtensions
