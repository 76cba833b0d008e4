#include "engine/physics/contact_finder.h"

#include <algorithm>

#include "engine/physics/standing_colliders.h"

namespace Vestrel::Engine {

namespace {

bool Moved(Vector3 motion) { return motion.SqrMagnitude() > 0.0f; }

bool Touching(const ColliderSnapshot& a, const ColliderSnapshot& b) {
    if (ShapesOverlap(a.shape, b.shape)) return true;
    const Vector3 relative = a.motion - b.motion;
    if (!Moved(relative)) return false;
    // a's inner sphere along its path relative to b, and b's along its path
    // relative to a; both end where the shapes stand now.
    return SweptSphereTouchesShape(b.shape, a.shape.center - relative, a.shape.center, a.shape.InnerRadius()) ||
           SweptSphereTouchesShape(a.shape, b.shape.center + relative, b.shape.center, b.shape.InnerRadius());
}

}  // namespace

Aabb SweptBounds(const WorldShape& shape, Vector3 motion) { return SweptBounds(shape.GetBounds(), motion); }

bool ContactFinder::Touch(const ColliderSnapshot& a, const ColliderSnapshot& b, const LayerCollisionMatrix& layers,
                          ContactKind& kind) {
    if (a.owner == b.owner || (a.body != 0 && a.body == b.body)) return false;
    if (!layers.Collides(a.layer, b.layer) || (IsPassive(a) && IsPassive(b))) return false;
    // A trigger makes a trigger contact, otherwise a non-kinematic body a
    // collision.
    kind = a.isTrigger || b.isTrigger ? ContactKind::Trigger : ContactKind::Collision;
    return Touching(a, b);
}

void ContactFinder::Index(std::span<const ColliderSnapshot> colliders, SpatialGrid& grid) {
    grid.Build(colliders.size(), [&](std::size_t i) { return colliders[i].bounds; }, [&](std::size_t i) {
        return static_cast<std::uint8_t>((IsPassive(colliders[i]) ? SpatialGrid::Passive : 0u) | (colliders[i].still ? 2u : 0u));
    });
}

void ContactFinder::Find(std::span<const ColliderSnapshot> colliders, const SpatialGrid& grid,
                         const StandingColliders& standing, const LayerCollisionMatrix& layers,
                         std::vector<ContactPair>& contacts) {
    contacts.clear();
    auto test = [&](const ColliderSnapshot& older, const ColliderSnapshot& newer) {
        ContactKind kind{};
        if (Touch(older, newer, layers, kind)) contacts.push_back({older.serial, newer.serial, kind});
    };
    // The grid's pairs come as index a < b; the serials follow the indices.
    grid.ForEachIntersectingPair([&](std::uint32_t a, std::uint32_t b) { test(colliders[a], colliders[b]); });
    // The moved ones by place, so that neighbours search the standing ones'
    // memory one after another; the contacts are sorted below.
    if (!standing.HoldsAny()) {
        std::sort(contacts.begin(), contacts.end());
        return;
    }
    grid.ForEachBoxByPlace([&](std::uint32_t index) {
        const ColliderSnapshot& moved = colliders[index];
        if (moved.still) return;
        standing.ForEachHeldNear(moved.bounds, layers.CollisionMask(moved.layer), !IsPassive(moved), [&](std::uint32_t box) {
            const ColliderSnapshot& still = standing.At(box);
            if (still.serial < moved.serial) {
                test(still, moved);
            } else {
                test(moved, still);
            }
        });
    });
    std::sort(contacts.begin(), contacts.end());
}

}  // namespace Vestrel::Engine
