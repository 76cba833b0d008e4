// Enemies at work: three groups of ten enemies of every kind (boats, ships,
// drones and towers), two guns each, released at once, steering with
// avoidance over a 60 x 720 navigation grid toward the barge and firing live
// bullets at it and at the player's boat, which take the hits and never go
// down. One frame of 20 ms (one physics step) per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/navigation/local_avoidance_controller.h"
#include "engine/navigation/local_avoidance_simulator.h"
#include "engine/navigation/navigation_grid.h"
#include "engine/navigation/seeker.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "gameplay/combat/bullet.h"
#include "gameplay/combat/shooting.h"
#include "gameplay/combat/target_finder.h"
#include "gameplay/enemies/enemy_group.h"
#include "gameplay/enemies/mark.h"
#include "gameplay/enemies/object_pool.h"
#include "gameplay/enemies/steered_enemies.h"
#include "gameplay/enemies/tower.h"
#include "gameplay/interfaces/i_target.h"
#include "gameplay/interfaces/i_unit.h"
#include "gameplay/units/health_bar.h"

namespace {

using namespace Vestrel::Engine;
using namespace Vestrel::Game;

// Times what one frame costs while thirty armed enemies chase two moving hulls. EnemyBattle builds
// the world, grid, simulator, hulls and groups, then runs warm-up frames, so the benchmark loop
// only has to call Frame on a battle already under way. Each group is handed the barge as its
// goal, while the guns look for targets by layer and can pick either hull. Damage reaching a hull
// ends in Hull::Damaged, whose running total feeds the reported counter.
constexpr int Groups = 3;
constexpr int EnemiesPerGroup = 10;
constexpr int GunsPerEnemy = 2;
constexpr int GridWidth = 60;
constexpr int GridDepth = 720;
constexpr float FrameSeconds = 0.02f;
constexpr int PlayerLayer = 8;
constexpr int EnemyLayer = 9;
constexpr int EnemyBulletLayer = 11;

// The barge or the player's boat: a target that takes every hit and stays.
class Hull : public Component, public IUnit, public ITarget {
public:
    // Health stays at 100 whatever arrives, since Damaged only adds to taken and Die does nothing;
    // the targets therefore last for the whole run.
    float Health() const override { return 100.0f; }
    float Armor() const override { return 1.0f; }
    std::int32_t BulletLayer() const override { return 0; }
    Action OnShooting() override { return {}; }
    Action OnEndShooting() override { return {}; }
    void Damaged(float damage) override { taken += damage; }
    void Die() override {}
    // Summed since construction and never reset, so damage from the warm-up frames is included.
    float taken = 0.0f;
};

struct EnemyBattle {
    // Members initialise in the order written, and physics, pool and both hulls are made through
    // world, so world has to stay ahead of them.
    World world{5};
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    ObjectTemplate bulletTemplate{"Bullet", [](GameObject& root) {
                                      auto& body = root.AddComponent<Rigidbody>();
                                      root.AddComponent<SphereCollider>(0.1f);
                                      auto& bullet = root.AddComponent<Bullet>();
                                      bullet._rigidbody = Ref<Rigidbody>(body);
                                      bullet._speed = 4.0f;
                                      bullet._duration = 1.0f;
                                  }};
    std::shared_ptr<Mesh> wreck = std::make_shared<Mesh>("Wreck");
    ObjectPool& pool = world.CreateObject("ObjectPool").AddComponent<ObjectPool>();
    GameObject& barge = AddHull("Barge", {0, 0, 100}, 1.5f);
    GameObject& boat = AddHull("Boat", {6, 0, 96}, 0.5f);
    std::int64_t frame = 0;

    EnemyBattle() {
        // Bullets ignore each other and the enemy layer, so a shot fired from inside a crowd is
        // not stopped by neighbouring enemies but can still meet the hulls on PlayerLayer.
        physics.Layers().IgnoreLayerCollision(EnemyBulletLayer, EnemyBulletLayer);
        physics.Layers().IgnoreLayerCollision(EnemyBulletLayer, EnemyLayer);
        auto& grid = world.CreateObject("Navigation").AddComponent<NavigationGrid>();
        // The settings go in before Scan. The centre at z = 360 is half the depth, so with cells
        // of one unit the grid runs from z = 0 to 720.
        grid.Graph().center = {0, 0, GridDepth * 0.5f};
        grid.Graph().width = GridWidth;
        grid.Graph().depth = GridDepth;
        // An empty mask selects no layer, so neither hulls nor enemies count as obstacles in the
        // grid.
        grid.Graph().obstacleMask = 0;
        grid.Scan();
        world.CreateObject("Simulator").AddComponent<LocalAvoidanceSimulator>();
        // The groups stand at z = 140, 170 and 200, all beyond the barge's starting point at 100.
        for (int g = 0; g < Groups; ++g) AddGroup(140.0f + 30.0f * static_cast<float>(g));
        // Steady state: everyone released, under way and firing.
        for (int i = 0; i < 100; ++i) Frame();
    }

