// The colliders that stand still from step to step (neither their
// transforms, layers, own fields nor bodies changed since the last step, and
// no body carried them along), boxed once in grids that last between steps,
// so that a step neither reads, boxes nor sorts them again: the contact
// search looks into them only from the colliders that moved, and queries
// search them beside the step's own grid. The contact search has one grid
// over every box, which queries on several layers search too; each layer
// has one besides, so that a query on one layer, however wide, looks at the
// boxes of that layer only.
//
// A box whose collider moved, changed or left is dropped: it holds no
// collider until the next build. Colliders that came to stand still since
// the last build stay outside, in the step's own grid; the next build is
// due once the colliders carried there from step to step add up to what a
// build costs (the boxes it would hold), or once half its boxes are dropped,
// so that over many steps a step costs by the colliders that moved. Colliders
// so few that one sweep takes them all are not held at all.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/contact_finder.h"
#include "engine/physics/spatial_grid.h"

namespace Vestrel::Engine {

class StandingColliders {
public:
    // Replaces the boxes with `snapshots`, sorted by serial; `boxOf[i]` is
    // then the box of snapshots[i].
    void Build(const std::vector<ColliderSnapshot>& snapshots, std::vector<std::uint32_t>& boxOf);

    // The boxes, dropped ones included.
    std::size_t Size() const { return _snapshots.size(); }
    bool Holds(std::uint32_t box) const { return _heldLayer[box] != 0; }
    bool HoldsAny() const { return _held != 0; }
    const ColliderSnapshot& At(std::uint32_t box) const { return _snapshots[box]; }
    void Drop(std::uint32_t box);

    // Calls `visit(box)` for each box held on the layers of `layerMask` whose
    // bounds intersect `bounds`, passive ones only when `withPassive`, in no
    // particular order.
    template <class Visit>
    void ForEachHeldNear(const Aabb& bounds, std::uint32_t layerMask, bool withPassive, Visit visit) const {
        if (_held == 0 || (layerMask & _layerMask) == 0) return;
        const std::uint8_t leaveOut = withPassive ? std::uint8_t{0} : SpatialGrid::Passive;
        _all.ForEachBoxNear(bounds, leaveOut, [&](std::uint32_t box) {
            if ((_heldLayer[box] & layerMask) != 0) visit(box);
        });
    }

    // Replaces `out` with the boxes held on the layers of `layerMask` that
    // `gather(grid, candidates)` puts in `candidates` from each layer's grid,
    // in serial order.
    template <class Gather>
    void GatherHeld(std::uint32_t layerMask, Gather gather, std::vector<std::uint32_t>& out,
                    std::vector<std::uint32_t>& candidates) const {
        out.clear();
        const std::uint32_t layersHeld = layerMask & _layerMask;
        if (_held == 0 || layersHeld == 0) return;
        // A query on several layers gathers once, from the grid over every
        // box (a box's layer is in its word), and sorts what it keeps.
        if (std::popcount(layersHeld) > 1) {
            gather(_all, candidates);
            for (const std::uint32_t box : candidates) {
                if ((_heldLayer[box] & layerMask) != 0) out.push_back(box);
            }
            std::sort(out.begin(), out.end(),
                      [&](std::uint32_t a, std::uint32_t b) { return _snapshots[a].serial < _snapshots[b].serial; });
            return;
        }
        // A layer's boxes are in serial order already.
        for (const LayerGrid& layer : _layers) {
            if (!OnMask(layerMask, layer.layer)) continue;
            gather(layer.grid, candidates);
            for (const std::uint32_t local : candidates) {
                if (Holds(layer.first + local)) out.push_back(layer.first + local);
            }
        }
    }

    // Fewer colliders than this cost less swept with the moving ones than
    // searched by region.
    static constexpr std::size_t FewestHeld = 64;
    static bool WorthHolding(std::size_t standing) { return standing >= FewestHeld; }
    // After a step in which `outside` colliders stood still outside the
    // boxes held: whether the next step is to build the index again over the
    // colliders standing then (or clear it, when too few stand).
    bool BuildDue(std::size_t outside);

private:
    // The grid of one layer's boxes, which run from box `first` up to the
    // next layer's first. The grids are searched only by regions, of moving
    // colliders and of queries, so they have cells for any number of boxes;
    // class bit 0 for a passive box.
    struct LayerGrid {
        int layer = 0;
        std::uint32_t first = 0;
        SpatialGrid grid{0};
    };
    static bool OnMask(std::uint32_t mask, int layer) { return ((mask >> static_cast<unsigned>(layer)) & 1u) != 0; }

    // By layer, then serial; and per box the bit of its layer while held,
    // 0 once dropped (a look at one word, not at the snapshot, for a box
    // near but not held or on other layers).
    std::vector<ColliderSnapshot> _snapshots;
    std::vector<std::uint32_t> _heldLayer;
    SpatialGrid _all{0};
    std::vector<LayerGrid> _layers;
    // The layers of the boxes, one bit each.
    std::uint32_t _layerMask = 0;
    std::size_t _held = 0;
    // The standing colliders outside, summed over the steps since the build.
    std::size_t _carried = 0;
};

}  // namespace Vestrel::Engine
