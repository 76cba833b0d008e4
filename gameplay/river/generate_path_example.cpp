/*
 * Keeps an ordered list of weak node handles and turns it into a Bezier path on request. Editing
 * the list and rebuilding are separate steps, so AddPoint, ClearWaypoints and the span form of
 * RemoveWaypoints leave the path in use as it was. Node positions are read at rebuild time.
 */
#include "gameplay/river/generate_path_example.h"

#include <algorithm>

#include "engine/paths/path_creator.h"

namespace Vestrel::Game {

using namespace Engine;

void GeneratePathExample::GeneratePath(std::span<Transform* const> waypoints) {
    for (Transform* waypoint : waypoints) _waypoints.emplace_back(waypoint);
    GeneratePath();
}

void GeneratePathExample::GeneratePath() {
    if (_waypoints.empty()) return;
    PathCreator* creator = GetComponent<PathCreator>();
    if (creator == nullptr) return;
    std::vector<Vector3> points;
    points.reserve(_waypoints.size());
    for (const Ref<Transform>& waypoint : _waypoints) {
        if (const Transform* node = waypoint.Get()) points.push_back(node->Position());
    }
    // A list holding only dead handles also leaves the current path in place.
    if (points.empty()) return;
    creator->SetBezierPath(BezierPath(points, false));
    creator->GetBezierPath().SetGlobalNormalsAngle(90.0f);
}

void GeneratePathExample::AddPoint(Transform& waypoint) { _waypoints.emplace_back(&waypoint); }

void GeneratePathExample::Remove(const Transform* waypoint) {
    // Without the null test, a null argument would match the first dead handle. Removing A from A,
    // B, A leaves B, A.
    auto found = std::find_if(_waypoints.begin(), _waypoints.end(),
                              [&](const Ref<Transform>& entry) { return waypoint != nullptr && entry.Get() == waypoint; });
    if (found != _waypoints.end()) _waypoints.erase(found);
}

void GeneratePathExample::RemoveWaypoints(std::span<Transform* const> waypoints) {
    for (const Transform* waypoint : waypoints) Remove(waypoint);
}

void GeneratePathExample::RemoveWaypoints(Transform& waypoint) {
    Remove(&waypoint);
    GeneratePath();
}

void GeneratePathExample::ClearWaypoints() { _waypoints.clear(); }

}  // namespace Vestrel::Game
