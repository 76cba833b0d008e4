#include "engine/world/transform.h"

#include <algorithm>

#include "core/errors.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

namespace {

float SafeDivide(float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; }

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw Core::ArgumentException("An object cannot be parented under itself or its own descendant.");
    }
    if (parent != nullptr && &parent->_gameObject.GetWorld() != &_gameObject.GetWorld()) {
        throw Core::ArgumentException("An object cannot be parented under an object of another world.");
    }
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
    }
    _parent = parent;
    if (_parent != nullptr) _parent->_children.push_back(this);
    if (worldPositionStays) SetPositionAndRotation(position, rotation);
    _gameObject.GetWorld().OnHierarchyChanged(_gameObject);
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw Core::ArgumentException("Child index out of range.");
    return *_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (_parent == nullptr) return 0;
    auto found = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(found - _parent->_children.begin());
}

Transform& Transform::Root() {
    Transform* node = this;
    while (node->_parent != nullptr) node = node->_parent;
    return *node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->_parent) {
        if (node == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : node->_children) {
            if (child->_gameObject.Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    Vector3 local = Quaternion::Inverse(Rotation()) * (worldPoint - Position());
    Vector3 scale = LossyScale();
    return {SafeDivide(local.x, scale.x), SafeDivide(local.y, scale.y), SafeDivide(local.z, scale.z)};
}

Vector3 Transform::Position() const {
    if (_parent == nullptr) return _localPosition;
    return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 position) {
    _localPosition = _parent == nullptr ? position : _parent->InverseTransformPoint(position);
}

Quaternion Transform::Rotation() const {
    if (_parent == nullptr) return _localRotation;
    return _parent->Rotation() * _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    rotation = Quaternion::Normalize(rotation);
    _localRotation = _parent == nullptr ? rotation : Quaternion::Normalize(Quaternion::Inverse(_parent->Rotation()) * rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    if (_parent == nullptr) return _localScale;
    return Vector3::Scale(_parent->LossyScale(), _localScale);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - Position();
    if (direction.Normalized() == Vector3::Zero()) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    Vector3 worldDelta = relativeTo == Space::Self ? TransformDirection(delta) : delta;
    SetPosition(Position() + worldDelta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

}  // namespace Vestrel::Engine
