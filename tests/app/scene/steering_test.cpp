// An enemy boat's steering agent in the default scene, released and given a
// path of its own from where it stands (its next path request held off): the
// remaining distance, and with it the speed it asks for, is measured in the
// movement plane, and it turns time step x 5 of the way toward its movement
// in a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/navigation/local_avoidance_controller.h"
#include "gameplay/steering/rvo_example_agent.h"
#include "tests/app/scene/default_scene_fixture.h"

namespace Vestrel::Scene::Testing {
namespace {

using Engine::Vector3;

class SteeringTest : public DefaultSceneTest {
protected:
    // The first boat of group 0 after its first path has come, released, on a
    // path from where it stands to `end` (relative to it).
    Game::RVOExampleAgent& Follow(Vector3 end) {
        Load();
        RunFor(0.2f);
        Game::RVOExampleAgent& agent = *FirstEnemy().GetComponent<Game::RVOExampleAgent>();
        EXPECT_TRUE(agent.canSearchAgain);
        const Vector3 at = agent.GetTransform().Position();
        agent.vectorPath = {at, at + end};
        agent.wp = 0;
        agent.nextRepath = 1e9f;
        agent.CanMove = true;
        return agent;
    }
};

struct PlaneCase {
    Vector3 end;
    // In the movement plane: min(remaining / slowdownDistance 2, 1) x maxSpeed 4.
    float desiredSpeed;
};

std::ostream& operator<<(std::ostream& out, const PlaneCase& plane) {
    return out << "end (" << plane.end.x << ", " << plane.end.y << ", " << plane.end.z << ")";
}

class SteeringPlaneTest : public SteeringTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(SteeringPlaneTest, TheSpeedItAsksForFollowsThePathLeftInTheMovementPlane) {
    Game::RVOExampleAgent& agent = Follow(GetParam().end);
    ASSERT_FLOAT_EQ(agent.maxSpeed, 4.0f);
    ASSERT_FLOAT_EQ(agent.slowdownDistance, 2.0f);
    world.Step(Frame);
    EXPECT_FLOAT_EQ(agent.controller->DesiredSpeed(), GetParam().desiredSpeed);
}

// The end 10 above or below is 10 away in space but 1 or 1.5 in the plane.
INSTANTIATE_TEST_SUITE_P(Ends, SteeringPlaneTest,
                         ::testing::Values(PlaneCase{{1.0f, 10.0f, 0.0f}, 2.0f},
                                           PlaneCase{{0.0f, -10.0f, 1.5f}, 3.0f},
                                           PlaneCase{{4.0f, 0.0f, 0.0f}, 4.0f}));

TEST_F(SteeringTest, ItTurnsTimeStepTimesFiveOfTheWayTowardItsMovementInAFrame) {
    Game::RVOExampleAgent& agent = Follow({4.0f, 0.0f, 0.0f});
    Engine::Transform& body = agent.GetTransform();
    // The avoidance simulator gives the velocity for the wish one frame later.
    world.Step(Frame);
    const Vector3 before = body.Position();
    ASSERT_EQ((body.Rotation() * Vector3{0.0f, 0.0f, 1.0f}), (Vector3{0.0f, 0.0f, 1.0f}));
    world.Step(Frame);
    const Vector3 moved = body.Position() - before;
    ASSERT_GT(moved.Magnitude(), 0.01f * Frame);
    // Both headings are turns about the vertical from +z.
    const Vector3 forward = body.Rotation() * Vector3{0.0f, 0.0f, 1.0f};
    const double heading = std::atan2(double{forward.x}, double{forward.z});
    const double movement = std::atan2(double{moved.x}, double{moved.z});
    EXPECT_NEAR(heading, Frame * 5.0 * movement, 1e-4);
}

}  // namespace
}  // namespace Vestrel::Scene::Testing
