// The avoidance's neighbour search against a search through every agent:
// random crowds in clusters, on lattices (many ties at equal distances and
// agents exactly at the reach), piled on one point, spread over huge
// coordinates or standing at infinity or nowhere; with reaches and neighbour
// counts from none to all, and agents added and removed between steps. The
// neighbour lists must be the same agents in the same order, and every step's
// velocities the same bits as those chosen avoiding the reference's lists.
#include "engine/navigation/reciprocal_avoidance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Vestrel::Engine {
namespace {

constexpr float StepSeconds = 0.02f;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Every live agent nearer than the reach, sorted by (squared distance, slot),
// the first `maxNeighbours` kept.
std::vector<int> EveryAgentSearch(const ReciprocalAvoidance& avoidance, int self, int slots) {
    std::vector<std::pair<float, int>> found;
    if (avoidance.maxNeighbours <= 0) return {};
    const float reachSquared = avoidance.neighbourDistance * avoidance.neighbourDistance;
    const Vector2 position = avoidance.Position(self);
    for (int other = 0; other < slots; ++other) {
        if (other == self || !avoidance.Contains(other)) continue;
        const float squared = (avoidance.Position(other) - position).SqrMagnitude();
        if (squared < reachSquared) found.emplace_back(squared, other);
    }
    std::sort(found.begin(), found.end());
    found.resize(std::min(found.size(), static_cast<std::size_t>(avoidance.maxNeighbours)));
    std::vector<int> agents;
    for (const auto& [squared, other] : found) agents.push_back(other);
    return agents;
}

std::uint64_t Bits(Vector2 v) {
    return std::uint64_t{std::bit_cast<std::uint32_t>(v.x)} << 32 | std::bit_cast<std::uint32_t>(v.y);
}

enum class Crowd { Clusters, Lattice, OnePoint, Huge, Unbounded, River };

struct Case {
    std::string name;
    Crowd crowd;
    int agents;
    float neighbourDistance;
    int maxNeighbours;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Where agent `i` of a crowd starts.
Vector2 Place(Crowd crowd, int i, std::mt19937& random) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    switch (crowd) {
        case Crowd::Clusters: {
            // A few dense clusters at fixed centres, some agents scattered wide.
            const float cx = static_cast<float>(i % 4) * 9.0f - 13.0f;
            const float cy = static_cast<float>(i % 3) * 7.0f - 6.0f;
            const float spread = i % 5 == 0 ? 40.0f : 2.5f;
            return {cx + unit(random) * spread, cy + unit(random) * spread};
        }
        case Crowd::Lattice:
            // Whole and half units: equal distances, and distances of exactly
            // the reach for the reaches that are whole numbers.
            return {static_cast<float>(static_cast<int>(random() % 24)) * 0.5f - 6.0f,
                    static_cast<float>(static_cast<int>(random() % 24)) * 0.5f - 6.0f};
        case Crowd::OnePoint:
            return i % 3 == 0 ? Vector2{0.75f + unit(random) * 0.5f, -1.25f} : Vector2{0.75f, -1.25f};
        case Crowd::Huge: {
            // A cluster far out, a few near the float's limits (differences
            // that overflow to infinity).
            if (i % 7 == 0) return {(i % 2 == 0 ? 3.0e38f : -3.0e38f), unit(random) * 3.0e38f};
            if (i % 7 == 1) return {1.0e30f, 1.0e30f};
            return {1.0e6f + unit(random) * 8.0f, -2.5e6f + unit(random) * 8.0f};
        }
        case Crowd::Unbounded: {
            // Agents at infinity and nowhere among ordinary ones.
            const float nowhere = std::numeric_limits<float>::quiet_NaN();
            if (i % 6 == 0) return {Infinity, unit(random)};
            if (i % 6 == 1) return {unit(random), nowhere};
            if (i % 6 == 2) return {-Infinity, -Infinity};
            return {unit(random) * 6.0f, unit(random) * 6.0f};
        }
        case Crowd::River:
            // An army as large as a big battle's, spread along a river.
            return {unit(random) * 24.0f, 200.0f + unit(random) * 250.0f};
    }
    return {};
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"clusters", Crowd::Clusters, 240, 5.0f, 10},
        {"clusters, short reach, few neighbours", Crowd::Clusters, 240, 0.7f, 2},
        {"clusters, reach wider than the crowd", Crowd::Clusters, 120, 500.0f, 1000},
        {"clusters, negative reach", Crowd::Clusters, 120, -3.0f, 6},
        {"clusters, no neighbours kept", Crowd::Clusters, 60, 5.0f, 0},
        {"clusters, negative neighbour count", Crowd::Clusters, 60, 5.0f, -3},
        {"clusters, zero reach", Crowd::Clusters, 60, 0.0f, 10},
        {"clusters, reach whose square is below the floats", Crowd::Clusters, 60, 1.0e-30f, 10},
        {"clusters, reach not a number", Crowd::Clusters, 60, std::numeric_limits<float>::quiet_NaN(), 10},
        {"clusters, infinite reach", Crowd::Clusters, 80, Infinity, 7},
        {"clusters, reach whose square overflows", Crowd::Clusters, 80, 1.0e20f, 7},
        {"lattice, reach of a whole unit", Crowd::Lattice, 300, 1.0f, 10},
        {"lattice, reach of two and a half", Crowd::Lattice, 300, 2.5f, 5},
        {"lattice, reach of five", Crowd::Lattice, 300, 5.0f, 30},
        {"one point", Crowd::OnePoint, 90, 5.0f, 10},
        {"huge coordinates", Crowd::Huge, 150, 5.0f, 10},
        {"huge coordinates, reach of the float's range", Crowd::Huge, 100, 3.0e38f, 20},
        {"infinite and undefined positions", Crowd::Unbounded, 150, 5.0f, 10},
        {"an army along a river", Crowd::River, 2000, 5.0f, 10},
    };
    return cases;
}

