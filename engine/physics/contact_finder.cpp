#include "engine/physics/contact_finder.h"

#include <algorithm>

namespace Vestrel::Engine {

namespace {

float AxisOf(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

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
    if (!layers.Collides(a.layer, b.layer)) return false;
    if (a.isTrigger || b.isTrigger) {
        kind = ContactKind::Trigger;
    } else if (a.dynamic || b.dynamic) {
        kind = ContactKind::Collision;
    } else {
        return false;
    }
    return Touching(a, b);
}

void ContactFinder::Find(std::span<const ColliderSnapshot> colliders, const LayerCollisionMatrix& layers,
                         std::vector<ContactPair>& contacts) {
    contacts.clear();
    if (colliders.size() < 2) return;

    // Sweep along the axis on which the colliders spread furthest.
    Aabb all = colliders.front().bounds;
    for (const ColliderSnapshot& c : colliders) all = all.Encapsulating(c.bounds);
    const Vector3 spread = all.max - all.min;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);

    _intervals.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        _intervals.push_back({AxisOf(colliders[i].bounds.min, axis), AxisOf(colliders[i].bounds.max, axis),
                              static_cast<std::uint32_t>(i)});
    }
    std::sort(_intervals.begin(), _intervals.end(), [](const Interval& a, const Interval& b) {
        return a.lo != b.lo ? a.lo < b.lo : a.index < b.index;
    });
    for (std::size_t i = 0; i < _intervals.size(); ++i) {
        const ColliderSnapshot& a = colliders[_intervals[i].index];
        for (std::size_t j = i + 1; j < _intervals.size() && _intervals[j].lo <= _intervals[i].hi; ++j) {
            const ColliderSnapshot& b = colliders[_intervals[j].index];
            if (!a.bounds.Intersects(b.bounds)) continue;
            ContactKind kind{};
            if (!Touch(a, b, layers, kind)) continue;
            contacts.push_back(a.serial < b.serial ? ContactPair{a.serial, b.serial, kind}
                                                   : ContactPair{b.serial, a.serial, kind});
        }
    }
    std::sort(contacts.begin(), contacts.end());
}

}  // namespace Vestrel::Engine
