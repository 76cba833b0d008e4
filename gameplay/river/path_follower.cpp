/*
 * Advances a travelled distance each frame and places the object at that point of the path. The
 * distance is the only progress kept, so it has to be worked out again from the object's position
 * whenever the creator reports a new path.
 */
#include "gameplay/river/path_follower.h"

#include "engine/world/world.h"

namespace Vestrel::Game {

using namespace Engine;

void PathFollower::Start() {
    PathCreator* creator = pathCreator.Get();
    if (creator == nullptr) return;
    // The notification holds only a weak handle, so a destroyed follower is
    // never called.
    Ref<PathFollower> self(this);
    _subscription = Delegate<>([self] {
        if (PathFollower* follower = self.Get()) follower->OnPathChanged();
    });
    creator->PathUpdated += _subscription;
    // pathCreator is public and may be reassigned, so the creator actually subscribed to is
    // remembered for OnDestroy.
    _subscribedTo = pathCreator;
}

void PathFollower::OnDestroy() {
    if (PathCreator* creator = _subscribedTo.Get()) creator->PathUpdated -= _subscription;
}

void PathFollower::OnPathChanged() {
    const PathCreator* creator = pathCreator.Get();
    if (creator == nullptr) return;
    // If 240 units are cut from the front of the path, a distance of 300 has to become about 60,
    // or the next Update would jump ahead.
    distanceTravelled = creator->Path().GetClosestDistanceAlongPath(GetTransform().Position());
}

void PathFollower::Update() {
    const PathCreator* creator = pathCreator.Get();
    if (creator == nullptr || !CanMove || isShooting) return;
    distanceTravelled += speed * GetWorld().Time().DeltaTime();
    const VertexPath& path = creator->Path();
    GetTransform().SetPosition(path.GetPointAtDistance(distanceTravelled, endOfPathInstruction));
    GetTransform().SetRotation(path.GetRotationAtDistance(distanceTravelled, endOfPathInstruction));
}

}  // namespace Vestrel::Game