    GameObject& AddHull(const std::string& name, Vector3 position, float radius) {
        GameObject& object = world.CreateObject(name);
        object.SetLayer(PlayerLayer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>(radius);
        object.AddComponent<Hull>();
        return object;
    }

    void AddGroup(float z) {
        GameObject& object = world.CreateObject("Group");
        object.GetTransform().SetPosition({0, 0, z});
        auto& group = object.AddComponent<EnemyGroup>();
        // The last group starts 100 from the barge, so a distance of 1000 covers every group from
        // the first frame.
        group._trigerDistance = 1000.0f;
        for (int i = 0; i < EnemiesPerGroup; ++i) {
            // Five columns 8 apart centred on x = 0, in two rows 6 apart: i = 7 gives x = 2 * 8 -
            // 16 = 0 in the second row, at z + 6.
            const Vector3 position{static_cast<float>(i % 5) * 8.0f - 16.0f, 0.0f, z + static_cast<float>(i / 5) * 6.0f};
            Enemy* enemy = nullptr;
            // Ten enemies over four kinds divide unevenly: 3 Boat, 3 Ship, 2 Quadro and 2 Tower in
            // each group.
            switch (i % 4) {
                case 0: enemy = &AddEnemy<Boat>(position); break;
                case 1: enemy = &AddEnemy<Ship>(position); break;
                case 2: enemy = &AddEnemy<Quadro>(position); break;
                default: enemy = &AddEnemy<Tower>(position); break;
            }
            group._enemies.emplace_back(*enemy);
        }
        // Runs after the loop so that the group's list already holds all ten enemies.
        group.Init(barge.GetTransform(), pool);
    }

    template <class Kind>
    Kind& AddEnemy(Vector3 position) {
        GameObject& object = world.CreateObject("Enemy");
        object.SetLayer(EnemyLayer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>(0.6f);
        auto& meshFilter = object.AddComponent<MeshFilter>();
        // Decided at compile time: a kind not derived from SteeredEnemy gets no path or avoidance
        // components, and the matching block below, which sets _rVOExampleAgent, need not compile
        // for it.
        if constexpr (std::is_base_of_v<SteeredEnemy, Kind>) {
            object.AddComponent<Seeker>();
            object.AddComponent<LocalAvoidanceController>();
        }
        Kind& enemy = object.AddComponent<Kind>();
        if constexpr (std::is_base_of_v<SteeredEnemy, Kind>) {
            auto& agent = object.AddComponent<RVOExampleAgent>();
            agent.maxSpeed = 4.0f;
            agent.endResearchDistance = 8.0f;
            enemy._rVOExampleAgent = Ref<RVOExampleAgent>(agent);
        }
        Transform* root = &object.GetTransform();
        enemy.DeathSkin = wreck;
        enemy._meshFilter = Ref<MeshFilter>(meshFilter);
        enemy._mark = Ref<Mark>(world.CreateObject("Mark", root).AddComponent<Mark>());
        // Nothing here wears this down: the guns look only for PlayerLayer, and the bullet layer
        // ignores the enemy layer.
        enemy._health = 1e9f;
        // Has to be the layer that the constructor's collision rules name, or those rules would
        // not apply to these bullets.
        enemy._bulletLayer = EnemyBulletLayer;
        for (int g = 0; g < GunsPerEnemy; ++g) enemy._shootings.emplace_back(AddGun(object));
        GameObject& bar = world.CreateObject("Bar", root);
        auto& healthBar = bar.AddComponent<HealthBar>();
        healthBar._sliders = Ref<Image>(bar.AddComponent<Image>());
        enemy._healthBar = Ref<HealthBar>(healthBar);
        enemy._viewModel = Ref<GameObject>(world.CreateObject("Model", root));
        return enemy;
    }

    // A turret under the enemy aimed at the player's side; armed by the enemy.
    Shooting& AddGun(GameObject& owner) {
        GameObject& turret = world.CreateObject("Turret", &owner.GetTransform());
        auto& finder = turret.AddComponent<TargetFinder>();
        // One bit per layer: 1 << 8 = 256 selects PlayerLayer alone, which holds both the barge
        // and the boat.
        finder._targetMask = 1u << PlayerLayer;
        // The first group's front row starts 40 from the barge, beyond this 30, so steered enemies
        // have to close in before the barge is in view.
        finder._viewLendth = 30.0f;
        auto& shooting = turret.AddComponent<Shooting>();
        shooting._damage = 2.0f;
        shooting._shootingDelay = 0.1f;
        shooting._delay = 0.6f;
        shooting._gun = Ref<Transform>(world.CreateObject("Gun", &turret.GetTransform()).GetTransform());
        shooting._rotateMask = Ref<Transform>(world.CreateObject("Aim", &turret.GetTransform()).GetTransform());
        for (int p = 0; p < 2; ++p) {
            shooting._spawnPoints.emplace_back(world.CreateObject("Point", &shooting._gun->GetGameObject().GetTransform()).GetTransform());
        }
        shooting._bulletTemplate = bulletTemplate;
        shooting._targetFinder = Ref<TargetFinder>(finder);
        return shooting;
    }

    // The barge and the boat sway along the river, so the enemies keep steering.
    void Frame() {
        // Sharing one sway keeps the boat 4 behind and 6 beside the barge. A full swing takes
        // about 628 frames, or 12.6 s. The 100 warm-up frames use up the first 2 s, so timing
        // starts at 10 * sin(1.0), about 8.4, with the barge at z = 108.4.
        const float sway = 10.0f * std::sin(static_cast<float>(frame++) * 0.01f);
        barge.GetTransform().SetPosition({0, 0, 100.0f + sway});
        boat.GetTransform().SetPosition({6, 0, 96.0f + sway});
        world.Step(FrameSeconds);
    }
};

void BM_EnemyBattleFrame(benchmark::State& state) {
    // Building and warming up happen before the loop, so neither is timed.
    EnemyBattle battle;
    for (auto _ : state) {
        battle.Frame();
        benchmark::ClobberMemory();
    }
    state.counters["hits"] = battle.barge.GetComponent<Hull>()->taken + battle.boat.GetComponent<Hull>()->taken;
}
BENCHMARK(BM_EnemyBattleFrame)->Unit(benchmark::kNanosecond);

}  // namespace
