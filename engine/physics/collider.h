// Colliders: the shapes through which objects touch. A collider's shape sits
// at `Center` in its object's local space and follows the object's world
// position, rotation and scale. A trigger collider reports trigger enter and
// exit; other colliders report collision enter when a non-kinematic body is
// involved. The object's layer decides, through the physics world's layer
// matrix, what it can touch. The first collider or rigid body of a world
// installs the world's physics.
#pragma once

#include "engine/math/vector3.h"
#include "engine/physics/collision_shape.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class Rigidbody;

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) {
        _isTrigger = trigger;
        NoteChange();
    }
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) {
        _center = center;
        NoteChange();
    }

    // The live rigid body on this object or the nearest ancestor, if any.
    Rigidbody* AttachedRigidbody() const;
    // The shape where the object stands now.
    WorldShape GetWorldShape() const;

    // Installs the world's physics if it has none yet.
    void Awake() override;

protected:
    // The shape from the collider's own fields; a setter of one of them
    // calls NoteChange, which tells the physics to read the collider again
    // (it reads a collider again only when something it depends on may have
    // changed).
    virtual WorldShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const = 0;
    void NoteChange();

private:
    Vector3 _center;
    bool _isTrigger = false;
};

// A sphere of `Radius`, scaled by the largest of the object's scale factors.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : _radius(radius) {}
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        NoteChange();
    }

protected:
    WorldShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;

private:
    float _radius;
};

// A box of `Size`, turned and scaled with the object.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vector3 size = Vector3::One()) : _size(size) {}
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) {
        _size = size;
        NoteChange();
    }

protected:
    WorldShape MakeShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;

private:
    Vector3 _size;
};

}  // namespace Vestrel::Engine
