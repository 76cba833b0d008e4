/*
 * Computes world poses from the local ones on demand and keeps the parent and child links in step.
 * Nothing is cached: a world getter walks the parent chain at each call, and a world setter
 * converts its value into the parent's space, stores it as local and then reports the change.
 * Reports go through PoseChanged, which uses the per-node watch counts to skip subtrees without a
 * watch. Reparenting relies on all of this: it reads the world pose, reports, relinks, and then
 * may write the pose back.
 */
#include "engine/world/transform.h"

#include <algorithm>
#include <array>

#include "core/errors.h"
#include "engine/world/game_object.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {

namespace {

// A zero scale on an axis has no inverse; that axis yields 0 rather than infinity or NaN.
float SafeDivide(float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; }

// Calls visit for each level of the parent chain, from the root down to node,
// without recursion: a hierarchy may be deeper than the call stack.
template <class Visit>
void VisitFromRoot(const Transform& node, Visit visit) {
    constexpr std::size_t InlineDepth = 16;
    std::array<const Transform*, InlineDepth> shallow;  // filled up to depth before it is read
    std::vector<const Transform*> deep;
    std::size_t depth = 0;
    for (const Transform* level = &node; level != nullptr; level = level->Parent(), ++depth) {
        if (depth < InlineDepth) {
            shallow[depth] = level;
        } else {
            // The 17th level is the first that does not fit: the 16 pointers gathered so far are
            // copied over, so that deep holds the whole chain from index 0. At exactly 16 levels
            // the array alone is used and nothing is allocated.
            if (deep.empty()) deep.assign(shallow.begin(), shallow.end());
            deep.push_back(level);
        }
    }
    const Transform* const* chain = depth <= InlineDepth ? shallow.data() : deep.data();
    // The chain was gathered from node upward, so it is read backward to start at the root.
    for (std::size_t i = depth; i-- > 0;) visit(*chain[i]);
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Each level below the root applies its parent's world pose to its local one
// (see the header), in this order of operations.
Pose WorldPose(const Transform& node) {
    if (node.Parent() == nullptr) return {node.LocalPosition(), node.LocalRotation(), node.LocalScale()};
    Pose pose;
    bool root = true;
    VisitFromRoot(node, [&](const Transform& level) {
        if (root) {
            pose = {level.LocalPosition(), level.LocalRotation(), level.LocalScale()};
            root = false;
            return;
        }
        // Position comes first because it needs the parent's rotation and scale, which the next
        // two lines overwrite. With a parent at x = 1, unrotated and scaled by 2, a local x of 3
        // gives 1 + 2 * 3 = 7.
        pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, level.LocalPosition());
        pose.rotation = pose.rotation * level.LocalRotation();
        pose.scale = Vector3::Scale(pose.scale, level.LocalScale());
    });
    return pose;
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Setting the same parent again changes nothing, so the object also keeps its place among its
    // siblings.
    if (parent == _parent) return;
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw Core::ArgumentException("An object cannot be parented under itself or its own descendant.");
    }
    if (parent != nullptr && &parent->_gameObject.GetWorld() != &_gameObject.GetWorld()) {
        throw Core::ArgumentException("An object cannot be parented under an object of another world.");
    }
    if (_gameObject._destroyed || (parent != nullptr && parent->_gameObject._destroyed)) {
        throw Core::ArgumentException("A destroyed object neither moves in the hierarchy nor takes children.");
    }
    // Read while the old parent is still linked, as the world pose depends on that chain. All the
    // checks that throw come before this, so a refused move leaves the hierarchy as it was.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    // Told first, so that no watch of the subtree moves with it.
    PoseChanged();
    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
    }
    _parent = parent;
    if (_parent != nullptr) _parent->_children.push_back(this);
    // Expressed in the new parent's space, so this must follow the relinking. The local scale is
    // left as it is.
    if (worldPositionStays) SetPositionAndRotation(position, rotation);
    _gameObject.GetWorld().OnHierarchyChanged(_gameObject);
}

