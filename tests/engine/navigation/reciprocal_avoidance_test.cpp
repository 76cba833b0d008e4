/*
 * Drives the avoidance with one or two agents and checks the velocities it picks and where they
 * lead. A step only chooses velocities, so the tests that need movement write the new positions
 * back themselves. The next step then starts from those positions.
 */
#include "engine/navigation/reciprocal_avoidance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Vestrel::Engine {
namespace {

constexpr float Step = 0.02f;

// Velocities are chosen for all agents before any is moved, so no agent reacts to a neighbour's
// already advanced position.
void Advance(ReciprocalAvoidance& avoidance, const std::vector<int>& agents) {
    avoidance.Step(Step);
    for (int agent : agents) {
        avoidance.SetPosition(agent, avoidance.Position(agent) + avoidance.Velocity(agent) * Step);
    }
}

TEST(ReciprocalAvoidanceTest, LoneAgentGoesStraightToItsTargetWithoutOvershooting) {
    ReciprocalAvoidance avoidance;
    const int agent = avoidance.AddAgent({0, 0});
    avoidance.SetTarget(agent, {3, 4}, 2.0f, 10.0f);
    avoidance.Step(Step);
    // The target lies along (0.6, 0.8), so a speed of 2 gives (1.2, 1.6), reached within a single
    // step.
    EXPECT_NEAR(avoidance.Velocity(agent).x, 1.2f, 1e-5f);
    EXPECT_NEAR(avoidance.Velocity(agent).y, 1.6f, 1e-5f);
    // These 200 steps last 4 seconds while the trip takes 2.5, leaving time for any overshoot to
    // show.
    for (int i = 0; i < 200; ++i) Advance(avoidance, {agent});
    EXPECT_NEAR(Vector2::Distance(avoidance.Position(agent), {3, 4}), 0.0f, 1e-4f);
}

TEST(ReciprocalAvoidanceTest, SpeedsAreLimited) {
    ReciprocalAvoidance avoidance;
    const int agent = avoidance.AddAgent({0, 0});
    avoidance.SetTarget(agent, {100, 0}, 50.0f, 4.0f);
    avoidance.Step(Step);
    // The wanted speed of 50 is cut to the limit of 4.
    EXPECT_NEAR(avoidance.Velocity(agent).Magnitude(), 4.0f, 1e-5f);
    avoidance.SetTarget(agent, {100, 0}, NAN, NAN);
    avoidance.Step(Step);
    EXPECT_EQ(avoidance.Velocity(agent), Vector2{});
}

TEST(ReciprocalAvoidanceTest, HeadOnAgentsPassEachOtherWithoutTouching) {
    ReciprocalAvoidance avoidance;
    const int a = avoidance.AddAgent({-5, 0});
    // The small offset keeps the two from meeting on exactly one line.
    const int b = avoidance.AddAgent({5, 0.01f});
    avoidance.SetTarget(a, {5, 0}, 2.0f, 2.0f);
    avoidance.SetTarget(b, {-5, 0}, 2.0f, 2.0f);
    float closest = 100.0f;
    for (int i = 0; i < 600; ++i) {
        Advance(avoidance, {a, b});
        closest = std::min(closest, Vector2::Distance(avoidance.Position(a), avoidance.Position(b)));
    }
    EXPECT_GE(closest, 2.0f * avoidance.agentRadius - 0.02f);
    EXPECT_LT(Vector2::Distance(avoidance.Position(a), {5, 0}), 0.1f);
    EXPECT_LT(Vector2::Distance(avoidance.Position(b), {-5, 0}), 0.1f);
}

TEST(ReciprocalAvoidanceTest, AgentsInOnePlaceSeparate) {
    ReciprocalAvoidance avoidance;
    const int a = avoidance.AddAgent({0, 0});
    const int b = avoidance.AddAgent({0, 0});
    // Both already stand on their targets, so only the avoidance can push them apart.
    avoidance.SetTarget(a, {0, 0}, 1.0f, 5.0f);
    avoidance.SetTarget(b, {0, 0}, 1.0f, 5.0f);
    for (int i = 0; i < 50; ++i) Advance(avoidance, {a, b});
    EXPECT_GT(Vector2::Distance(avoidance.Position(a), avoidance.Position(b)), 0.5f);
}

TEST(ReciprocalAvoidanceTest, FreedSlotsAreReusedAndStepsChangeNothingAtZeroTime) {
    ReciprocalAvoidance avoidance;
    const int a = avoidance.AddAgent({0, 0});
    const int b = avoidance.AddAgent({1, 0});
    avoidance.RemoveAgent(a);
    EXPECT_FALSE(avoidance.Contains(a));
    EXPECT_EQ(avoidance.AgentCount(), 1);
    EXPECT_EQ(avoidance.AddAgent({2, 0}), a);
    // Only slots 0 and 1 were ever handed out.
    EXPECT_THROW(avoidance.Velocity(7), std::out_of_range);

    avoidance.SetTarget(b, {10, 0}, 1.0f, 1.0f);
    avoidance.Step(0.0f);
    EXPECT_EQ(avoidance.Velocity(b), Vector2{});
}

}  // namespace
}  // namespace Vestrel::Engine
