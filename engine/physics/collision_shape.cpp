/*
 * Builds sphere and box shapes and answers distance, overlap, ray and sweep questions about them.
 * Box tests first move the point, ray or segment into the box's own axes, so that the rest works
 * on a box centred at zero whose faces lie at plus and minus the half extents. That relies on
 * unit, mutually perpendicular axes, which WorldShape::Box takes from its rotation. Overlap and
 * sweep tests compare squared distances and count bare touching as contact. Ray casts run in float
 * and switch to a double version when intermediate values stop being finite. No state is kept
 * between calls.
 */
#include "engine/physics/collision_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vestrel::Engine {

namespace {

// Compared with the length of a cross product of two unit axes, which is the sine of the angle
// between them: about a millionth of a radian.
constexpr float ParallelAxisEpsilon = 1e-6f;

Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

float Component(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// `point` in the box's own axes, relative to its centre.
Vector3 ToBoxSpace(const WorldShape& box, Vector3 point) {
    const Vector3 d = point - box.center;
    return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}

// The centre is not subtracted, as it is for a point. Lengths survive the change of axes, so a
// distance or segment fraction found in box space holds in the world unchanged.
Vector3 DirectionToBoxSpace(const WorldShape& box, Vector3 direction) {
    return {Vector3::Dot(direction, box.axes[0]), Vector3::Dot(direction, box.axes[1]),
            Vector3::Dot(direction, box.axes[2])};
}

// Half the extent of the box along the unit `axis`.
float ProjectedRadius(const WorldShape& box, Vector3 axis) {
    // Each half edge adds the length of its shadow on the axis. A cube of half size 1 turned 45
    // degrees about z reaches 0.707 + 0.707 + 0 = 1.414 along world x.
    return box.halfExtents.x * std::abs(Vector3::Dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(Vector3::Dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(Vector3::Dot(box.axes[2], axis));
}

// Separating axis test: two boxes are apart exactly when their shadows on one of 15 axes are,
// namely the three face normals of each and the nine cross products of their edges. The comparison
// is strict, so boxes that just touch overlap.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const Vector3 between = b.center - a.center;
    auto separates = [&](Vector3 axis) {
        const float length = axis.Magnitude();
        // Parallel edges give a cross product near zero, whose direction is rounding noise and
        // could report a false gap. Skipping it loses nothing, since the face normals cover that
        // arrangement.
        if (length < ParallelAxisEpsilon) {
            return false;
        }
        axis = axis / length;
        return std::abs(Vector3::Dot(between, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
    };
    for (const Vector3& axis : a.axes) {
        if (separates(axis)) return false;
    }
    for (const Vector3& axis : b.axes) {
        if (separates(axis)) return false;
    }
    for (const Vector3& u : a.axes) {
        for (const Vector3& v : b.axes) {
            if (separates(Vector3::Cross(u, v))) return false;
        }
    }
    return true;
}

// Smallest squared distance from the segment a + t d (t in [0, 1]) to the
// origin-centred box of half size h. The squared distance is a convex,
// piecewise quadratic function of t; it is minimised on each piece.
float SegmentToBoxSquared(Vector3 a, Vector3 d, Vector3 h) {
    // Room for both ends of the segment and two face crossings on each of three axes: 2 + 3 * 2 =
    // 8.
    std::array<float, 8> breaks{};
    std::size_t count = 0;
    breaks[count++] = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = Component(a, axis);
        const float step = Component(d, axis);
        const float half = Component(h, axis);
        // An axis without movement crosses no face, and its step cannot be divided by.
        if (step == 0.0f) continue;
        for (float face : {-half, half}) {
            const float t = (face - start) / step;
            if (t > 0.0f && t < 1.0f) breaks[count++] = t;
        }
    }
    breaks[count++] = 1.0f;
    // At most eight entries: an insertion sort.
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && breaks[j] < breaks[j - 1]; --j) std::swap(breaks[j], breaks[j - 1]);
    }

    // Every candidate t is measured with the true distance rather than the fitted quadratic, so a
    // slightly misrounded t still yields the distance of a point on the segment.
    auto squaredAt = [&](float t) {
        float sum = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            const float p = Component(a, axis) + Component(d, axis) * t;
            const float excess = std::max(0.0f, std::abs(p) - Component(h, axis));
            sum += excess * excess;
        }
        return sum;
    };

    // The loop below measures the lower end of each piece, which leaves out the last break, t = 1.
    float best = squaredAt(1.0f);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        best = std::min(best, squaredAt(breaks[i]));
        const float lo = breaks[i];
        const float hi = breaks[i + 1];
        // Two faces crossed at the same moment, as at a box edge, leave an empty piece.
        if (!(hi > lo)) continue;
        // On this piece each axis is either inside its slab or beyond one
        // fixed face; sum the quadratics of the axes beyond a face.
        const float mid = 0.5f * (lo + hi);
        best = std::min(best, squaredAt(mid));
        float quadratic = 0.0f;
        float linear = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            const float p = Component(a, axis) + Component(d, axis) * mid;
            const float half = Component(h, axis);
            if (std::abs(p) <= half) continue;
            // Signed distance past the face at t = 0; at t it is offset + step * t, whose square
            // supplies the terms summed below.
            const float offset = Component(a, axis) - (p > 0.0f ? half : -half);
            const float step = Component(d, axis);
            quadratic += step * step;
            linear += 2.0f * step * offset;
        }
        // Zero means that the axes beyond a face do not move on this piece: the distance is
        // constant there and the midpoint has already measured it.
        if (quadratic > 0.0f) {
            // The lowest point of the parabola, clamped because the sum holds on this piece alone.
            // For h = (1, 1, 1), a = (1, 3, 0) and d = (2, -2, 0), quadratic is 8 and linear is
            // -8, so t = 0.5: the point (2, 2, 0), at squared distance 2 from the box.
            const float t = std::clamp(-linear / (2.0f * quadratic), lo, hi);
            best = std::min(best, squaredAt(t));
        }
    }
    return best;
}

