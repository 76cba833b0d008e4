// A small battle scene for the gun and unit tests: a world with physics and a
// test layer table (each side's bullets pass through its own units and other
// bullets), test units that record what reaches them, guns built from their
// real components with a recorded bullet template, the boat and the barge
// from their real components with the barge on a straight path, and a
// recording level-event sink.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/paths/path_creator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/world/world.h"
#include "gameplay/combat/bullet.h"
#include "gameplay/combat/shooting.h"
#include "gameplay/combat/target_finder.h"
#include "gameplay/core/level_events.h"
#include "gameplay/interfaces/i_target.h"
#include "gameplay/interfaces/i_unit.h"
#include "gameplay/river/path_follower.h"
#include "gameplay/units/barge_behavior.h"
#include "gameplay/units/player_behavior.h"

namespace Vestrel::Game::Testing {

namespace Layer {
// These numbers double as bit positions in MaskOf, so they have to stay distinct and between 0 and
// 31.
inline constexpr int PlayerSide = 8;
inline constexpr int EnemySide = 9;
inline constexpr int PlayerBullets = 10;
inline constexpr int EnemyBullets = 11;
inline constexpr int Scenery = 12;
}  // namespace Layer

inline constexpr std::uint32_t MaskOf(int layer) { return 1u << layer; }

// Every frame of these scenes lasts 10 ms, two frames per physics step.
inline constexpr float Frame = 0.01f;
// The same frame in clock ticks, equal to Ms(10), so a tick is one microsecond. Change it together
// with Frame: tests step with the one and compute deadlines with the other.
inline constexpr std::int64_t FrameTicks = 10'000;

inline constexpr std::int64_t Ms(std::int64_t milliseconds) { return milliseconds * 1000; }

// An IUnit that records what reaches it, as ticks of the world clock.
class TestUnit : public Engine::Component, public IUnit {
public:
    struct Hit {
        float damage;
        std::int64_t tick;
    };

    float Health() const override { return health; }
    float Armor() const override { return 1.0f; }
    // Fixed, whatever layer the unit's object is on. AddArmedGun passes the layer from GunSettings
    // to Init instead.
    std::int32_t BulletLayer() const override { return Layer::PlayerBullets; }
    Action OnShooting() override { return Recorder(shots); }
    Action OnEndShooting() override { return Recorder(ends); }
    // Takes the damage as given: armor is not applied and health is not clamped. From 100 health,
    // eleven hits of 10 leave -10 and eleven entries in hits.
    void Damaged(float damage) override {
        health -= damage;
        hits.push_back({damage, GetWorld().Time().TimeTicks()});
    }
    // Doing nothing here keeps the unit in the scene, so a test can go on counting hits after its
    // health has run out.
    void Die() override {}

