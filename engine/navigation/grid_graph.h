// A grid of square navigation nodes on a horizontal plane: `width` nodes
// along x by `depth` nodes along z, each `nodeSize` wide, centred on `center`.
// A scan records where the nodes stand and which of them are walkable: a node
// is blocked when a sphere of `collisionDiameter` x `nodeSize` about its centre
// touches an obstacle shape; and how far each node lies from blocked ground.
// Moving `center` changes nothing until the next scan; queries always use the
// last scan.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/collision_shape.h"

namespace Vestrel::Engine {

struct GridCell {
    int x = 0;
    int z = 0;
    friend bool operator==(GridCell, GridCell) = default;
};

class GridGraph {
public:
    Vector3 center{};
    int width = 60;
    int depth = 720;
    float nodeSize = 1.0f;
    // In nodes: 1 tests a sphere as wide as a node.
    float collisionDiameter = 1.0f;
    // Layers of the obstacle colliders that block nodes.
    std::uint32_t obstacleMask = 0xFFFFFFFFu;

    // Lays the nodes out from the current settings and marks each one that
    // touches any of `obstacles` as blocked. A grid with a non-positive width,
    // depth or node size has no nodes.
    void Scan(std::span<const WorldShape> obstacles);

    bool IsScanned() const { return _scanned; }
    int ScannedWidth() const { return _width; }
    int ScannedDepth() const { return _depth; }
    float ScannedNodeSize() const { return _nodeSize; }
    int NodeCount() const { return _width * _depth; }
    // Tells this scan from every other scan in the process (a copy of a graph
    // keeps the scan it copied): what is worked out from a scan stays good
    // while the serial is unchanged. Zero before the first scan.
    std::uint64_t ScanSerial() const { return _scanSerial; }

    bool Contains(GridCell cell) const { return cell.x >= 0 && cell.z >= 0 && cell.x < _width && cell.z < _depth; }
    bool IsWalkable(GridCell cell) const;
    Vector3 NodePosition(GridCell cell) const;
    // The node whose square holds `point` (seen from above), if any.
    std::optional<GridCell> CellAt(Vector3 point) const;
    // The walkable node nearest `point` whose square holds it or lies within
    // `searchRadius` world units of it (seen from above); ties go to the
    // first in row order.
    std::optional<GridCell> NearestWalkable(Vector3 point, float searchRadius) const;

    // A world point in grid units, seen from above: node (x, z) covers
    // [x, x + 1] x [z, z + 1]; and back, at the grid's height.
    Vector2 ToGridUnits(Vector3 point) const;
    Vector3 FromGridUnits(Vector2 point) const;

    int Index(GridCell cell) const { return cell.z * _width + cell.x; }
    GridCell CellOf(int index) const { return {index % _width, index / _width}; }
    const std::vector<std::uint8_t>& Walkable() const { return _walkable; }
    // Per node, in row order: the steps (straight or diagonal) from it to the
    // nearest blocked node or off the grid, at most `MaxClearance`; 0 for a
    // blocked node. Every node fewer steps away than this is walkable.
    const std::vector<std::uint8_t>& Clearance() const { return _clearance; }
    static constexpr int MaxClearance = 255;

private:
    void MeasureClearance();

    // The corner of node (0, 0) away from the others.
    Vector3 _origin{};
    int _width = 0;
    int _depth = 0;
    float _nodeSize = 1.0f;
    bool _scanned = false;
    std::uint64_t _scanSerial = 0;
    std::vector<std::uint8_t> _walkable;
    std::vector<std::uint8_t> _clearance;
};

}  // namespace Vestrel::Engine
