/*
 * Sorts the snapshots by layer into one array, then builds one grid over all of it and one per
 * layer present, whose indices count from that layer's first box. Drop only zeroes a box's word,
 * so the grids keep dropped boxes until Build runs again. BuildDue adds to a running sum, so call
 * it once per step.
 */
#include "engine/physics/standing_colliders.h"

#include <array>

#include "engine/physics/layer_collision_matrix.h"

namespace Vestrel::Engine {

void StandingColliders::Build(const std::vector<ColliderSnapshot>& snapshots, std::vector<std::uint32_t>& boxOf) {
    // A counting sort by layer keeps each layer's boxes in serial order.
    std::array<std::uint32_t, LayerCollisionMatrix::LayerCount + 1> start{};
    // Counted one place up, so the sums give each layer's first box: layers 0, 2, 2 give starts 0,
    // 1, 1, 3.
    for (const ColliderSnapshot& snapshot : snapshots) ++start[static_cast<std::size_t>(snapshot.layer) + 1];
    for (std::size_t layer = 1; layer < start.size(); ++layer) start[layer] += start[layer - 1];
    _layers.clear();
    for (std::size_t layer = 0; layer + 1 < start.size(); ++layer) {
        if (start[layer + 1] == start[layer]) continue;
        LayerGrid& grid = _layers.emplace_back();
        grid.layer = static_cast<int>(layer);
        // Copied now, because placing the boxes below advances start.
        grid.first = start[layer];
    }
    _snapshots.resize(snapshots.size());
    boxOf.resize(snapshots.size());
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        const std::uint32_t box = start[static_cast<std::size_t>(snapshots[i].layer)]++;
        boxOf[i] = box;
        _snapshots[box] = snapshots[i];
    }
    auto passive = [&](std::uint32_t first) {
        return [this, first](std::size_t i) { return ContactFinder::IsPassive(_snapshots[first + i]); };
    };
    _all.Build(_snapshots.size(), [&](std::size_t i) { return _snapshots[i].bounds; }, passive(0));
    _layerMask = 0;
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        LayerGrid& layer = _layers[l];
        const std::uint32_t end = l + 1 < _layers.size() ? _layers[l + 1].first : static_cast<std::uint32_t>(_snapshots.size());
        layer.grid.Build(
            end - layer.first, [&](std::size_t i) { return _snapshots[layer.first + i].bounds; }, passive(layer.first));
        _layerMask |= 1u << static_cast<unsigned>(layer.layer);
    }
    _heldLayer.resize(_snapshots.size());
    for (std::size_t box = 0; box < _snapshots.size(); ++box) {
        _heldLayer[box] = 1u << static_cast<unsigned>(_snapshots[box].layer);
    }
    _held = _snapshots.size();
    _carried = 0;
}

void StandingColliders::Drop(std::uint32_t box) {
    // A second drop of the same box must not lower the count again.
    if (_heldLayer[box] == 0) return;
    _heldLayer[box] = 0;
    --_held;
}

bool StandingColliders::BuildDue(std::size_t outside) {
    // With too few, a build is due only while boxes remain to clear.
    if (!WorthHolding(_held + outside)) return Size() != 0;
    // A build costs about what carrying its boxes outside for one step does,
    // and at least what a sweep of the fewest worth holding does.
    _carried += outside;
    // With 100 held and 20 outside each step, the sum reaches 164 on the ninth step, at 180.
    return (outside != 0 && _carried >= _held + FewestHeld) || 2 * _held < Size();
}

}  // namespace Vestrel::Engine
