/*
 * Turns a Bezier path into straight edges of nearly equal length once, in the constructor, and
 * answers the distance queries from the resulting arrays. Sampling fills points and tangents,
 * measuring then needs the points, and carrying the normals needs both, so the three steps must
 * keep this order. The queries at a distance share one lookup that turns the distance into two
 * vertex indices and a blend fraction, and each then blends its own array. The arrays hold at
 * least one vertex, so index 0 stays valid even for a path without length.
 */
#include "engine/paths/vertex_path.h"

#include <algorithm>
#include <cmath>

namespace Vestrel::Engine {

namespace {

// An arc-length table entry: the curve up to parameter `t1` of `segment` has
// length `distance`; the entry before it ends at `t0` of the same segment.
struct ArcSample {
    float distance;
    int segment;
    float t0;
    float t1;
};

// Finer than the vertex spacing, so the arc length between vertices is even.
constexpr float TableStepsPerVertex = 4.0f;
// The lower bound keeps a short segment measured as a curve; the upper one limits time and memory
// per segment when the spacing is tiny.
constexpr int MinTableSteps = 8;
constexpr int MaxTableSteps = 20000;
constexpr float ZeroLength = 1e-6f;

// The control polygon is never shorter than its curve, so a step count based on it errs towards a
// finer table.
float ControlPolygonLength(const std::array<Vector3, 4>& p) {
    return Vector3::Distance(p[0], p[1]) + Vector3::Distance(p[1], p[2]) + Vector3::Distance(p[2], p[3]);
}

Vector3 RotateAbout(Vector3 v, Vector3 axis, float degrees) {
    return Quaternion::AngleAxis(degrees, axis) * v;
}

// A unit vector perpendicular to `tangent`, to the right of it seen from above.
Vector3 RightOf(Vector3 tangent) {
    // A vertical tangent is parallel to up and gives a zero cross product, so the z axis steps in:
    // for the tangent (0, 1, 0) the result is (1, 0, 0).
    Vector3 right = Vector3::Cross(Vector3{0.0f, 1.0f, 0.0f}, tangent).Normalized();
    if (right.SqrMagnitude() == 0.0f) {
        right = Vector3::Cross(tangent, Vector3{0.0f, 0.0f, 1.0f}).Normalized();
    }
    return right;
}

// Turns the frame vector `r` of the previous vertex (x0, t0) onto the vertex
// (x1, t1) without twisting it about the path.
Vector3 Reflect(Vector3 r, Vector3 x0, Vector3 t0, Vector3 x1, Vector3 t1) {
    // The first reflection swaps the two points, and the second takes the reflected tangent onto
    // the new one. Two reflections make a rotation, so the frame keeps its handedness. A
    // reflection whose vector is zero is skipped, which also avoids dividing by zero.
    const Vector3 v1 = x1 - x0;
    const float c1 = Vector3::Dot(v1, v1);
    Vector3 rL = r;
    Vector3 tL = t0;
    if (c1 > 0.0f) {
        rL = r - v1 * (2.0f / c1 * Vector3::Dot(v1, r));
        tL = t0 - v1 * (2.0f / c1 * Vector3::Dot(v1, t0));
    }
    const Vector3 v2 = t1 - tL;
    const float c2 = Vector3::Dot(v2, v2);
    Vector3 result = c2 > 0.0f ? rL - v2 * (2.0f / c2 * Vector3::Dot(v2, rL)) : rL;
    // Keep it exactly perpendicular and of unit length against rounding drift.
    result = (result - t1 * Vector3::Dot(result, t1)).Normalized();
    // If projecting out the tangent leaves nothing, a fresh perpendicular keeps a zero vector from
    // passing on to the later vertices.
    return result.SqrMagnitude() == 0.0f ? RightOf(t1) : result;
}

}  // namespace

VertexPath::VertexPath(const BezierPath& path, float vertexSpacing) : _isClosed(path.IsClosed()) {
    // Written as a negated comparison so that NaN is replaced by the default too.
    if (!(vertexSpacing > 0.0f) || !std::isfinite(vertexSpacing)) {
        vertexSpacing = DefaultVertexSpacing;
    }
    Sample(path, vertexSpacing);
    MeasureEdges();
    CarryNormals(path.GlobalNormalsAngle());
}

void VertexPath::Sample(const BezierPath& path, float vertexSpacing) {
    std::vector<ArcSample> table;
    float total = 0.0f;
    for (int segment = 0; segment < path.NumSegments(); ++segment) {
        const auto points = path.SegmentPoints(segment);
        // A polygon of length 2 at spacing 0.5 gives 2 * 4 / 0.5 = 16 table steps.
        const float estimate = ControlPolygonLength(points) * TableStepsPerVertex / vertexSpacing;
        // The cap at 1e9 comes before the cast because converting a float too large for int is
        // undefined.
        const int steps = std::clamp(static_cast<int>(std::ceil(std::min(estimate, 1e9f))), MinTableSteps, MaxTableSteps);
        Vector3 previous = points[0];
        for (int k = 1; k <= steps; ++k) {
            const float t0 = static_cast<float>(k - 1) / static_cast<float>(steps);
            const float t1 = static_cast<float>(k) / static_cast<float>(steps);
            const Vector3 point = BezierPath::Evaluate(points, t1);
            // The sum runs on across segments, so the table never decreases, as the binary search
            // below requires.
            total += Vector3::Distance(previous, point);
            table.push_back({total, segment, t0, t1});
            previous = point;
        }
    }

    // Also taken for a NaN or infinite total. The closed flag is cleared so that a single vertex
    // is not treated as a loop with an edge back to itself.
    if (!(total > ZeroLength) || !std::isfinite(total)) {
        _isClosed = false;
        _points = {path.Anchor(0)};
        _tangents = {Vector3{0.0f, 0.0f, 1.0f}};
        return;
    }

    // Rounding up keeps each step within the spacing: a length of 2.2 at 0.5 gives 5 intervals of
    // 0.44, hence 6 vertices on an open path and 5 on a closed one. A loop gets at least three so
    // that it does not collapse into a line run there and back.
    const int intervals = std::max(_isClosed ? 3 : 1, static_cast<int>(std::ceil(total / vertexSpacing)));
    const int vertices = _isClosed ? intervals : intervals + 1;
    _points.reserve(static_cast<std::size_t>(vertices));
    _tangents.reserve(static_cast<std::size_t>(vertices));
    for (int k = 0; k < vertices; ++k) {
        const float target = total * static_cast<float>(k) / static_cast<float>(intervals);
        auto entry = std::lower_bound(table.begin(), table.end(), target,
                                      [](const ArcSample& s, float d) { return s.distance < d; });
        // The defaults name the very end of the curve. They place the last vertex of an open path
        // without interpolation, and also serve if no table entry reaches the target.
        int segment = path.NumSegments() - 1;
        float t = 1.0f;
        if (k < intervals && entry != table.end()) {
            const float before = entry == table.begin() ? 0.0f : std::prev(entry)->distance;
            const float span = entry->distance - before;
            // Assumes even speed within one table step: with entries at 1.0 and 1.2, a target of
            // 1.05 lies a quarter of the way from t0 to t1. The span is zero only when the first
            // table step has no length.
            const float fraction = span > 0.0f ? std::clamp((target - before) / span, 0.0f, 1.0f) : 0.0f;
            segment = entry->segment;
            t = entry->t0 + (entry->t1 - entry->t0) * fraction;
        }
        const auto points = path.SegmentPoints(segment);
        _points.push_back(BezierPath::Evaluate(points, t));
        _tangents.push_back(BezierPath::Derivative(points, t).Normalized());
    }
    // Where the curve stalls (coincident control points) the derivative is
    // zero; the chord through the neighbouring vertices gives the direction.
    const std::size_t n = _points.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (_tangents[i].SqrMagnitude() > 0.0f) {
            continue;
        }
        // Neighbours wrap round on a closed path; at an open end the vertex stands in for its
        // missing neighbour, which leaves a one-sided chord.
        const std::size_t before = i > 0 ? i - 1 : (_isClosed ? n - 1 : i);
        const std::size_t after = i + 1 < n ? i + 1 : (_isClosed ? 0 : i);
        Vector3 chord = (_points[after] - _points[before]).Normalized();
        _tangents[i] = chord.SqrMagnitude() > 0.0f ? chord : Vector3{0.0f, 0.0f, 1.0f};
    }
}

