/*
 * Turns a collider's local fields and its object's transform into a world-space shape, and reports
 * field changes to the physics. GetWorldShape places the centre, then leaves the form to each
 * subclass's MakeShape. No shape is cached here, so each call reads the transform afresh.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

void Collider::Awake() { PhysicsWorld::Of(GetWorld()); }

void Collider::NoteChange() {
    if (!IsActiveAndEnabled()) return;
    if (auto* physics = dynamic_cast<PhysicsWorld*>(GetWorld().Physics())) physics->OnColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* node = &GetTransform(); node != nullptr; node = node->Parent()) {
        for (const auto& component : node->GetGameObject().Components()) {
            // The exact type match makes the static_cast sound and passes over classes derived
            // from Rigidbody.
            if (component == nullptr || typeid(*component) != typeid(Rigidbody)) continue;
            auto* body = static_cast<Rigidbody*>(component.get());
            // An inactive body does not end the search; an ancestor's may still be found.
            if (body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

WorldShape Collider::GetWorldShape() const {
    const Transform& transform = GetTransform();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.LossyScale();
    const Vector3 worldCenter = transform.Position() + rotation * Vector3::Scale(scale, _center);
    return MakeShape(worldCenter, rotation, scale);
}

WorldShape SphereCollider::MakeShape(Vector3 worldCenter, Quaternion, Vector3 scale) const {
    // Absolute values keep mirrored scales from shrinking the sphere: radius 0.5 under scale (1,
    // -3, 2) gives 1.5.
    const float factor = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return WorldShape::Sphere(worldCenter, std::abs(_radius) * factor);
}

WorldShape BoxCollider::MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
    return WorldShape::Box(worldCenter, rotation, Vector3::Scale(_size, scale) * 0.5f);
}

}  // namespace Vestrel::Engine
