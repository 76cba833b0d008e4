// Every number of the default scene, with its default. The scene builder
// takes a copy, so tests and the runner change single fields:
//   SceneTunables tunables;
//   tunables.boatGun.damage = 1000.0f;
//
// Fixed by the game rather than tuned here: pieces are 240 long on +z (the
// grid's step), the gates sink to local y -8.2, the progress bar has four
// marks.
#pragma once

#include <cstdint>

#include "engine/math/vector3.h"

namespace Vestrel::Scene {

struct GunTunables {
    // Damage of one volley, split over the spawn points.
    float damage = 10.0f;
    float shootingDelay = 0.1f;
    float delay = 0.5f;
    // Degrees per frame.
    float rotationSpeed = 20.0f;
    // The finder's radius.
    float viewLength = 20.0f;
    int spawnPoints = 2;
};

struct BulletTunables {
    // A bullet passes its target point 1 / speed seconds after launch.
    float speed = 4.0f;
    float duration = 2.0f;
    float radius = 0.2f;
};

struct EnemyTunables {
    float health = 30.0f;
    float armor = 0.0f;
    int coins = 2;
    // Steering speed; 0 for the tower.
    float speed = 4.0f;
    int guns = 1;
};

struct SceneTunables {
    // The river: half the water's width and the banks' width (obstacles).
    float riverHalfWidth = 24.0f;
    float bankWidth = 6.0f;

    // The player's boat. 500 is 10 units per second (the mover's dt squared).
    Engine::Vector3 boatStart{6.0f, 0.0f, 4.0f};
    float boatHealth = 100.0f;
    float boatArmor = 1.0f;
    float boatSpeed = 500.0f;
    float boatRotationSpeed = 10.0f;
    float tether = 30.0f;
    float tetherWarningOffset = 0.2f;
    int boatGuns = 2;
    GunTunables boatGun{};

    // The barge.
    float bargeHealth = 300.0f;
    float bargeArmor = 1.0f;
    float bargeSpeed = 5.0f;
    int goldGroups = 6;
    int bargeDeathEffects = 3;
    GunTunables bargeGun{.damage = 8.0f, .viewLength = 18.0f, .spawnPoints = 1};
    // The barge's own upgrade zone, behind it.
    Engine::Vector3 bargeZoneOffset{0.0f, 0.0f, -7.0f};
    float zoneRadius = 3.0f;

    // Enemies.
    EnemyTunables enemyBoat{.health = 30.0f, .coins = 2, .speed = 4.0f};
    EnemyTunables enemyShip{.health = 60.0f, .armor = 2.0f, .coins = 4, .speed = 3.0f, .guns = 2};
    EnemyTunables enemyQuadro{.health = 20.0f, .coins = 2, .speed = 6.0f};
    EnemyTunables enemyTower{.health = 80.0f, .armor = 4.0f, .coins = 5, .speed = 0.0f};
    GunTunables enemyGun{.damage = 3.0f, .delay = 1.0f, .viewLength = 16.0f, .spawnPoints = 1};
    BulletTunables bullets{};
    // Movers stop this far from their target.
    float enemyStandOff = 8.0f;
    float enemyDeathEffectSeconds = 0.5f;
    // A group is released when the barge comes nearer than this.
    float groupTriggerDistance = 35.0f;

    // Upgrades: what one level of each track is worth, and the top.
    float healthScale = 0.5f;
    float speedScale = 0.02f;
    float damageScale = 2.0f;
    std::int32_t maxUpgradeLevel = 25;
    int skinCount = 3;

    // The camera.
    Engine::Vector3 cameraFollowOffset{0.0f, 22.0f, -16.0f};
    Engine::Vector3 cameraStartRotation{50.0f, 0.0f, 0.0f};
    float cameraStartDuration = 1.5f;
    float cameraFollowSmooth = 0.1f;
    Engine::Vector3 cameraInitialPosition{0.0f, 40.0f, -40.0f};

    // The support helicopter: it holds helicopterOffset over the barge, its
    // turret 1 below that. The gun's may-shoot flag is the scene's (the
    // helicopter leaves it as it is); its finder, 7 above the water, reaches
    // 16.6 across it: past the enemies' own gun range (16) around the barge.
    float helicopterDuration = 15.0f;
    Engine::Vector3 helicopterOffset{0.0f, 8.0f, 0.0f};
    bool helicopterGunCanShoot = true;
    GunTunables helicopterGun{.damage = 6.0f, .viewLength = 18.0f, .spawnPoints = 1};

    // The navigation grid: 60 x 720 nodes of 1 starting at centre z -120, so
    // after piece k it covers pieces k - 1 to k + 1.
    int gridWidth = 60;
    int gridDepth = 720;
    float gridNodeSize = 1.0f;
    float gridStartZ = -120.0f;
};

}  // namespace Vestrel::Scene