    float health = 100.0f;
    std::vector<Hit> hits;
    std::vector<std::int64_t> shots;
    std::vector<std::int64_t> ends;

private:
    // The log is a member of this unit, captured by reference, so it dies with the unit. The
    // Action can outlive both, which is why self is tested before log is touched.
    Action Recorder(std::vector<std::int64_t>& log) {
        Engine::Ref<TestUnit> self(*this);
        return Action([self, &log] {
            if (self) log.push_back(self->GetWorld().Time().TimeTicks());
        });
    }
};

// A unit the guns can pick.
class TestTarget : public TestUnit, public ITarget {};

class RecordingSink : public Engine::Component, public ILevelEventSink {
public:
    void TrackEvent(EventType type, int level) override { events.emplace_back(type, level); }
    std::vector<std::pair<EventType, int>> events;
};

// One bullet the template made: its object, its Bullet and its hit effect,
// and when it was made.
struct SpawnedBullet {
    // These handles read as false once the bullet is destroyed, so an entry can be kept and tested
    // afterwards. The effect sits on the same object and goes with it: read its play count while
    // the bullet still exists.
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Bullet> bullet;
    Engine::Ref<Engine::ParticleSystem> hitEffect;
    std::int64_t tick;
};

// The defaults describe a gun on the player's side. For an enemy gun change targetMask and
// bulletLayer together: with the mask alone changed, its bullets would pass through the units it
// aims at.
struct GunSettings {
    int spawnPoints = 1;
    float damage = 10.0f;
    float shootingDelay = 0.05f;
    float delay = 0.2f;
    float rotationSpeed = 360.0f;
    float viewLength = 20.0f;
    std::uint32_t targetMask = MaskOf(Layer::EnemySide);
    std::int32_t bulletLayer = Layer::PlayerBullets;
};

// The speed is a factor on the distance to the target, not a rate: at 2, a target 5 units away
// gives 10 units per second and one 8 away gives 16. Reaching the aimed point takes 1 / speed,
// half a second here, at whatever distance, well inside the duration.
struct BulletSettings {
    float speed = 2.0f;
    float duration = 3.0f;
    float radius = 0.1f;
};

class BattleScene : public ::testing::Test {
protected:
    BattleScene() {
        auto& layers = physics.Layers();
        // The rounds name the pairs 10-10, 10-11, 11-10 and 11-11, so bullets ignore their own
        // kind too. Bullets of one volley need this: neighbouring spawn points are 0.1 apart,
        // while a default bullet is 0.2 wide.
        for (int bullets : {Layer::PlayerBullets, Layer::EnemyBullets}) {
            layers.IgnoreLayerCollision(bullets, Layer::PlayerBullets);
            layers.IgnoreLayerCollision(bullets, Layer::EnemyBullets);
        }
        // Each bullet layer is cut off from its own side alone. Contacts with the other side and
        // with Scenery stay on.
        layers.IgnoreLayerCollision(Layer::PlayerBullets, Layer::PlayerSide);
        layers.IgnoreLayerCollision(Layer::EnemyBullets, Layer::EnemySide);
        sink = &world.CreateObject("Analytics").AddComponent<RecordingSink>();
        RecordLevelEventSink(world, *sink);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(Frame);
    }
    // Frames until the clock reads `tick`.
    void RunUntil(std::int64_t tick) {
        while (Now() < tick) world.Step(Frame);
    }
    std::int64_t Now() const { return world.Time().TimeTicks(); }

    // The default layer matches the default targetMask. The radius matters for timing: at z 5 with
    // radius 0.5, a bullet of radius 0.1 flying along z makes contact when its centre reaches 4.4.
    TestTarget& AddTarget(const std::string& name, Engine::Vector3 position, int layer = Layer::EnemySide,
                          float radius = 0.5f) {
        Engine::GameObject& object = world.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>(radius);
        return object.AddComponent<TestTarget>();
    }

    // Scenery: a collider carrying neither IUnit nor ITarget.
    Engine::GameObject& AddRock(Engine::Vector3 position, int layer = Layer::Scenery, float radius = 0.5f) {
        Engine::GameObject& object = world.CreateObject("Rock");
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>(radius);
        return object;
    }

    // A bullet template that records every bullet it makes in `spawned`.
    Engine::ObjectTemplate BulletTemplate(BulletSettings settings = {}) {
        // The builder runs again for each bullet. It holds a copy of the settings but only a
        // pointer to the scene, so the template must not be instantiated after the scene is gone.
        return Engine::ObjectTemplate("Bullet", [this, settings](Engine::GameObject& root) {
            auto& body = root.AddComponent<Engine::Rigidbody>();
            root.AddComponent<Engine::SphereCollider>(settings.radius);
            auto& effect = root.AddComponent<Engine::ParticleSystem>();
            auto& bullet = root.AddComponent<Bullet>();
            bullet._rigidbody = Engine::Ref<Engine::Rigidbody>(body);
            bullet._speed = settings.speed;
            bullet._duration = settings.duration;
            bullet._feedbackFX = Engine::Ref<Engine::ParticleSystem>(effect);
            // Recorded before Init is called on the bullet, so its damage, layer and velocity have
            // to be read later through the handles. Guns share this one list, in order of
            // creation.
            spawned.push_back({Engine::Ref<Engine::GameObject>(root), Engine::Ref<Bullet>(bullet),
                               Engine::Ref<Engine::ParticleSystem>(effect), Now()});
        });
    }

