/*
 * Builds one enemy of any kind as an object with child objects and components. BuildEnemy picks
 * the kind's tunables, adds the parts that all kinds share and leaves the behaviour component to
 * AddKind. Ship, Quadro and Boat go through AddSteered, which also adds path finding, avoidance
 * and a moving agent, while a Tower gets none of these. All three switches fall back to the boat,
 * so a new kind without its own cases would be tuned, named and moved as one.
 */
#include "app/scene/enemy_builder.h"

#include <memory>

#include "app/scene/layers.h"
#include "app/scene/scene_kit.h"
#include "engine/navigation/local_avoidance_controller.h"
#include "engine/navigation/seeker.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "gameplay/enemies/mark.h"
#include "gameplay/enemies/steered_enemies.h"
#include "gameplay/enemies/tower.h"

namespace Vestrel::Scene {

using namespace Game;

namespace {

const EnemyTunables& TunablesOf(EnemyKind kind, const SceneTunables& tunables) {
    switch (kind) {
        case EnemyKind::Ship:
            return tunables.enemyShip;
        case EnemyKind::Quadro:
            return tunables.enemyQuadro;
        case EnemyKind::Tower:
            return tunables.enemyTower;
        default:
            return tunables.enemyBoat;
    }
}

// Kind must derive from Enemy and have an _rVOExampleAgent field. Speed comes from the kind's own
// tunables, while the stand-off is shared by all steered kinds.
template <class Kind>
Enemy& AddSteered(Engine::GameObject& object, const EnemyTunables& own, const SceneTunables& tunables) {
    object.AddComponent<Engine::Seeker>();
    object.AddComponent<Engine::LocalAvoidanceController>();
    auto& agent = object.AddComponent<RVOExampleAgent>();
    agent.maxSpeed = own.speed;
    // A stand-off: the mover stops short of its target instead of ramming it.
    agent.endResearchDistance = tunables.enemyStandOff;
    agent.slowdownDistance = 2.0f;
    agent.moveNextDist = 2.0f;
    auto& enemy = object.AddComponent<Kind>();
    enemy._rVOExampleAgent = Engine::Ref<RVOExampleAgent>(agent);
    return enemy;
}

Enemy& AddKind(Engine::GameObject& object, EnemyKind kind, const EnemyTunables& own, const SceneTunables& tunables) {
    switch (kind) {
        case EnemyKind::Ship:
            return AddSteered<Ship>(object, own, tunables);
        case EnemyKind::Quadro:
            return AddSteered<Quadro>(object, own, tunables);
        case EnemyKind::Tower:
            // With no agent to receive it, the speed in the tower's tunables has no effect.
            return object.AddComponent<Tower>();
        default:
            return AddSteered<Boat>(object, own, tunables);
    }
}

}  // namespace

const char* EnemyKindName(EnemyKind kind) {
    switch (kind) {
        case EnemyKind::Ship:
            return "Ship";
        case EnemyKind::Quadro:
            return "Quadro";
        case EnemyKind::Tower:
            return "Tower";
        default:
            return "EnemyBoat";
    }
}

Enemy& BuildEnemy(Engine::GameObject& parent, EnemyKind kind, Engine::Vector3 localPosition,
                  const SceneTunables& tunables) {
    const EnemyTunables& own = TunablesOf(kind, tunables);
    Engine::GameObject& object = Child(parent, EnemyKindName(kind), localPosition);
    // This layer is what lets the player's bullets hit the enemy. Bullets of other enemies touch
    // only the player side and pass through.
    object.SetLayer(Layers::EnemySide);
    object.AddComponent<Engine::SphereCollider>(1.0f);
    auto& meshFilter = object.AddComponent<Engine::MeshFilter>();
    meshFilter.SetSharedMesh(std::make_shared<Engine::Mesh>(std::string(EnemyKindName(kind)) + "Hull"));
    Enemy& enemy = AddKind(object, kind, own, tunables);
    enemy.DeathSkin = std::make_shared<Engine::Mesh>(std::string(EnemyKindName(kind)) + "Wreck");
    enemy._meshFilter = Engine::Ref<Engine::MeshFilter>(meshFilter);
    Engine::GameObject& markObject = Child(object, "Mark", {0.0f, 3.0f, 0.0f});
    enemy._mark = Engine::Ref<Mark>(markObject.AddComponent<Mark>());
    // The enemy already holds its handle, so it can still reach the mark while the object is
    // inactive.
    markObject.SetActive(false);
    enemy._health = own.health;
    enemy._armor = own.armor;
    enemy._bulletLayer = Layers::EnemyBullets;
    // One spec serves all guns of this enemy: they look for targets on the player side and fire
    // bullets on the layer that touches only that side.
    const GunSpec gun{tunables.enemyGun, Layers::MaskOf(Layers::PlayerSide), Layers::EnemyBullets,
                      BulletTemplate(tunables.bullets), 0};
    for (int i = 0; i < own.guns; ++i) {
        // The turrets differ in name only and share one mounting point. With guns at 0 the list
        // stays empty and the enemy is unarmed.
        enemy._shootings.emplace_back(AddGun(object, "Turret" + std::to_string(i), {0.0f, 1.0f, 0.0f}, gun));
    }
    enemy._healthBar = Engine::Ref<HealthBar>(AddHealthBar(object));
    enemy._deathPartical = Engine::Ref<Engine::ParticleSystem>(
        AddEffect(object, "DeathFX", tunables.enemyDeathEffectSeconds));
    enemy._coinCount = own.coins;
    enemy._damageFeedback = Engine::Ref<DamageFeedback>(AddDamageFeedback(object));
    enemy._viewModel = Engine::Ref<Engine::GameObject>(Child(object, "ViewModel"));
    return enemy;
}

}  // namespace Vestrel::Scene
