// Collider shapes placed in the world (spheres and oriented boxes) and the
// exact geometric tests the physics and the navigation grid run on them:
// overlap of two shapes, overlap with a sphere, a ray cast and a sphere swept
// along a segment.
#pragma once

#include <array>
#include <optional>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Vestrel::Engine {

// An axis-aligned box given by its corners.
struct Aabb {
    Vector3 min;
    Vector3 max;

    bool Intersects(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
    Aabb Expanded(float margin) const {
        const Vector3 m{margin, margin, margin};
        return {min - m, max + m};
    }
    Aabb Encapsulating(const Aabb& other) const;
};

struct WorldShape {
    enum class Kind { Sphere, Box };

    Kind kind = Kind::Sphere;
    Vector3 center;
    // Sphere only.
    float radius = 0.0f;
    // Box only: the box's own x, y and z axes in the world, unit length, and
    // its half size along each.
    std::array<Vector3, 3> axes{Vector3{1.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}, Vector3{0.0f, 0.0f, 1.0f}};
    Vector3 halfExtents;

    static WorldShape Sphere(Vector3 center, float radius);
    static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);

    Aabb GetBounds() const;
    // Whether every coordinate, axis and size is a finite number; no test
    // below gives a meaningful answer for a shape that is not.
    bool IsFinite() const;
    // The radius of the largest sphere about the centre that fits inside.
    float InnerRadius() const;
    WorldShape MovedBy(Vector3 offset) const;
};

float SquaredDistanceToShape(const WorldShape& shape, Vector3 point);
bool ShapeOverlapsSphere(const WorldShape& shape, Vector3 center, float radius);
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
// Distance along the unit `direction` at which the ray enters the shape, if it
// does so within `maxDistance`. A ray that starts inside a shape does not hit
// it. For a shape so far from the origin of the ray, or so large, that the
// arithmetic in floats would overflow, the distance is computed in double and
// rounded: a finite distance or no hit (the distance of a ray that travels
// beyond the largest float to the shape is not a float: no hit).
std::optional<float> RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance);
// Whether a sphere of `radius` moved from `from` to `to` touches the shape on
// the way (the ends included).
bool SweptSphereTouchesShape(const WorldShape& shape, Vector3 from, Vector3 to, float radius);

}  // namespace Vestrel::Engine