std::size_t VertexPath::EdgeCount() const {
    const std::size_t n = _points.size();
    if (n < 2) {
        return 0;
    }
    // A closed path has one more edge, from the last vertex back to the first.
    return _isClosed ? n : n - 1;
}

void VertexPath::MeasureEdges() {
    const std::size_t n = _points.size();
    _distances.assign(n, 0.0f);
    float total = 0.0f;
    for (std::size_t i = 0; i < EdgeCount(); ++i) {
        if (i + 1 < n) {
            total += Vector3::Distance(_points[i], _points[i + 1]);
            _distances[i + 1] = total;
        } else {
            // The closing edge adds to the length but has no end vertex to store it in. A square
            // loop of side 1 has distances 0, 1, 2, 3 and length 4.
            total += Vector3::Distance(_points[i], _points[0]);
        }
    }
    _length = total;
    _times.assign(n, 0.0f);
    if (_length > 0.0f) {
        for (std::size_t i = 0; i < n; ++i) {
            _times[i] = _distances[i] / _length;
        }
        // On a closed path the last vertex comes before the closing edge, so its time must stay
        // below 1.
        if (!_isClosed) {
            _times[n - 1] = 1.0f;
        }
    }
}

void VertexPath::CarryNormals(float globalAngle) {
    const std::size_t n = _points.size();
    std::vector<Vector3> frame(n);
    // Only the first vertex picks its own direction; each later one derives from its predecessor,
    // so the loop has to run in order.
    frame[0] = RightOf(_tangents[0]);
    for (std::size_t i = 1; i < n; ++i) {
        frame[i] = Reflect(frame[i - 1], _points[i - 1], _tangents[i - 1], _points[i], _tangents[i]);
    }
    if (_isClosed && n > 1) {
        // The frame carried once round does not in general meet the first
        // one; spread the difference so the loop closes without a jump.
        const Vector3 around = Reflect(frame[n - 1], _points[n - 1], _tangents[n - 1], _points[0], _tangents[0]);
        // The signed angle about the first tangent that turns the carried frame onto the original
        // one.
        const float sine = Vector3::Dot(Vector3::Cross(around, frame[0]), _tangents[0]);
        const float cosine = Vector3::Dot(around, frame[0]);
        const float mismatch = std::atan2(sine, cosine) * (180.0f / 3.14159265358979f);
        for (std::size_t i = 1; i < n; ++i) {
            // A mismatch of 40 degrees over four vertices turns them by 0, 10, 20 and 30 degrees,
            // and the last 10 fall on the closing edge.
            const float share = mismatch * static_cast<float>(i) / static_cast<float>(n);
            frame[i] = RotateAbout(frame[i], _tangents[i], share);
        }
    }
    _normals.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The global angle comes after the loop is closed, so it turns each vertex equally and
        // leaves the mismatch unaffected.
        _normals[i] = RotateAbout(frame[i], _tangents[i], globalAngle).Normalized();
    }
}

