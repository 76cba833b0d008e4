/*
 * Feeds collider shapes from the physics world to the graph, runs searches over it and writes each
 * outcome, found or failed, into a pooled result. A request made before any scan gets an error
 * result; it does not start a scan.
 */
#include "engine/navigation/navigation_grid.h"

#include <string>

#include "engine/physics/physics_world.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

void NavigationGrid::Start() {
    if (!_graph.IsScanned()) Scan();
}

void NavigationGrid::Scan() {
    const std::vector<WorldShape> obstacles = PhysicsWorld::Of(GetWorld()).CollectShapes(_graph.obstacleMask);
    _graph.Scan(obstacles);
}

NavigationPathPtr NavigationGrid::TakeResult() {
    ResultPool& pool = *_pool;
    NavigationPath* result;
    if (!pool.free.empty()) {
        // A reused result still carries its last request's error, points and claims, so it is set
        // back to defaults before it is handed out.
        result = pool.free.back();
        pool.free.pop_back();
        *result = NavigationPath{};
    } else {
        pool.free.reserve(pool.results.size() + 1);
        pool.results.push_back(std::make_unique<NavigationPath>());
        result = pool.results.back().get();
    }
    // The deleter frees nothing, because the pool's unique_ptr owns the object; it only lists the
    // pointer as free. Its copy of _pool keeps that owner alive.
    return NavigationPathPtr(result, [pool = _pool](NavigationPath* released) { pool->free.push_back(released); });
}

NavigationPathPtr NavigationGrid::FindPath(Vector3 start, Vector3 end, float nearestNodeDistance) {
    NavigationPathPtr result = TakeResult();
    result->startPoint = start;
    result->endPoint = end;
    if (!_graph.IsScanned()) {
        result->error = true;
        result->errorLog = "The navigation grid has not been scanned.";
    } else if (!_search.FindPath(_graph, start, end, result->vectorPath, nearestNodeDistance)) {
        result->error = true;
        result->errorLog =
            _search.LastSearchGaveUp()
                ? "No path: the search gave up after expanding " + std::to_string(_search.LastExpandedCount()) +
                      " nodes."
                : "No path: an end point is off the grid, has no walkable node near it, or cannot be reached.";
    }
    return result;
}

}  // namespace Vestrel::Engine
