// The scene's navigation grid: one grid graph, scanned for obstacles among
// the physics colliders (non-triggers on the graph's obstacle mask), and the
// path search over it. It scans itself before its first frame unless a scan
// has already been made; `Scan` rescans in full, taking the graph's current
// centre and size.
#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/grid_graph.h"
#include "engine/navigation/grid_path_search.h"
#include "engine/navigation/navigation_path.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class NavigationGrid : public Component {
public:
    GridGraph& Graph() { return _graph; }
    const GridGraph& Graph() const { return _graph; }
    // The search's settings (its expansion limit).
    GridPathSearch& Search() { return _search; }

    void Scan();

    // A finished result (never empty): on failure `error` is set, the point
    // list is empty and `errorLog` says why.
    NavigationPathPtr FindPath(Vector3 start, Vector3 end,
                               float nearestNodeDistance = GridPathSearch::DefaultNearestNodeDistance);

    // Nodes the last search expanded.
    int LastExpandedCount() const { return _search.LastExpandedCount(); }

    void Start() override;

private:
    // The results this grid has made. A handed-out result comes back to the
    // free list when its last holder lets go of it, even after the grid is
    // gone (the pool lives until then).
    struct ResultPool {
        std::vector<std::unique_ptr<NavigationPath>> results;
        // Room for every result is reserved, so giving one back never
        // allocates.
        std::vector<NavigationPath*> free;
    };
    NavigationPathPtr TakeResult();

    GridGraph _graph;
    GridPathSearch _search;
    std::shared_ptr<ResultPool> _pool = std::make_shared<ResultPool>();
};

}  // namespace Vestrel::Engine