// The ray tests again in double precision, for a shape whose float
// arithmetic overflows (one far out, or huge): every difference, product and
// sum of finite floats fits a double. The distance is rounded to a float; one
// that no float holds is no hit.
struct Wide {
    double x;
    double y;
    double z;

    explicit Wide(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    Wide(double x, double y, double z) : x(x), y(y), z(z) {}
    Wide operator-(const Wide& other) const { return {x - other.x, y - other.y, z - other.z}; }
    double Dot(const Wide& other) const { return x * other.x + y * other.y + z * other.z; }
    double operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }
};

std::optional<float> WideDistance(double distance, float maxDistance) {
    constexpr double Largest = std::numeric_limits<float>::max();
    // The negated comparison also turns away NaN. The check against the largest float matters when
    // maxDistance is infinite, and must precede the cast, which is undefined for a value out of
    // range.
    if (!(distance >= 0.0) || distance > static_cast<double>(maxDistance) || distance > Largest) return std::nullopt;
    const auto rounded = static_cast<float>(distance);
    if (rounded > maxDistance) return std::nullopt;
    return rounded;
}

std::optional<float> RaycastSphereWide(const WorldShape& sphere, Vector3 origin, Vector3 direction, float maxDistance) {
    const Wide m = Wide(origin) - Wide(sphere.center);
    const double radius = sphere.radius;
    const double c = m.Dot(m) - radius * radius;
    if (c <= 0.0) return std::nullopt;
    const double b = m.Dot(Wide(direction));
    const double discriminant = b * b - c;
    if (b > 0.0 || discriminant < 0.0) return std::nullopt;
    return WideDistance(-b - std::sqrt(discriminant), maxDistance);
}

