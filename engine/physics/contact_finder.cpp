#include "engine/physics/contact_finder.h"

#include <algorithm>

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

Aabb SweptBounds(const WorldShape& shape, Vector3 motion) {
    const Aabb now = shape.GetBounds();
    if (!Moved(motion)) return now;
    return now.Encapsulating({now.min - motion, now.max - motion});
}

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
    grid.Build(
        colliders.size(), [&](std::size_t i) { return colliders[i].bounds; },
        [&](std::size_t i) { return IsPassive(colliders[i]); });
}

void ContactFinder::Find(std::span<const ColliderSnapshot> colliders, const SpatialGrid& grid,
                         const LayerCollisionMatrix& layers, std::vector<ContactPair>& contacts) {
    contacts.clear();
    // The grid's pairs come as index a < b; the serials follow the indices.
    grid.ForEachIntersectingPair([&](std::uint32_t a, std::uint32_t b) {
        ContactKind kind{};
        if (Touch(colliders[a], colliders[b], layers, kind)) {
            contacts.push_back({colliders[a].serial, colliders[b].serial, kind});
        }
    });
    std::sort(contacts.begin(), contacts.end());
}

}  // namespace Vestrel::Engine
