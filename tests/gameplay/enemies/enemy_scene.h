// A battle scene with enemies for the enemy, group and mark tests: enemies
// of every kind built from their real components (guns aimed at the player
// side, health bar, flicker, mark, view model, wreck mesh and a death effect
// beside the view model), a coin holder whose template records the coins it
// makes, groups, and a navigation grid with its avoidance simulator for the
// movers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/navigation/local_avoidance_controller.h"
#include "engine/navigation/local_avoidance_simulator.h"
#include "engine/navigation/navigation_grid.h"
#include "engine/navigation/seeker.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "gameplay/enemies/coin.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_group.h"
#include "gameplay/enemies/mark.h"
#include "gameplay/enemies/object_pool.h"
#include "gameplay/enemies/steered_enemies.h"
#include "gameplay/enemies/tower.h"
#include "tests/gameplay/battle_scene.h"

namespace Vestrel::Game::Testing {

struct EnemySettings {
    float health = 30.0f;
    float armor = 0.0f;
    int guns = 1;
    int coins = 0;
    // Seconds the death effect plays; below 0, the enemy has none.
    float deathEffect = 0.5f;
    // The guns' settings; by default they aim at the player side.
    GunSettings gun{.targetMask = MaskOf(Layer::PlayerSide), .bulletLayer = Layer::EnemyBullets};
};

// A coin the holder's template made, and when.
struct DroppedCoin {
    Engine::Ref<Engine::GameObject> object;
    std::int64_t tick;
};

class EnemyScene : public BattleScene {
protected:
    // Builds one enemy of `Kind` at `position`; movers get their seeker,
    // avoidance controller and agent on the enemy's object.
    template <class Kind>
    Kind& AddEnemy(const std::string& name, Engine::Vector3 position, EnemySettings settings = {}) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetLayer(Layer::EnemySide);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>(0.6f);
        auto& meshFilter = object.AddComponent<Engine::MeshFilter>();
        meshFilter.SetSharedMesh(liveMesh);
        Game::RVOExampleAgent* agent = nullptr;
        if constexpr (std::is_base_of_v<SteeredEnemy, Kind>) {
            object.AddComponent<Engine::Seeker>();
            object.AddComponent<Engine::LocalAvoidanceController>();
            agent = &object.AddComponent<Game::RVOExampleAgent>();
            agent->maxSpeed = 4.0f;
            agent->endResearchDistance = 3.0f;
        }
        auto& enemy = object.AddComponent<Kind>();
        if constexpr (std::is_base_of_v<SteeredEnemy, Kind>) enemy._rVOExampleAgent = Engine::Ref<Game::RVOExampleAgent>(agent);
        Engine::Transform* root = &object.GetTransform();
        enemy.DeathSkin = wreckMesh;
        enemy._meshFilter = Engine::Ref<Engine::MeshFilter>(meshFilter);
        Engine::GameObject& markObject = world.CreateObject(name + "Mark", root);
        auto& mark = markObject.AddComponent<Mark>();
        mark._duration = 1.0f;
        markObject.SetActive(false);
        enemy._mark = Engine::Ref<Mark>(mark);
        enemy._health = settings.health;
        enemy._armor = settings.armor;
        enemy._bulletLayer = settings.gun.bulletLayer;
        for (int i = 0; i < settings.guns; ++i) {
            enemy._shootings.emplace_back(AddGun(name + "Turret" + std::to_string(i), position, settings.gun, {}, root));
        }
        enemy._healthBar = Engine::Ref<HealthBar>(AddHealthBar(name + "Bar", root));
        if (settings.deathEffect >= 0.0f) {
            auto& effect = AddEffect(name + "DeathFX", root);
            effect.SetDuration(settings.deathEffect);
            enemy._deathPartical = Engine::Ref<Engine::ParticleSystem>(effect);
        }
        enemy._coinCount = settings.coins;
        enemy._damageFeedback = Engine::Ref<DamageFeedback>(AddDamageFeedback(object));
        enemy._viewModel = Engine::Ref<Engine::GameObject>(world.CreateObject(name + "Model", root));
        return enemy;
    }

    // A group at `position` holding `enemies`, not yet armed.
    EnemyGroup& AddGroup(Engine::Vector3 position, float trigerDistance, std::vector<Engine::Ref<Enemy>> enemies) {
        Engine::GameObject& object = world.CreateObject("Group");
        object.GetTransform().SetPosition(position);
        auto& group = object.AddComponent<EnemyGroup>();
        group._trigerDistance = trigerDistance;
        group._enemies = std::move(enemies);
        group.OnGroupClear += Action([this] { clears.push_back(Now()); });
        return group;
    }

    // The navigation the movers steer on: an open grid around the origin and
    // the avoidance simulator.
    void AddNavigation(int width = 60, int depth = 60, Engine::Vector3 center = {}) {
        auto& grid = world.CreateObject("Navigation").AddComponent<Engine::NavigationGrid>();
        grid.Graph().center = center;
        grid.Graph().width = width;
        grid.Graph().depth = depth;
        grid.Graph().obstacleMask = MaskOf(Layer::Scenery);
        grid.Scan();
        world.CreateObject("Simulator").AddComponent<Engine::LocalAvoidanceSimulator>();
    }

    // The coins made so far that still stand.
    std::vector<Engine::Ref<Engine::GameObject>> LiveCoins() const {
        std::vector<Engine::Ref<Engine::GameObject>> live;
        for (const DroppedCoin& coin : coins) {
            if (coin.object) live.push_back(coin.object);
        }
        return live;
    }

    std::shared_ptr<Engine::Mesh> liveMesh = std::make_shared<Engine::Mesh>("Hull");
    std::shared_ptr<Engine::Mesh> wreckMesh = std::make_shared<Engine::Mesh>("Wreck");
    std::vector<DroppedCoin> coins;
    std::vector<std::int64_t> clears;
    Engine::GameObject& attackTarget = world.CreateObject("AttackTarget");
    ObjectPool& pool = [this]() -> ObjectPool& {
        auto& holder = world.CreateObject("ObjectPool").AddComponent<ObjectPool>();
        holder._coinTemplate = Engine::ObjectTemplate("Coin", [this](Engine::GameObject& root) {
            root.AddComponent<Coin>();
            coins.push_back({Engine::Ref<Engine::GameObject>(root), Now()});
        });
        return holder;
    }();
};

}  // namespace Vestrel::Game::Testing
