// The engine's physics, path search and local avoidance under a river battle:
// enemies steering with avoidance over a 60 x 720 navigation grid toward a
// moving barge, 100 bullets in flight and 50 trigger zones; the frame at 100
// to 3,200 enemies, to see how its cost per enemy grows; and path requests
// across the whole grid, and down grids widened with open water.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "engine/navigation/local_avoidance_controller.h"
#include "engine/navigation/local_avoidance_simulator.h"
#include "engine/navigation/navigation_grid.h"
#include "engine/navigation/seeker.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"
#include "gameplay/steering/rvo_example_agent.h"

namespace {

using namespace Vestrel::Engine;
using Vestrel::Game::RVOExampleAgent;

constexpr int Width = 60;
constexpr int Depth = 720;
constexpr int ObstacleLayer = 9;
constexpr int EnemyLayer = 10;
constexpr int BulletLayer = 11;
constexpr int ZoneLayer = 12;
constexpr float FrameSeconds = 0.02f;
// The army stands in rows of 20 across the river, 25 apart, closing up when
// there are more rows than fit between the near rows and the far end.
constexpr int EnemiesPerRow = 20;
constexpr float RowSpacing = 25.0f;
constexpr float ArmyDepth = 500.0f;

// Walls across the river with a gap at alternate banks, so a path from one
// end to the other winds through every gap.
void AddWalls(World& world) {
    for (int i = 1; i <= 5; ++i) {
        GameObject& wall = world.CreateObject("Wall");
        wall.SetLayer(ObstacleLayer);
        const float side = i % 2 == 0 ? 6.0f : -6.0f;
        wall.GetTransform().SetPosition({side, 0, 120.0f * static_cast<float>(i)});
        wall.AddComponent<BoxCollider>(Vector3{48, 4, 2});
    }
}

// Rocks scattered over the river, placed by a fixed sequence.
void AddRocks(World& world) {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 80; ++i) {
        GameObject& rock = world.CreateObject("Rock");
        rock.SetLayer(ObstacleLayer);
        rock.GetTransform().SetPosition({next() * 56.0f - 28.0f, 0, 20.0f + next() * 680.0f});
        rock.AddComponent<SphereCollider>(1.0f + next() * 3.0f);
    }
}

NavigationGrid& AddGrid(World& world, int width = Width) {
    auto& grid = world.CreateObject("Navigation").AddComponent<NavigationGrid>();
    grid.Graph().center = {0, 0, Depth * 0.5f};
    grid.Graph().width = width;
    grid.Graph().depth = Depth;
    grid.Graph().obstacleMask = 1u << ObstacleLayer;
    grid.Scan();
    return grid;
}

// Sends a bullet back to the near bank once it has crossed the river.
class BulletLoop : public Component {
public:
    void FixedUpdate() override {
        Transform& transform = GetTransform();
        const Vector3 p = transform.Position();
        if (p.x > 30.0f) transform.SetPosition({-30.0f, p.y, p.z});
    }
};

struct Battle {
    World world{7};
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    GameObject* barge = nullptr;
    LocalAvoidanceSimulator* avoidance = nullptr;

    explicit Battle(int enemies) {
        AddWalls(world);
        AddGrid(world);
        avoidance = &world.CreateObject("Simulator").AddComponent<LocalAvoidanceSimulator>();
        barge = &world.CreateObject("Barge");
        barge->GetTransform().SetPosition({0, 0, 300});
        const int rows = (enemies + EnemiesPerRow - 1) / EnemiesPerRow;
        const float rowSpacing = std::min(RowSpacing, ArmyDepth / static_cast<float>(rows));
        for (int i = 0; i < enemies; ++i) {
            GameObject& enemy = world.CreateObject("Enemy");
            enemy.SetLayer(EnemyLayer);
            enemy.GetTransform().SetPosition({static_cast<float>(i % EnemiesPerRow) * 2.5f - 24.0f, 0,
                                              200.0f + static_cast<float>(i / EnemiesPerRow) * rowSpacing});
            enemy.AddComponent<Rigidbody>().SetIsKinematic(true);
            enemy.AddComponent<SphereCollider>(0.6f);
            enemy.AddComponent<Seeker>();
            enemy.AddComponent<LocalAvoidanceController>();
            auto& agent = enemy.AddComponent<RVOExampleAgent>();
            agent.SetTarget(barge->GetTransform());
            agent.CanMove = true;
        }
        for (int i = 0; i < 100; ++i) {
            GameObject& bullet = world.CreateObject("Bullet");
            bullet.SetLayer(BulletLayer);
            bullet.GetTransform().SetPosition({-30.0f + static_cast<float>(i % 10) * 6.0f, 0, 200.0f + static_cast<float>(i) * 2.5f});
            bullet.AddComponent<Rigidbody>().SetVelocity({60, 0, 0});
            bullet.AddComponent<SphereCollider>(0.1f);
            bullet.AddComponent<BulletLoop>();
        }
        for (int i = 0; i < 50; ++i) {
            GameObject& zone = world.CreateObject("Zone");
            zone.SetLayer(ZoneLayer);
            zone.GetTransform().SetPosition({i % 2 == 0 ? -20.0f : 20.0f, 0, static_cast<float>(i) * 14.0f});
            zone.AddComponent<SphereCollider>(3.0f).SetIsTrigger(true);
        }
        physics.Layers().IgnoreLayerCollision(BulletLayer, BulletLayer);
        // Warm up: paths found, agents under way, contacts standing.
        for (int i = 0; i < 50; ++i) Frame();
    }
    void Frame() {
        Transform& b = barge->GetTransform();
        b.SetPosition(b.Position() + Vector3{0, 0, 0.1f});
        world.Step(FrameSeconds);
    }
};