    // A turret object under `parent` (or at `position` at the root) carrying
    // its finder, then its gun, with the visible gun, the aim mask and the
    // spawn points as children; not yet armed.
    Shooting& AddGun(const std::string& name, Engine::Vector3 position, GunSettings settings = {},
                     BulletSettings bullets = {}, Engine::Transform* parent = nullptr) {
        Engine::GameObject& turret = world.CreateObject(name, parent);
        // SetPosition is used even under a parent, unlike SetLocalPosition for the spawn points
        // below. That is why AddBoat passes the boat's own position again for its turret.
        turret.GetTransform().SetPosition(position);
        auto& finder = turret.AddComponent<TargetFinder>();
        finder._targetMask = settings.targetMask;
        finder._viewLendth = settings.viewLength;
        // The body and the mask are siblings, while the spawn points hang below the body. Turning
        // the body therefore carries the points round with it and leaves the mask alone.
        Engine::GameObject& gunBody = world.CreateObject(name + "Gun", &turret.GetTransform());
        Engine::GameObject& mask = world.CreateObject(name + "Mask", &turret.GetTransform());
        auto& gun = turret.AddComponent<Shooting>();
        gun._damage = settings.damage;
        gun._rotationSpeed = settings.rotationSpeed;
        gun._shootingDelay = settings.shootingDelay;
        gun._delay = settings.delay;
        gun._gun = Engine::Ref<Engine::Transform>(gunBody.GetTransform());
        gun._rotateMask = Engine::Ref<Engine::Transform>(mask.GetTransform());
        for (int i = 0; i < settings.spawnPoints; ++i) {
            Engine::GameObject& point = world.CreateObject(name + "Point" + std::to_string(i), &gunBody.GetTransform());
            // Three points sit at x 0, 0.1 and 0.2 of the body. A single one sits at the body's
            // own origin.
            point.GetTransform().SetLocalPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
            gun._spawnPoints.emplace_back(point.GetTransform());
        }
        gun._bulletTemplate = BulletTemplate(bullets);
        gun._targetFinder = Engine::Ref<TargetFinder>(finder);
        gun._bulletLayer = settings.bulletLayer;
        return gun;
    }

    // A gun armed for `owner`.
    Shooting& AddArmedGun(TestUnit& owner, Engine::Vector3 position, GunSettings settings = {},
                          BulletSettings bullets = {}) {
        // The turret gets no parent, so it stays at the given position even if the owner moves;
        // Init is what ties the two together.
        Shooting& gun = AddGun(owner.GetGameObject().Name() + "Turret", position, settings, bullets);
        // Init comes first so that the gun has its owner and bullet layer before it is allowed to
        // fire.
        gun.Init(owner, settings.bulletLayer);
        gun.SetShootingEnabled(true);
        return gun;
    }

    // An owner has no collider and is no ITarget, so bullets cannot touch it and it never disturbs
    // the scene it fires in.
    TestUnit& AddOwner(const std::string& name) { return world.CreateObject(name).AddComponent<TestUnit>(); }

    // A health bar on its own object.
    HealthBar& AddHealthBar(const std::string& name, Engine::Transform* parent) {
        Engine::GameObject& object = world.CreateObject(name, parent);
        auto& image = object.AddComponent<Engine::Image>();
        auto& bar = object.AddComponent<HealthBar>();
        bar._sliders = Engine::Ref<Engine::Image>(image);
        return bar;
    }

    DamageFeedback& AddDamageFeedback(Engine::GameObject& object) {
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        auto& feedback = object.AddComponent<DamageFeedback>();
        feedback.mr = Engine::Ref<Engine::MeshRenderer>(renderer);
        return feedback;
    }

    Engine::ParticleSystem& AddEffect(const std::string& name, Engine::Transform* parent) {
        return world.CreateObject(name, parent).AddComponent<Engine::ParticleSystem>();
    }

