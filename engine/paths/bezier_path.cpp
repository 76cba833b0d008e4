/*
 * Turns anchors into cubic segments: construction settles the anchor list and the closed flag,
 * then places the controls, with those at 2i and 2i + 1 belonging to segment i. SegmentPoints
 * gathers a segment's four points, which the static Evaluate and Derivative take with a t from 0
 * to 1.
 */
#include "engine/paths/bezier_path.h"

#include <algorithm>

namespace Vestrel::Engine {

BezierPath::BezierPath() : BezierPath(std::span<const Vector3>{}) {}

BezierPath::BezierPath(std::span<const Vector3> anchors, bool isClosed)
    : _anchors(anchors.begin(), anchors.end()), _isClosed(isClosed) {
    if (_anchors.empty()) {
        _anchors.push_back(Vector3{});
    }
    // A lone anchor cannot close, or NumSegments would count one segment from the anchor to
    // itself.
    if (_anchors.size() < 2) {
        _isClosed = false;
    }
    PlaceControlPoints();
}

int BezierPath::NumSegments() const {
    const int anchors = NumAnchors();
    return _isClosed ? anchors : anchors - 1;
}

// The caller keeps `index` below NumSegments(); on a closed path of 4 anchors, segment 3 ends at
// anchor 0.
std::array<Vector3, 4> BezierPath::SegmentPoints(int index) const {
    const auto i = static_cast<std::size_t>(index);
    const std::size_t next = (i + 1) % _anchors.size();
    return {_anchors[i], _controls[2 * i], _controls[2 * i + 1], _anchors[next]};
}

void BezierPath::SetGlobalNormalsAngle(float degrees) {
    _globalNormalsAngle = degrees;
    ++_revision;
}

Vector3 BezierPath::Evaluate(const std::array<Vector3, 4>& p, float t) {
    const float u = 1.0f - t;
    return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

// The change per unit of t, not a unit tangent: at t = 0 it is three times the step from the
// anchor to its control.
Vector3 BezierPath::Derivative(const std::array<Vector3, 4>& p, float t) {
    const float u = 1.0f - t;
    return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) + (p[3] - p[2]) * (3.0f * t * t);
}

void BezierPath::PlaceControlPoints() {
    const int anchors = NumAnchors();
    const int segments = NumSegments();
    _controls.assign(static_cast<std::size_t>(2 * std::max(segments, 0)), Vector3{});
    if (segments <= 0) {
        ++_revision;
        return;
    }
    // The % of a negative int is not positive, so the count is added before the second %: with 4
    // anchors, -1 becomes 3.
    auto wrap = [anchors](int i) { return static_cast<std::size_t>((i % anchors + anchors) % anchors); };
    for (int i = 0; i < anchors; ++i) {
        const Vector3 anchor = _anchors[wrap(i)];
        const bool hasPrevious = i > 0 || _isClosed;
        const bool hasNext = i < anchors - 1 || _isClosed;
        Vector3 direction{};
        float previousDistance = 0.0f;
        float nextDistance = 0.0f;
        if (hasPrevious) {
            const Vector3 offset = _anchors[wrap(i - 1)] - anchor;
            direction -= offset.Normalized();
            previousDistance = offset.Magnitude();
        }
        if (hasNext) {
            const Vector3 offset = _anchors[wrap(i + 1)] - anchor;
            direction += offset.Normalized();
            nextDistance = offset.Magnitude();
        }
        direction = direction.Normalized();
        // The control point before this anchor ends the previous segment; the
        // one after it starts the next segment.
        if (hasPrevious) {
            const std::size_t segment = wrap(i - 1);
            _controls[2 * segment + 1] = anchor - direction * (previousDistance * AutoControlLength);
        }
        if (hasNext) {
            _controls[2 * static_cast<std::size_t>(i)] = anchor + direction * (nextDistance * AutoControlLength);
        }
    }
    // With two anchors the order counts, as the second average reads the control just moved:
    // anchors at x = 0 and 10 get controls 3 and 7, then (0 + 7) / 2 = 3.5 and (10 + 3.5) / 2 =
    // 6.75.
    if (!_isClosed) {
        const std::size_t last = _controls.size() - 1;
        _controls[0] = (_anchors.front() + _controls[1]) * 0.5f;
        _controls[last] = (_anchors.back() + _controls[last - 1]) * 0.5f;
    }
    ++_revision;
}

}  // namespace Vestrel::Engine