// The slab test of RaycastShape carried out in double, including its rule that an origin inside or
// on the box is no hit.
std::optional<float> RaycastBoxWide(const WorldShape& box, Vector3 origin, Vector3 direction, float maxDistance) {
    const Wide between = Wide(origin) - Wide(box.center);
    const std::array<Wide, 3> axes{Wide(box.axes[0]), Wide(box.axes[1]), Wide(box.axes[2])};
    const Wide o{between.Dot(axes[0]), between.Dot(axes[1]), between.Dot(axes[2])};
    const Wide d{Wide(direction).Dot(axes[0]), Wide(direction).Dot(axes[1]), Wide(direction).Dot(axes[2])};
    const Wide half(box.halfExtents);
    if (std::abs(o.x) <= half.x && std::abs(o.y) <= half.y && std::abs(o.z) <= half.z) return std::nullopt;
    double enter = 0.0;
    double leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0) {
            if (std::abs(o[axis]) > half[axis]) return std::nullopt;
            continue;
        }
        double t0 = (-half[axis] - o[axis]) / d[axis];
        double t1 = (half[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return WideDistance(enter, maxDistance);
}

float SegmentToPointSquared(Vector3 from, Vector3 to, Vector3 point) {
    const Vector3 d = to - from;
    const float lengthSquared = Vector3::Dot(d, d);
    // A segment of zero length counts as its starting point. Otherwise the projection is clamped
    // to the ends: from (0, 0, 0) to (4, 0, 0) with the point (5, 1, 0), 20 / 16 = 1.25 becomes 1,
    // and the squared distance is 2.
    const float t = lengthSquared > 0.0f ? std::clamp(Vector3::Dot(point - from, d) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (point - (from + d * t)).SqrMagnitude();
}

}  // namespace

Aabb Aabb::Encapsulating(const Aabb& other) const { return {Min(min, other.min), Max(max, other.max)}; }

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
    WorldShape shape;
    shape.kind = Kind::Sphere;
    shape.center = center;
    // A negative radius counts as its absolute value, so the sums of radii in the tests do not
    // shrink.
    shape.radius = std::abs(radius);
    return shape;
}

WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    WorldShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    // Normalised because the dot products with these axes are read as distances along them.
    shape.axes = {(rotation * Vector3{1.0f, 0.0f, 0.0f}).Normalized(), (rotation * Vector3{0.0f, 1.0f, 0.0f}).Normalized(),
                  (rotation * Vector3{0.0f, 0.0f, 1.0f}).Normalized()};
    shape.halfExtents = {std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)};
    return shape;
}

// The tightest world-aligned box around the shape where it stands; SweptBounds adds its motion. A
// finite shape can still have infinite bounds: a centre at 3e38 with radius 1e38 passes the
// largest float.
Aabb WorldShape::GetBounds() const {
    if (kind == Kind::Sphere) {
        const Vector3 r{radius, radius, radius};
        return {center - r, center + r};
    }
    const Vector3 extent{ProjectedRadius(*this, Vector3{1.0f, 0.0f, 0.0f}), ProjectedRadius(*this, Vector3{0.0f, 1.0f, 0.0f}),
                         ProjectedRadius(*this, Vector3{0.0f, 0.0f, 1.0f})};
    return {center - extent, center + extent};
}

bool WorldShape::IsFinite() const {
    if (!center.IsFinite()) return false;
    if (kind == Kind::Sphere) return std::isfinite(radius);
    return axes[0].IsFinite() && axes[1].IsFinite() && axes[2].IsFinite() && halfExtents.IsFinite();
}

float WorldShape::InnerRadius() const {
    if (kind == Kind::Sphere) return radius;
    // The thinnest direction decides. A plate with half extents (5, 0.1, 5) is swept by
    // ContactFinder as a sphere of 0.1, far smaller than the plate itself.
    return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

WorldShape WorldShape::MovedBy(Vector3 offset) const {
    WorldShape moved = *this;
    moved.center = center + offset;
    return moved;
}

float SquaredDistanceToShape(const WorldShape& shape, Vector3 point) {
    if (shape.kind == WorldShape::Kind::Sphere) {
        // Zero for a point inside. The radius has to come off before squaring: at distance 5 from
        // a sphere of radius 3 the result is 2 * 2 = 4, not 25 - 9.
        const float distance = std::max(0.0f, Vector3::Distance(point, shape.center) - shape.radius);
        return distance * distance;
    }
    const Vector3 local = ToBoxSpace(shape, point);
    const Vector3 excess{std::max(0.0f, std::abs(local.x) - shape.halfExtents.x),
                         std::max(0.0f, std::abs(local.y) - shape.halfExtents.y),
                         std::max(0.0f, std::abs(local.z) - shape.halfExtents.z)};
    return excess.SqrMagnitude();
}

// The radius must not be negative, since squaring drops its sign; OverlapSphere passes the
// absolute value that WorldShape::Sphere stored.
bool ShapeOverlapsSphere(const WorldShape& shape, Vector3 center, float radius) {
    if (shape.kind == WorldShape::Kind::Sphere) {
        const float reach = shape.radius + radius;
        return (center - shape.center).SqrMagnitude() <= reach * reach;
    }
    return SquaredDistanceToShape(shape, center) <= radius * radius;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == WorldShape::Kind::Sphere) return ShapeOverlapsSphere(b, a.center, a.radius);
    if (b.kind == WorldShape::Kind::Sphere) return ShapeOverlapsSphere(a, b.center, b.radius);
    return BoxesOverlap(a, b);
}