    // The barge at the start of a straight path along +z, with `goldGroups`
    // gold groups and funnels (funnels hidden) and `deathEffects` effects; not
    // yet armed.
    BargeBehavior& AddBarge(int goldGroups = 6, int deathEffects = 3, GunSettings gunSettings = {}) {
        auto& path = world.CreateObject("RiverPath").AddComponent<Engine::PathCreator>();
        path.SetBezierPath(Engine::BezierPath(std::vector<Engine::Vector3>{{0, 0, 0}, {0, 0, 200}}));
        Engine::GameObject& object = world.CreateObject("Barge");
        object.SetLayer(Layer::PlayerSide);
        object.AddComponent<Engine::SphereCollider>(1.0f);
        auto& follower = object.AddComponent<PathFollower>();
        follower.pathCreator = Engine::Ref<Engine::PathCreator>(path);
        follower.speed = 5.0f;
        auto& barge = object.AddComponent<BargeBehavior>();
        Engine::Transform* root = &object.GetTransform();
        barge._maxHealth = 100.0f;
        barge._armor = 1.0f;
        // The same 5 as follower.speed above; change both together.
        barge._speed = 5.0f;
        barge._bulletLayer = gunSettings.bulletLayer;
        barge._healthBar = Engine::Ref<HealthBar>(AddHealthBar("BargeBar", root));
        barge._damageFeedback = Engine::Ref<DamageFeedback>(AddDamageFeedback(object));
        barge._shooting = Engine::Ref<Shooting>(AddGun("BargeTurret", {}, gunSettings, {}, root));
        barge._pathFollower = Engine::Ref<PathFollower>(follower);
        barge._radius = Engine::Ref<Engine::Transform>(world.CreateObject("BargeRadius", root).GetTransform());
        barge._ugrader = Engine::Ref<Engine::GameObject>(world.CreateObject("BargeUpgrader", root));
        barge._mainLayer = Layer::PlayerSide;
        // Gold and funnels are added in pairs, so index k means the same group in both lists. A
        // count of zero leaves both empty.
        for (int k = 0; k < goldGroups; ++k) {
            barge._goldGroups.emplace_back(world.CreateObject("Gold" + std::to_string(k), root));
            Engine::GameObject& funnel = world.CreateObject("Funnel" + std::to_string(k), root);
            funnel.SetActive(false);
            barge._funnels.emplace_back(funnel);
        }
        barge._upgradeFX = Engine::Ref<Engine::ParticleSystem>(AddEffect("BargeUpgradeFX", root));
        for (int i = 0; i < deathEffects; ++i) {
            barge._deathParticales.emplace_back(AddEffect("BargeDeathFX" + std::to_string(i), root));
        }
        barge._cameraPosition = Engine::Ref<Engine::Transform>(world.CreateObject("BargeCameraPost", root).GetTransform());
        return barge;
    }

    // The boat at `position` with one gun, its mover on the scene's joystick;
    // not yet armed.
    PlayerBehavior& AddBoat(Engine::Vector3 position, GunSettings gunSettings = {}) {
        Engine::GameObject& object = world.CreateObject("Boat");
        object.SetLayer(Layer::PlayerSide);
        object.GetTransform().SetPosition(position);
        auto& body = object.AddComponent<Engine::Rigidbody>();
        object.AddComponent<Engine::SphereCollider>(0.5f);
        auto& movement = object.AddComponent<Movement>();
        movement._speed = 500.0f;
        movement._joystick = Engine::Ref<Engine::Joystick>(joystick);
        movement._rigidbody = Engine::Ref<Engine::Rigidbody>(body);
        movement._rotationSpeed = 10.0f;
        auto& boat = object.AddComponent<PlayerBehavior>();
        Engine::Transform* root = &object.GetTransform();
        boat._maxHealth = 100.0f;
        boat._armor = 1.0f;
        boat._bulletLayer = gunSettings.bulletLayer;
        boat._maxBargeDistance = 30.0f;
        boat._warningOffset = 0.2f;
        boat._movement = Engine::Ref<Movement>(movement);
        boat._healthBar = Engine::Ref<HealthBar>(AddHealthBar("BoatBar", root));
        boat._shootings.emplace_back(AddGun("BoatTurret", position, gunSettings, {}, root));
        // Created at the root, unlike the boat's radius and effects, so it does not move with the
        // boat.
        boat._bargeTip = Engine::Ref<Engine::GameObject>(world.CreateObject("BargeTip"));
        boat._radius = Engine::Ref<Engine::Transform>(world.CreateObject("BoatRadius", root).GetTransform());
        boat._mainLayer = Layer::PlayerSide;
        boat._damageFeedback = Engine::Ref<DamageFeedback>(AddDamageFeedback(object));
        boat._upgradeFX = Engine::Ref<Engine::ParticleSystem>(AddEffect("BoatUpgradeFX", root));
        boat._deathPartical = Engine::Ref<Engine::ParticleSystem>(AddEffect("BoatKnockOutFX", root));
        boat._repairParticale = Engine::Ref<Engine::ParticleSystem>(AddEffect("BoatRepairFX", root));
        return boat;
    }

    // World has to be declared first: the initialisers of physics and joystick below already use
    // it, and the constructor body relies on physics. Members are destroyed in reverse order, so
    // the handles in spawned go before the world they point into.
    Engine::World world;
    Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Of(world);
    Engine::Joystick& joystick = world.CreateObject("Joystick").AddComponent<Engine::Joystick>();
    RecordingSink* sink = nullptr;
    std::vector<SpawnedBullet> spawned;
};

}  // namespace Vestrel::Game::Testing
