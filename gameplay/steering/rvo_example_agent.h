// An enemy's steering agent: asks the path search for a path to its target,
// follows the path's points, hands each frame's wish (a point to head for
// and a speed) to its local-avoidance controller, and moves and turns its
// object by the controller's movement. It does nothing until its enemy is
// released (`CanMove`), and stands still while nearer its target than
// `endResearchDistance`.
//
// It stands still, too, while it has no path (the last request failed), and
// heads straight for the one point of a path of a single point. Without a
// target, a path-search component or a controller it stays where it is.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/navigation/local_avoidance_controller.h"
#include "engine/navigation/navigation_path.h"
#include "engine/navigation/seeker.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "engine/world/transform.h"

namespace Vestrel::Game {

class RVOExampleAgent : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> _target;
    // Base interval between path requests, seconds.
    float repathRate = 1.0f;
    // Game time of the next allowed request.
    float nextRepath = 0.0f;
    // False while a request is pending.
    bool canSearchAgain = true;
    bool CanMove = false;
    Engine::Ref<Engine::LocalAvoidanceController> controller;
    float maxSpeed = 10.0f;
    Engine::NavigationPathPtr path;
    std::vector<Engine::Vector3> vectorPath;
    // Index of the waypoint being approached.
    int wp = 0;
    // Look-ahead radius: waypoints nearer than this count as reached.
    float moveNextDist = 1.0f;
    float slowdownDistance = 1.0f;
    float endResearchDistance = 1.0f;
    // Layers the ground test hits.
    std::uint32_t groundMask = 0;
    Engine::Ref<Engine::Seeker> seeker;

    // _target's world position (the origin when there is no target).
    Engine::Vector3 target() const;

    void SetTarget(Engine::Transform& target);
    void RecalculatePath();
    void OnPathComplete(const Engine::NavigationPathPtr& p);

    void Awake() override;
    void Update() override;
    // Releases the path it holds.
    void OnDestroy() override;

    // The most samples the catch-up walk after a path arrives takes.
    static constexpr int MaxCatchUpSamples = 100000;

private:
    // The point to head for and the path length left from there.
    void Aim(Engine::Vector3 position, Engine::Vector3& aim, float& remaining);
};

}  // namespace Vestrel::Game