std::optional<float> RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance) {
    // Where the float arithmetic would overflow, the same tests in double.
    if (shape.kind == WorldShape::Kind::Sphere) {
        const Vector3 m = origin - shape.center;
        const float c = Vector3::Dot(m, m) - shape.radius * shape.radius;
        // An origin inside or on the sphere is no hit. If both squares overflowed, c is NaN, fails
        // this comparison and reaches the double version through the discriminant.
        if (c <= 0.0f) return std::nullopt;
        const float b = Vector3::Dot(m, direction);
        // Not finite when any of these overflowed (a radius that did leaves
        // the origin inside).
        const float discriminant = b * b - c;
        if (!std::isfinite(discriminant)) return RaycastSphereWide(shape, origin, direction, maxDistance);
        if (b > 0.0f || discriminant < 0.0f) return std::nullopt;
        // The smaller root of t * t + 2 * b * t + c = 0, where the ray enters; the missing factor
        // of t * t is why direction must be unit length. From the origin along x to a sphere of
        // radius 2 at (10, 0, 0): c = 96, b = -10, discriminant 4, t = 10 - 2 = 8.
        const float t = -b - std::sqrt(discriminant);
        if (t < 0.0f || t > maxDistance) return std::nullopt;
        return t;
    }
    const Vector3 o = ToBoxSpace(shape, origin);
    const Vector3 d = DirectionToBoxSpace(shape, direction);
    // The slab differences below are no larger than |start| + half, so a finite sum here means
    // that none of them overflows. This comes before the inside test, which an overflowed
    // coordinate would mislead.
    if (!std::isfinite(std::abs(o.x) + shape.halfExtents.x) || !std::isfinite(std::abs(o.y) + shape.halfExtents.y) ||
        !std::isfinite(std::abs(o.z) + shape.halfExtents.z)) {
        return RaycastBoxWide(shape, origin, direction, maxDistance);
    }
    if (std::abs(o.x) <= shape.halfExtents.x && std::abs(o.y) <= shape.halfExtents.y &&
        std::abs(o.z) <= shape.halfExtents.z) {
        return std::nullopt;
    }
    // The ray is inside the box while it is between both faces on all three axes, so enter takes
    // the latest entry and leave the earliest exit. Starting from 0 and maxDistance drops hits
    // behind the origin or too far. From (-5, 0, 0) along x to a box of half size 1 at zero, the
    // slab spans 4 to 6: a hit at 4, or none if maxDistance is 3.
    float enter = 0.0f;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = Component(o, axis);
        const float step = Component(d, axis);
        const float half = Component(shape.halfExtents, axis);
        // A ray parallel to the two faces stays between them or misses; dividing would give
        // infinity, or NaN when it starts on a face.
        if (step == 0.0f) {
            if (std::abs(start) > half) return std::nullopt;
            continue;
        }
        float t0 = (-half - start) / step;
        float t1 = (half - start) / step;
        // A ray running against the axis meets the positive face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

// A moving sphere touches the shape when the path of its centre comes within the radius of it, so
// the sweep reduces to a distance from a segment. If from equals to, this is a plain overlap test.
bool SweptSphereTouchesShape(const WorldShape& shape, Vector3 from, Vector3 to, float radius) {
    if (shape.kind == WorldShape::Kind::Sphere) {
        const float reach = shape.radius + radius;
        return SegmentToPointSquared(from, to, shape.center) <= reach * reach;
    }
    const Vector3 a = ToBoxSpace(shape, from);
    // The displacement goes through the direction conversion; treated as a point, it would be
    // shifted by the box's centre.
    const Vector3 d = DirectionToBoxSpace(shape, to - from);
    return SegmentToBoxSquared(a, d, shape.halfExtents) <= radius * radius;
}

}  // namespace Vestrel::Engine