VertexPath::Place VertexPath::Locate(float distance, EndOfPathInstruction end) const {
    const std::size_t n = _points.size();
    if (n < 2 || !(_length > 0.0f)) {
        // The default place blends vertex 0 with itself, so callers need no special case for a
        // path without length.
        return {};
    }
    // Sorted out before the switch because fmod of an infinite value is NaN, which would spoil the
    // search below.
    if (!std::isfinite(distance)) {
        distance = (end == EndOfPathInstruction::Stop && std::isinf(distance)) ? (distance > 0.0f ? _length : 0.0f) : 0.0f;
    }
    Place place;
    float d = distance;
    switch (end) {
        case EndOfPathInstruction::Loop:
            // fmod keeps the sign of its input: on a length of 10, a distance of -1 stays -1 and
            // is then lifted to 9.
            d = std::fmod(distance, _length);
            if (d < 0.0f) {
                d += _length;
            }
            // Adding the length to a tiny negative remainder can round to the length itself, which
            // is the start of the next round.
            if (!(d < _length)) {
                d = 0.0f;
            }
            break;
        case EndOfPathInstruction::Reverse: {
            // One period is the way out and back. On a length of 10, a distance of 13 reads as 20
            // - 13 = 7, travelling backwards.
            const float period = 2.0f * _length;
            float r = std::fmod(distance, period);
            if (r < 0.0f) {
                r += period;
            }
            if (r > _length) {
                d = std::max(0.0f, period - r);
                place.backwards = true;
            } else {
                d = r;
            }
            break;
        }
        case EndOfPathInstruction::Stop:
            d = std::clamp(distance, 0.0f, _length);
            break;
    }
    // The first vertex beyond the distance ends the edge, so the one before it starts it. Where
    // several vertices share a distance, the last of them is chosen, which skips edges without
    // length.
    auto after = std::upper_bound(_distances.begin(), _distances.end(), d);
    std::size_t from = static_cast<std::size_t>(std::distance(_distances.begin(), after));
    from = from == 0 ? 0 : from - 1;
    // At the end of an open path no edge starts at the last vertex, so the place is the full end
    // of the final edge.
    if (!_isClosed && from >= n - 1) {
        place.from = n - 2;
        place.to = n - 1;
        place.fraction = 1.0f;
        return place;
    }
    place.from = from;
    place.to = (from + 1) % n;
    // Vertex 0 stores distance 0, so the closing edge must take its end from the total length.
    const float edgeEnd = place.to == 0 ? _length : _distances[place.to];
    const float edge = edgeEnd - _distances[from];
    place.fraction = edge > 0.0f ? std::clamp((d - _distances[from]) / edge, 0.0f, 1.0f) : 0.0f;
    return place;
}

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    const Place place = Locate(distance, end);
    return Vector3::Lerp(_points[place.from], _points[place.to], place.fraction);
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    const Place place = Locate(distance, end);
    Vector3 direction = Vector3::Lerp(_tangents[place.from], _tangents[place.to], place.fraction).Normalized();
    // Opposite tangents cancel out halfway between them; the tangent at the edge's start then
    // gives the direction.
    if (direction.SqrMagnitude() == 0.0f) {
        direction = _tangents[place.from];
    }
    return place.backwards ? -direction : direction;
}