void BM_RiverBattlePhysicsStep(benchmark::State& state) {
    Battle battle(200);
    for (auto _ : state) {
        battle.physics.Step(FrameSeconds);
        benchmark::ClobberMemory();
    }
    state.counters["contacts"] = static_cast<double>(battle.physics.Contacts().size());
}
BENCHMARK(BM_RiverBattlePhysicsStep)->Unit(benchmark::kNanosecond);

// The avoidance's step alone, on the battle as it stands after the warm-up:
// every enemy's neighbours and new velocity.
void BM_RiverBattleAvoidanceStep(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Battle battle(enemies);
    for (auto _ : state) {
        battle.avoidance->Simulate(FrameSeconds);
        benchmark::ClobberMemory();
    }
    state.counters["per_enemy"] = Vestrel::Bench::TimePerItem(enemies);
}
BENCHMARK(BM_RiverBattleAvoidanceStep)->Arg(100)->Arg(400)->Arg(1600)->Arg(3200)->ArgNames({"enemies"})->Unit(benchmark::kMicrosecond);

// One frame with one physics step: steering, avoidance, repaths, physics;
// "per_enemy" is the frame's time divided by the enemies. A fixed count of
// frames, so that every run times the same stretch of the battle (the crowd
// around the barge grows as it goes on).
void BM_RiverBattleFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Battle battle(enemies);
    for (auto _ : state) {
        battle.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["per_enemy"] = Vestrel::Bench::TimePerItem(enemies);
}
BENCHMARK(BM_RiverBattleFrame)->Arg(100)->Arg(400)->Arg(1600)->Arg(3200)->ArgNames({"enemies"})->Iterations(100)->Unit(benchmark::kMicrosecond);

void BM_FullGridPathRequest(benchmark::State& state) {
    World world;
    PhysicsWorld::Of(world);
    if (state.range(0) == 1) AddRocks(world);
    if (state.range(0) == 2) AddWalls(world);
    NavigationGrid& grid = AddGrid(world);
    std::size_t points = 0;
    float length = 0.0f;
    for (auto _ : state) {
        NavigationPathPtr path = grid.FindPath({-29, 0, 1}, {29, 0, Depth - 1.0f});
        if (path->error) state.SkipWithError("no path across the grid");
        points = path->vectorPath.size();
        length = 0.0f;
        for (std::size_t i = 1; i < points; ++i) length += Vector3::Distance(path->vectorPath[i - 1], path->vectorPath[i]);
        benchmark::DoNotOptimize(path);
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["length"] = static_cast<double>(length);
    state.counters["expanded"] = static_cast<double>(grid.LastExpandedCount());
}
// 0: open water; 1: 80 rocks; 2: five walls across the river, each leaving a
// gap at alternate banks (the worst case: the search floods each reach).
BENCHMARK(BM_FullGridPathRequest)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"obstacles"})->Unit(benchmark::kMicrosecond);

// The same path down the river through the rocks, on grids widened with open
// water beyond both banks: a request should cost by the path it finds, not by
// the open ground beside it. The first request after the scan, which builds
// the search's tables, is made before the timing.
void BM_PathRequestOnWidenedRiver(benchmark::State& state) {
    World world;
    PhysicsWorld::Of(world);
    AddRocks(world);
    NavigationGrid& grid = AddGrid(world, static_cast<int>(state.range(0)));
    const Vector3 start{-20, 0, 1};
    const Vector3 end{20, 0, Depth - 1.0f};
    if (grid.FindPath(start, end)->error) state.SkipWithError("no path down the river");
    for (auto _ : state) {
        NavigationPathPtr path = grid.FindPath(start, end);
        benchmark::DoNotOptimize(path);
    }
    state.counters["points"] = static_cast<double>(grid.FindPath(start, end)->vectorPath.size());
    state.counters["expanded"] = static_cast<double>(grid.LastExpandedCount());
}
BENCHMARK(BM_PathRequestOnWidenedRiver)->Arg(60)->Arg(240)->Arg(960)->ArgNames({"width"})->Unit(benchmark::kMicrosecond);

}  // namespace
