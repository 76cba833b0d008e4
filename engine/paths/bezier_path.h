// A cubic Bezier path through an ordered list of anchor points, with the
// control points placed automatically so the curve passes smoothly through
// every anchor.
//
// Control points: at an inner anchor the tangent runs along the bisector of
// the directions to its two neighbours; the control point on each side lies
// along it at `AutoControlLength` (0.3) of the distance to that neighbour. At
// the two ends of an open path the outer control point lies halfway between
// the end anchor and the next control point, so the curve leaves its ends
// without a kink. A path of one anchor has no segment; a closed path has a
// segment from its last anchor back to its first.
//
// `GlobalNormalsAngle` turns every normal of the derived vertex path about its
// tangent (degrees). Changing it, like any change, advances `Revision()`, so
// holders of a derived vertex path know to rebuild it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vector3.h"

namespace Vestrel::Engine {

class BezierPath {
public:
    static constexpr float AutoControlLength = 0.3f;

    // One anchor at the origin.
    BezierPath();
    // Through `anchors` in order; at least one anchor (an empty list gives one
    // anchor at the origin).
    explicit BezierPath(std::span<const Vector3> anchors, bool isClosed = false);

    int NumAnchors() const { return static_cast<int>(_anchors.size()); }
    Vector3 Anchor(int index) const { return _anchors[static_cast<std::size_t>(index)]; }
    bool IsClosed() const { return _isClosed; }
    int NumSegments() const;
    // The four points of segment `index`: anchor, control, control, anchor.
    std::array<Vector3, 4> SegmentPoints(int index) const;

    float GlobalNormalsAngle() const { return _globalNormalsAngle; }
    void SetGlobalNormalsAngle(float degrees);

    // Advances on every change of the curve or its normals.
    std::uint32_t Revision() const { return _revision; }

    static Vector3 Evaluate(const std::array<Vector3, 4>& segment, float t);
    static Vector3 Derivative(const std::array<Vector3, 4>& segment, float t);

private:
    void PlaceControlPoints();

    std::vector<Vector3> _anchors;
    // Two control points per segment, in segment order.
    std::vector<Vector3> _controls;
    bool _isClosed = false;
    float _globalNormalsAngle = 0.0f;
    std::uint32_t _revision = 0;
};

}  // namespace Vestrel::Engine
