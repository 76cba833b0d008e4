// Finds which colliders touch at the end of a physics step, from a snapshot
// of every enabled collider, in one fixed order.
//
// Two colliders make contact when their layers collide in the matrix, they
// belong to different objects and not to the same rigid body, and they touch:
// a trigger contact when either is a trigger, otherwise a collision contact
// when at least one is carried by a non-kinematic body. Colliders whose bodies
// moved during the step are swept: the sphere inside each shape is carried
// along their relative motion against the other shape, so a fast bullet is
// caught by a thin unit it passed through between two steps.
//
// Only colliders whose bounds intersect are tested, as the physics' spatial
// grid pairs them, and never two passive ones (neither a trigger nor carried
// by a non-kinematic body), which cannot make contact: static scenery costs
// the search nothing however much of it stands together. Nor are two
// colliders that stood still since the last step (see StandingColliders):
// whether they touch is what it was, and the caller keeps that. Pairs come
// out sorted by the creation order of their first, then second collider (the
// first is always the older one).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/collision_shape.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/spatial_grid.h"

namespace Vestrel::Engine {

class StandingColliders;

struct ColliderSnapshot {
    // Creation order of the collider; unique and increasing.
    std::uint64_t serial = 0;
    WorldShape shape;
    Aabb bounds;
    // How far its body carried it during this step; zero when it did not move
    // by velocity.
    Vector3 motion;
    int layer = 0;
    bool isTrigger = false;
    // Its object, and its rigid body (0 when it has none).
    std::uint64_t owner = 0;
    std::uint64_t body = 0;
    // Carried by a non-kinematic body.
    bool dynamic = false;
    // Stood still since the last step: it did not move, and nothing it
    // depends on changed.
    bool still = false;
};

enum class ContactKind : std::uint8_t { Trigger, Collision };

struct ContactPair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    ContactKind kind = ContactKind::Trigger;

    friend bool operator==(const ContactPair&, const ContactPair&) = default;
    friend auto operator<=>(const ContactPair&, const ContactPair&) = default;
};

class ContactFinder {
public:
    // Builds `grid` over the colliders' bounds for Find, box i being
    // colliders[i], of class bit 0 when passive and bit 1 when still.
    static void Index(std::span<const ColliderSnapshot> colliders, SpatialGrid& grid);
    // The contacts among `colliders`, and between those of them that are not
    // still and the standing colliders, but none between two still ones.
    // `colliders` must be sorted by serial, and `grid` built over them by
    // Index; the standing colliders are still and none of `colliders`.
    // `contacts` is replaced.
    static void Find(std::span<const ColliderSnapshot> colliders, const SpatialGrid& grid,
                     const StandingColliders& standing, const LayerCollisionMatrix& layers,
                     std::vector<ContactPair>& contacts);

    // Whether the collider makes no contact with another passive one.
    static bool IsPassive(const ColliderSnapshot& collider) { return !collider.isTrigger && !collider.dynamic; }

    // Whether the two make contact, and of which kind.
    static bool Touch(const ColliderSnapshot& a, const ColliderSnapshot& b, const LayerCollisionMatrix& layers,
                      ContactKind& kind);
};

// The snapshot's bounds: its shape now and where its motion began; from the
// shape or from its bounds now.
Aabb SweptBounds(const WorldShape& shape, Vector3 motion);
inline Aabb SweptBounds(const Aabb& now, Vector3 motion) {
    if (!(motion.SqrMagnitude() > 0.0f)) return now;
    return now.Encapsulating({now.min - motion, now.max - motion});
}

}  // namespace Vestrel::Engine