// The normal is not reversed on the way back, so a follower under `Reverse` turns round without
// tipping over.
Vector3 VertexPath::GetNormalAtDistance(float distance, EndOfPathInstruction end) const {
    const Place place = Locate(distance, end);
    const Vector3 normal = Vector3::Lerp(_normals[place.from], _normals[place.to], place.fraction).Normalized();
    return normal.SqrMagnitude() > 0.0f ? normal : _normals[place.from];
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    return Quaternion::LookRotation(GetDirectionAtDistance(distance, end), GetNormalAtDistance(distance, end));
}

float VertexPath::GetClosestDistanceAlongPath(Vector3 point) const {
    const std::size_t n = _points.size();
    float bestSquared = 0.0f;
    float bestDistance = 0.0f;
    bool found = false;
    for (std::size_t i = 0; i < EdgeCount(); ++i) {
        const Vector3 a = _points[i];
        const Vector3 edge = _points[(i + 1) % n] - a;
        const float lengthSquared = Vector3::Dot(edge, edge);
        // Projects the point onto the edge and clamps to its ends: 3 units along an edge of length
        // 2 gives t = 1.
        const float t = lengthSquared > 0.0f ? std::clamp(Vector3::Dot(point - a, edge) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        const float squared = (point - (a + edge * t)).SqrMagnitude();
        // The strict comparison keeps the earlier edge on a tie.
        if (!found || squared < bestSquared) {
            found = true;
            bestSquared = squared;
            bestDistance = _distances[i] + edge.Magnitude() * t;
        }
    }
    return bestDistance;
}

}  // namespace Vestrel::Engine
