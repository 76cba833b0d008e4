// The path-search component of an agent: asks the scene's navigation grid for
// a path and hands the result to a callback. The search runs at once, so the
// callback is called before StartPath returns, and it is always called: with
// no navigation grid in the scene the result reports an error.
#pragma once

#include <functional>

#include "engine/math/vector3.h"
#include "engine/navigation/grid_path_search.h"
#include "engine/navigation/navigation_path.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class Seeker : public Component {
public:
    using Callback = std::function<void(const NavigationPathPtr&)>;

    // How far from a blocked end point the search looks for a walkable node.
    float nearestNodeDistance = GridPathSearch::DefaultNearestNodeDistance;

    void StartPath(Vector3 start, Vector3 end, const Callback& onComplete);
};

}  // namespace Vestrel::Engine
