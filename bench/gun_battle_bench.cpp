// The guns under a battle: 40 turrets on each bank of the river, each picking
// the nearest turret of the other side with its target finder and firing
// volleys of 3, every bullet a live physics body that hits its target and is
// removed 0.1 s later. One frame of 20 ms (one physics step) per iteration;
// the bullets in flight are a counter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/world/world.h"
#include "gameplay/combat/bullet.h"
#include "gameplay/combat/shooting.h"
#include "gameplay/combat/target_finder.h"
#include "gameplay/interfaces/i_target.h"
#include "gameplay/interfaces/i_unit.h"

namespace {

using namespace Vestrel::Engine;
using namespace Vestrel::Game;

// Measures a frame of a standing gun fight whose bullet population has settled. GunBattle places
// two facing rows of turrets, arms them and runs the warm-up, after which the benchmark loop only
// steps the world. A TargetFinder supplies the target, Shooting fires from the shared template,
// and hits arrive at Turret::Damaged without weakening the turret. InFlight, attached to each
// bullet, keeps the battle's bullet count current, and the loop samples that count after every
// step.
constexpr int GunsPerSide = 40;
constexpr int SpawnPoints = 3;
constexpr float FrameSeconds = 0.02f;
constexpr float RiverWidth = 24.0f;

struct Side {
    int unitLayer;
    int bulletLayer;
    float bank;
};
constexpr Side West{8, 10, 0.0f};
constexpr Side East{9, 11, RiverWidth};

// A turret that takes hits and never goes down.
class Turret : public Component, public IUnit, public ITarget {
public:
    explicit Turret(int bulletLayer) : _bulletLayer(bulletLayer) {}
    float Health() const override { return 100.0f; }
    float Armor() const override { return 1.0f; }
    std::int32_t BulletLayer() const override { return _bulletLayer; }
    Action OnShooting() override { return {}; }
    Action OnEndShooting() override { return {}; }
    void Damaged(float damage) override { taken += damage; }
    void Die() override {}
    float taken = 0.0f;

private:
    int _bulletLayer;
};

// Counts the bullets alive.
class InFlight : public Component {
public:
    // Refers to the battle's own counter; Awake and OnDestroy change it by one each, so a bullet's
    // whole life adds up to zero.
    explicit InFlight(int& count) : _count(count) {}
    void Awake() override { ++_count; }
    void OnDestroy() override { --_count; }

private:
    int& _count;
};

struct GunBattle {
    World world{11};
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    int bullets = 0;
    // The lambda holds this to reach bullets, so a GunBattle must stay at the address where it was
    // built.
    ObjectTemplate bulletTemplate{"Bullet", [this](GameObject& root) {
                                      auto& body = root.AddComponent<Rigidbody>();
                                      root.AddComponent<SphereCollider>(0.1f);
                                      root.AddComponent<InFlight>(bullets);
                                      auto& bullet = root.AddComponent<Bullet>();
                                      bullet._rigidbody = Ref<Rigidbody>(body);
                                      bullet._speed = 1.0f;
                                      bullet._duration = 3.0f;
                                  }};

    GunBattle() {
        LayerCollisionMatrix& layers = physics.Layers();
        // The two loops cover 10-10, 10-11, 11-10 and 11-11, so no bullet collides with another
        // from either side.
        for (int a : {West.bulletLayer, East.bulletLayer}) {
            for (int b : {West.bulletLayer, East.bulletLayer}) layers.IgnoreLayerCollision(a, b);
        }
        // With each side's own turrets excluded as well, layer 10 still meets layer 9 and layer 11
        // still meets layer 8: bullets hit only the opposite bank's turrets.
        layers.IgnoreLayerCollision(West.bulletLayer, West.unitLayer);
        layers.IgnoreLayerCollision(East.bulletLayer, East.unitLayer);
        for (const Side& side : {West, East}) {
            // The loop runs over copies in an initializer list, so the sides are told apart by
            // their bank value, not by address. Both values come from the same constants, which
            // makes the exact float comparison reliable.
            const Side& other = side.bank == West.bank ? East : West;
            for (int i = 0; i < GunsPerSide; ++i) AddTurret(side, other, static_cast<float>(i) * 2.0f);
        }
        // Steady state: every gun firing, bullets arriving and leaving.
        for (int i = 0; i < 200; ++i) world.Step(FrameSeconds);
    }

    void AddTurret(const Side& side, const Side& other, float along) {
        GameObject& object = world.CreateObject("Turret");
        object.SetLayer(side.unitLayer);
        object.GetTransform().SetPosition({side.bank, 0.0f, along});
        object.AddComponent<SphereCollider>(0.5f);
        auto& unit = object.AddComponent<Turret>(side.bulletLayer);
        auto& finder = object.AddComponent<TargetFinder>();
        finder._targetMask = 1u << other.unitLayer;
        // Gives 30. The turret directly opposite is 24 away, and the reach along the far bank is
        // sqrt(30^2 - 24^2) = 18, or nine turrets at spacing 2 on either side of it.
        finder._viewLendth = RiverWidth + 6.0f;
        GameObject& gun = world.CreateObject("Gun", &object.GetTransform());
        GameObject& mask = world.CreateObject("Mask", &object.GetTransform());
        auto& shooting = object.AddComponent<Shooting>();
        shooting._damage = 30.0f;
        shooting._rotationSpeed = 20.0f;
        shooting._shootingDelay = 0.06f;
        shooting._delay = 1.1f;
        shooting._gun = Ref<Transform>(gun.GetTransform());
        shooting._rotateMask = Ref<Transform>(mask.GetTransform());
        for (int p = 0; p < SpawnPoints; ++p) {
            GameObject& point = world.CreateObject("Point" + std::to_string(p), &gun.GetTransform());
            // p = 0, 1, 2 gives x = -0.2, 0 and 0.2. The forward 0.6 equals the turret's radius
            // 0.5 plus the bullet's 0.1.
            point.GetTransform().SetLocalPosition({0.2f * static_cast<float>(p - 1), 0.0f, 0.6f});
            shooting._spawnPoints.emplace_back(point.GetTransform());
        }
        shooting._bulletTemplate = bulletTemplate;
        shooting._targetFinder = Ref<TargetFinder>(finder);
        // Called once every field above is set, and before shooting is enabled; the layer passed
        // is the one the unit itself reports.
        shooting.Init(unit, side.bulletLayer);
        shooting.SetShootingEnabled(true);
    }
};

void BM_GunBattleFrame(benchmark::State& state) {
    GunBattle battle;
    double inFlight = 0.0;
    for (auto _ : state) {
        battle.world.Step(FrameSeconds);
        // Sampled after the step, so births and removals within that frame are already counted;
        // warm-up frames are not in the sum.
        inFlight += battle.bullets;
        benchmark::ClobberMemory();
    }
    // kAvgIterations divides the sum by the iteration count: samples of 100 and 110 over two
    // iterations report 105.
    state.counters["bullets"] = benchmark::Counter(inFlight, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GunBattleFrame)->Unit(benchmark::kNanosecond);

}  // namespace
