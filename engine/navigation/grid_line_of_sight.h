// Whether a straight line over a grid graph keeps to walkable ground, in grid
// units (node (x, z) covers [x, x + 1] x [z, z + 1]). The line may not cross
// the inside of a blocked or off-grid node square; it may run along an edge or
// pass through a corner unless the squares on both sides of it there are
// blocked.
#pragma once

#include "engine/math/vector2.h"
#include "engine/navigation/grid_graph.h"

namespace Vestrel::Engine {

bool GridLineIsWalkable(const GridGraph& graph, Vector2 from, Vector2 to);

}  // namespace Vestrel::Engine
