/*
 * Steers an agent along a searched path in two loosely coupled halves. RecalculatePath sends a
 * request, and OnPathComplete stores the answer in vectorPath and picks the waypoint wp to resume
 * from. Update runs each frame on whatever path is stored: Aim yields a point and the length left,
 * the controller turns them into a movement, and the transform takes it. Distances along the path
 * are measured in the controller's 2D plane, so height differences do not count there.
 */
#include "gameplay/steering/rvo_example_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/line_circle_crossing.h"
#include "engine/physics/physics_world.h"
#include "engine/world/world.h"

namespace Vestrel::Game {

using namespace Engine;

void RVOExampleAgent::Awake() {
    seeker = Ref<Seeker>(GetComponent<Seeker>());
    controller = Ref<LocalAvoidanceController>(GetComponent<LocalAvoidanceController>());
}

void RVOExampleAgent::OnDestroy() {
    if (path) path->Release();
    path.reset();
}

Vector3 RVOExampleAgent::target() const {
    const Transform* node = _target.Get();
    return node != nullptr ? node->Position() : Vector3::Zero();
}

void RVOExampleAgent::SetTarget(Transform& target) {
    _target = Ref<Transform>(&target);
    RecalculatePath();
}

void RVOExampleAgent::RecalculatePath() {
    if (_target.Get() == nullptr) return;
    // Cleared before the request goes out, so an answer delivered during the call itself still
    // leaves it true.
    canSearchAgain = false;
    World& world = GetWorld();
    // The random draw varies the interval, which keeps agents from all searching in step. With
    // repathRate 1, a draw of 0.25 puts the next request 0.75 s away.
    nextRepath = world.Time().Time() + repathRate * (world.Rng().Value() + 0.5f);
    Seeker* search = seeker.Get();
    if (search == nullptr) {
        // Nothing can search: the request fails at once.
        auto failed = std::make_shared<NavigationPath>();
        // Going through OnPathComplete drops the old path and allows searching again, so the next
        // attempt simply waits for nextRepath.
        failed->error = true;
        failed->startPoint = GetTransform().Position();
        failed->endPoint = target();
        OnPathComplete(failed);
        return;
    }
    Ref<RVOExampleAgent> self(this);
    search->StartPath(GetTransform().Position(), target(), [self](const NavigationPathPtr& result) {
        if (RVOExampleAgent* agent = self.Get()) agent->OnPathComplete(result);
    });
}

void RVOExampleAgent::OnPathComplete(const NavigationPathPtr& p) {
    canSearchAgain = true;
    // Each stored path, failed ones included, is claimed once below and released once, either here
    // when replaced or in OnDestroy.
    if (path) path->Release();
    path = p;
    if (!p) {
        wp = 0;
        vectorPath.clear();
        return;
    }
    p->Claim();
    if (p->error) {
        wp = 0;
        vectorPath.clear();
        return;
    }

    const Vector3 position = GetTransform().Position();
    // Taking the agent's present height makes the walk from p1 to p2 level.
    const Vector3 p1{p->startPoint.x, position.y, p->startPoint.z};
    const Vector3 p2 = position;
    const float d = Vector3::Distance(p1, p2);
    vectorPath = p->vectorPath;
    wp = 0;
    // The walk needs a positive moveNextDist, since a zero step would never advance the samples;
    // the negated test also rejects NaN.
    if (!(moveNextDist > 0.0f) || vectorPath.empty()) return;

    // Skip the waypoints passed while the request was pending: walk from where
    // the request was made to where the agent is now.
    const Vector3 direction = (p2 - p1).Normalized();
    const float step = 0.6f * moveNextDist;
    const int last = static_cast<int>(vectorPath.size()) - 1;
    const float reachSquared = moveNextDist * moveNextDist;
    const LocalAvoidanceController* steering = controller.Get();
    auto nearer = [&](Vector3 sample) {
        const Vector3 offset = sample - vectorPath[static_cast<std::size_t>(wp)];
        const Vector2 flat = steering != nullptr ? steering->To2D(offset) : Vector2{offset.x, offset.z};
        return flat.SqrMagnitude() < reachSquared;
    };
    for (int k = 0; k < MaxCatchUpSamples; ++k) {
        // With moveNextDist 1 and d 2, the samples lie at 0, 0.6, 1.2 and 1.8; the next, 2.4, ends
        // the walk.
        const float t = step * static_cast<float>(k);
        if (!(t <= d)) break;
        const Vector3 sample = p1 + direction * t;
        // Stepping back cancels the loop's first increment, so each sample starts by testing the
        // current waypoint again: wp 3 becomes 2, then 3. From 0 it becomes -1, then 0 before the
        // index is used.
        wp = std::max(wp - 1, -1);
        do {
            ++wp;
        } while (nearer(sample) && wp != last);
    }
}

// Needs a controller and a non-empty vectorPath; Update checks both before calling.
void RVOExampleAgent::Aim(Vector3 position, Vector3& aim, float& remaining) {
    const LocalAvoidanceController& steering = *controller;
    const auto flat = [&](Vector3 v) { return steering.To2D(v).Magnitude(); };
    const int last = static_cast<int>(vectorPath.size()) - 1;
    if (last == 0) {
        // A path of one point: straight for it.
        aim = vectorPath[0];
        remaining = flat(aim - position);
        return;
    }
    const float reachSquared = moveNextDist * moveNextDist;
    wp = std::clamp(wp, 0, last);
    // Moves past reached waypoints but stops at the last. Index 0 is passed unconditionally,
    // because the segment below needs a waypoint before wp.
    while ((steering.To2D(vectorPath[static_cast<std::size_t>(wp)] - position).SqrMagnitude() < reachSquared &&
            wp != last) ||
           wp == 0) {
        ++wp;
    }
    const Vector3 p1 = vectorPath[static_cast<std::size_t>(wp - 1)];
    const Vector3 p2 = vectorPath[static_cast<std::size_t>(wp)];
    // Clamping keeps the aim on the segment between the previous waypoint and the current one.
    const float t = Mathf::Clamp01(
        LineCircleCrossingFactor(steering.To2D(position), steering.To2D(p1), steering.To2D(p2), moveNextDist));
    aim = Vector3::Lerp(p1, p2, t);
    // Sums the leg to the aim, the rest of this segment and the later segments: 1 + 2 + 3 gives 6.
    remaining = flat(aim - position) + flat(p2 - aim);
    for (int i = wp; i < last; ++i) {
        remaining += flat(vectorPath[static_cast<std::size_t>(i) + 1] - vectorPath[static_cast<std::size_t>(i)]);
    }
}

void RVOExampleAgent::Update() {
    if (!CanMove) return;
    const Transform* targetNode = _target.Get();
    LocalAvoidanceController* steering = controller.Get();
    if (targetNode == nullptr || steering == nullptr) return;
    Transform& transform = GetTransform();
    // Leaving here also skips repathing and the controller update while the agent is close.
    if (Vector3::Distance(transform.Position(), targetNode->Position()) < endResearchDistance) return;

    World& world = GetWorld();
    if (world.Time().Time() >= nextRepath && canSearchAgain) RecalculatePath();

    Vector3 position = transform.Position();
    if (!vectorPath.empty()) {
        Vector3 aim;
        float remaining = 0.0f;
        Aim(position, aim, remaining);
        // The point handed over lies the whole remaining length away in the aim's direction, not
        // at the aim: with 6 left, it is 6 units ahead.
        const Vector3 heading = (aim - position).Normalized() * remaining;
        float ratio = remaining / slowdownDistance;
        // Slows the agent near the path's end: with slowdownDistance 1 and maxSpeed 10, 0.4 left
        // gives speed 4 and 6 left gives 10. The negated test turns a NaN ratio, as from 0 / 0,
        // into 0.
        if (!(ratio >= 0.0f)) ratio = 0.0f;
        const float desiredSpeed = std::min(ratio, 1.0f) * maxSpeed;
        steering->SetTarget(position + heading, desiredSpeed, maxSpeed);
    } else {
        steering->SetTarget(position, maxSpeed, maxSpeed);
    }

    const float deltaTime = world.Time().DeltaTime();
    const Vector3 delta = steering->CalculateMovementDelta(deltaTime);
    position += delta;

    // Below 0.01 units per second the movement is too small to give a dependable facing, so the
    // rotation is kept. Testing deltaTime first avoids dividing by zero.
    if (deltaTime > 0.0f && delta.Magnitude() / deltaTime > 0.01f) {
        const Vector3 up = steering->To3D(Vector2::Zero(), 1.0f);
        Quaternion look = Quaternion::LookRotation(delta, up);
        if (steering->Plane() == MovementPlane::XY) look = look * Quaternion::Euler(-90.0f, 180.0f, 0.0f);
        // The turn covers a share of the remaining angle: a tenth for a 0.02 s frame.
        transform.SetRotation(Quaternion::Slerp(transform.Rotation(), look, deltaTime * 5.0f));
    }

    if (steering->Plane() == MovementPlane::XZ) {
        // The ray starts 1 above the new position and reaches 2 down, so ground up to 1 unit
        // higher or lower sets the height. With no hit the height stays as the movement left it.
        if (const auto hit = PhysicsWorld::Of(world).Raycast(position + Vector3{0.0f, 1.0f, 0.0f}, Vector3::Down(), 2.0f,
                                                             groundMask)) {
            position.y = hit->point.y;
        }
    }
    transform.SetPosition(position);
}

}  // namespace Vestrel::Game
