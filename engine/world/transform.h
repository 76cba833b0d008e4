// The position, rotation and scale of a game object, and its place in the
// object hierarchy (parent and ordered children).
//
// Local values are relative to the parent; world values go through the whole
// parent chain: position = parent position + parent rotation * (parent scale
// * local position), rotation = parent rotation * local rotation, scale
// multiplies component by component. Euler angles are degrees in [0, 360).
//
// Watching: the world's physics module may watch a transform, so that it
// need not read again what it read from the world pose until that may have
// changed. A watched transform tells the module once, through
// PhysicsModule::OnPlacementChanged with its object, that its world pose may
// have changed (its local pose was set, even to the value it had, or an
// ancestor's was, or it or an ancestor moved to another parent), and is no
// longer watched from then on. A transform that is not watched and has no
// watched descendant pays nothing for this.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Vestrel::Engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& gameObject) : _gameObject(gameObject) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _gameObject; }

    // Hierarchy
    Transform* Parent() const { return _parent; }
    // Moves this object under parent (nullptr: to the root), last among its
    // children. With worldPositionStays the world pose is kept. Parenting an
    // object under itself or its own descendant, or moving a destroyed object
    // or under one (see World), throws ArgumentException.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Throws ArgumentException for an index outside 0 to ChildCount() - 1.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    // A direct child by name, or a path of names joined by '/'; nullptr when absent.
    Transform* Find(std::string_view path) const;

    // Watching (see above): idempotent; an object is unwatched before it is
    // destroyed by whoever watches it.
    void WatchPose();
    void UnwatchPose();
    bool PoseWatched() const { return _poseWatched; }

    // Local pose
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) {
        _localPosition = position;
        PoseChanged();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) {
        _localRotation = Quaternion::Normalize(rotation);
        PoseChanged();
    }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        _localRotation = Quaternion::Euler(degrees);
        PoseChanged();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) {
        _localScale = scale;
        PoseChanged();
    }

    // World pose
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const {
        return Quaternion::Inverse(Rotation()) * worldDirection;
    }

    // Turns forward toward the point; nothing changes when the point is where the object is.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }
    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);

private:
    friend class World;

    // Tells the watched transforms of this subtree, if any.
    void PoseChanged() {
        if (_watchedBelow != 0) TellWatched();
    }
    void TellWatched();

    GameObject& _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    // The watched transforms of this subtree, this one included.
    std::uint32_t _watchedBelow = 0;
    bool _poseWatched = false;
};

}  // namespace Vestrel::Engine