void Transform::WatchPose() {
    if (_poseWatched) return;
    _poseWatched = true;
    // Each node counts the watched transforms in its subtree, itself included, so a watch adds one
    // to every level up to the root. The flag keeps a repeated call from counting twice, and
    // UnwatchPose must walk the same chain to balance it.
    for (Transform* node = this; node != nullptr; node = node->_parent) ++node->_watchedBelow;
}

void Transform::UnwatchPose() {
    if (!_poseWatched) return;
    _poseWatched = false;
    for (Transform* node = this; node != nullptr; node = node->_parent) --node->_watchedBelow;
}

void Transform::TellWatched() {
    PhysicsModule* physics = _gameObject.GetWorld().Physics();
    auto tell = [&](Transform& node) {
        // The watch ends before the module hears of the change, so one set again during the call
        // stays in place.
        node.UnwatchPose();
        if (physics != nullptr) physics->OnPlacementChanged(node._gameObject);
    };
    // Most often the one watched is this one.
    if (_poseWatched && _watchedBelow == 1) return tell(*this);
    // Every watched transform of the subtree first, then each is told, so
    // that what the module does cannot change the walk.
    std::vector<Transform*> watched;
    std::vector<Transform*> pending{this};
    while (!pending.empty()) {
        Transform* node = pending.back();
        pending.pop_back();
        if (node->_poseWatched) watched.push_back(node);
        for (Transform* child : node->_children) {
            // Branches with a count of zero hold no watch and are skipped whole.
            if (child->_watchedBelow != 0) pending.push_back(child);
        }
    }
    for (Transform* node : watched) tell(*node);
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

// The walk starts at this transform itself, so an object counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->_parent) {
        if (node == &ancestor) return true;
    }
    return false;
}

// Takes one name per round: "arm/hand" first looks for "arm" among the direct children, then for
// "hand" among that child's. An empty path returns this transform, and among siblings of the same
// name the first one wins.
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
    Pose pose = WorldPose(*this);
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    Pose pose = WorldPose(*this);
    // Undoes TransformPoint in reverse order: the offset, then the rotation, then the scale.
    Vector3 local = Quaternion::Inverse(pose.rotation) * (worldPoint - pose.position);
    return {SafeDivide(local.x, pose.scale.x), SafeDivide(local.y, pose.scale.y), SafeDivide(local.z, pose.scale.z)};
}

Vector3 Transform::Position() const {
    if (_parent == nullptr) return _localPosition;
    // The local position is already in the parent's space, so this transform's own rotation and
    // scale play no part.
    return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 position) {
    _localPosition = _parent == nullptr ? position : _parent->InverseTransformPoint(position);
    PoseChanged();
}

Quaternion Transform::Rotation() const {
    if (_parent == nullptr) return _localRotation;
    Quaternion rotation = Quaternion::Identity();
    bool root = true;
    VisitFromRoot(*this, [&](const Transform& level) {
        rotation = root ? level._localRotation : rotation * level._localRotation;
        root = false;
    });
    return rotation;
}

void Transform::SetRotation(Quaternion rotation) {
    rotation = Quaternion::Normalize(rotation);
    // Solves world = parent * local for the local rotation, which is why the parent's inverse
    // stands on the left.
    _localRotation = _parent == nullptr ? rotation : Quaternion::Normalize(Quaternion::Inverse(_parent->Rotation()) * rotation);
    PoseChanged();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    if (_parent == nullptr) return _localScale;
    Vector3 scale;
    bool root = true;
    VisitFromRoot(*this, [&](const Transform& level) {
        scale = root ? level._localScale : Vector3::Scale(scale, level._localScale);
        root = false;
    });
    return scale;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - Position();
    if (direction.Normalized() == Vector3::Zero()) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    // Only the rotation is applied to a Self delta, so the object's scale does not stretch the
    // distance moved.
    Vector3 worldDelta = relativeTo == Space::Self ? TransformDirection(delta) : delta;
    SetPosition(Position() + worldDelta);
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A turn multiplied on the right is about the object's own axes; on the left, as below, it
        // is about the world's.
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

}  // namespace Vestrel::Engine