class NeighbourSearchTest : public testing::TestWithParam<Case> {};

TEST_P(NeighbourSearchTest, MatchesASearchThroughEveryAgentStepAfterStep) {
    const Case& c = GetParam();
    std::mt19937 random(static_cast<std::uint32_t>(c.name.size() * 7919u + static_cast<std::size_t>(c.agents)));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    ReciprocalAvoidance avoidance;
    avoidance.neighbourDistance = c.neighbourDistance;
    avoidance.maxNeighbours = c.maxNeighbours;
    std::vector<int> agents;
    auto add = [&] {
        const Vector2 start = Place(c.crowd, static_cast<int>(agents.size()), random);
        const int agent = avoidance.AddAgent(start);
        avoidance.SetTarget(agent, start + Vector2{unit(random), unit(random)} * 20.0f, 3.0f, 4.0f);
        agents.push_back(agent);
    };
    for (int i = 0; i < c.agents; ++i) add();

    int slots = c.agents;
    for (int step = 0; step < 6; ++step) {
        std::vector<std::vector<int>> expected(agents.size());
        std::vector<Vector2> velocities(agents.size());
        for (std::size_t a = 0; a < agents.size(); ++a) {
            expected[a] = EveryAgentSearch(avoidance, agents[a], slots);
            ASSERT_EQ(avoidance.Neighbours(agents[a]), expected[a]) << "step " << step << ", agent " << agents[a];
            velocities[a] = avoidance.VelocityAvoiding(agents[a], expected[a], StepSeconds);
        }
        avoidance.Step(StepSeconds);
        for (std::size_t a = 0; a < agents.size(); ++a) {
            ASSERT_EQ(Bits(avoidance.Velocity(agents[a])), Bits(velocities[a]))
                << "step " << step << ", agent " << agents[a];
            avoidance.SetPosition(agents[a], avoidance.Position(agents[a]) + avoidance.Velocity(agents[a]) * StepSeconds);
        }
        // Some agents leave and others join: freed slots are reused, new
        // ones appended.
        for (std::size_t a = 0; a < agents.size();) {
            if (random() % 8 == 0) {
                avoidance.RemoveAgent(agents[a]);
                agents.erase(agents.begin() + static_cast<std::ptrdiff_t>(a));
            } else {
                ++a;
            }
        }
        for (int i = 0; i < c.agents / 10; ++i) add();
        for (int agent : agents) slots = std::max(slots, agent + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, NeighbourSearchTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (char ch : info.param.name) {
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             }
                             return name;
                         });

}  // namespace
}  // namespace Vestrel::Engine
