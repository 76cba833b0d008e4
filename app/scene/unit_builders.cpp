/*
 * Assembles the three player-side units, each as a root object whose components are wired to one
 * another by refs and filled from the tunables. Guns share one recipe, which fixes what they aim
 * at and which layer their bullets use, while skins are added only after a unit's guns exist. The
 * order between units follows from the parameters: the joystick and the barge's upgrader come from
 * the screens, and the helicopter needs the barge's transform. BuildBarge also writes back into
 * the upgrader it receives.
 */
#include "app/scene/unit_builders.h"

#include <string>

#include "app/scene/layers.h"
#include "app/scene/level_templates.h"
#include "app/scene/scene_kit.h"
#include "app/scene/scene_names.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "gameplay/economy/player_collider.h"
#include "gameplay/economy/player_trigger.h"
#include "gameplay/enemies/target_mark.h"
#include "gameplay/stations/indicator.h"
#include "gameplay/upgrades/upgrater.h"

namespace Vestrel::Scene {

using namespace Game;

namespace {

// The fields are given by position, in the order GunSpec declares them, so a change of order there
// must be repeated here. Each call makes its own bullet template from the shared bullet tunables.
// With 0 skins the gun gets no skin objects, and the caller then adds no Skins component.
GunSpec PlayerSideGun(const GunTunables& gun, const SceneTunables& tunables, int skins) {
    return {gun, Layers::MaskOf(Layers::EnemySide), Layers::PlayerBullets, BulletTemplate(tunables.bullets), skins};
}

}  // namespace

PlayerBehavior& BuildBoat(Engine::World& world, const SceneTunables& tunables, Engine::Joystick& joystick,
                          Wallet& wallet) {
    Engine::GameObject& object = world.CreateObject(Names::Boat);
    object.SetLayer(Layers::PlayerSide);
    object.GetTransform().SetPosition(tunables.boatStart);
    auto& body = object.AddComponent<Engine::Rigidbody>();
    object.AddComponent<Engine::SphereCollider>(1.0f);
    auto& movement = object.AddComponent<Movement>();
    movement._speed = tunables.boatSpeed;
    movement._joystick = Engine::Ref<Engine::Joystick>(joystick);
    movement._rigidbody = Engine::Ref<Engine::Rigidbody>(body);
    movement._rotationSpeed = tunables.boatRotationSpeed;
    auto& boat = object.AddComponent<PlayerBehavior>();
    boat._maxHealth = tunables.boatHealth;
    boat._armor = tunables.boatArmor;
    // The same layer PlayerSideGun puts in the gun spec; the two must change together.
    boat._bulletLayer = Layers::PlayerBullets;
    boat._maxBargeDistance = tunables.tether;
    boat._warningOffset = tunables.tetherWarningOffset;
    boat._movement = Engine::Ref<Movement>(movement);
    boat._healthBar = Engine::Ref<HealthBar>(AddHealthBar(object));
    std::vector<Shooting*> guns;
    for (int i = 0; i < tunables.boatGuns; ++i) {
        // Spreads the turrets one unit apart, centred on the hull: 2 guns stand at x -0.5 and 0.5,
        // 3 guns at -1, 0 and 1.
        const float x = static_cast<float>(i) - 0.5f * static_cast<float>(tunables.boatGuns - 1);
        Shooting& gun = AddGun(object, "Turret" + std::to_string(i), {x, 1.0f, 0.0f},
                               PlayerSideGun(tunables.boatGun, tunables, tunables.skinCount));
        // The mark reads the finder of its own turret, so turrets with different targets are
        // marked separately.
        gun.GetGameObject().AddComponent<TargetMark>()._targetFinder = gun._targetFinder;
        boat._shootings.emplace_back(gun);
        guns.push_back(&gun);
    }
    // Runs after the loop because it takes the finished list of guns; the raw pointers are used
    // only for this call, while the boat keeps its own refs.
    AddSkins(object, guns, tunables.skinCount, tunables.maxUpgradeLevel);
    Engine::GameObject& tip = Child(object, "BargeTip");
    tip.SetActive(false);
    boat._bargeTip = Engine::Ref<Engine::GameObject>(tip);
    boat._radius = Engine::Ref<Engine::Transform>(Child(object, "Radius").GetTransform());
    // Repeats the layer set on the root object above, so both have to change together.
    boat._mainLayer = Layers::PlayerSide;
    boat._damageFeedback = Engine::Ref<DamageFeedback>(AddDamageFeedback(object));
    boat._upgradeFX = Engine::Ref<Engine::ParticleSystem>(AddEffect(object, "UpgradeFX"));
    boat._deathPartical = Engine::Ref<Engine::ParticleSystem>(AddEffect(object, "KnockOutFX"));
    boat._repairParticale = Engine::Ref<Engine::ParticleSystem>(AddEffect(object, "RepairFX"));

    Engine::GameObject& indicatorObject = Child(object, "Indicator");
    auto& indicator = indicatorObject.AddComponent<Indicator>();
    indicator._indicator = Engine::Ref<Engine::Image>(indicatorObject.AddComponent<Engine::Image>());
    // The image is bound first, then the indicator is set to empty.
    indicator.SetFill(0.0f);
    auto& face = object.AddComponent<PlayerTrigger>();
    face._indicator = Engine::Ref<Indicator>(indicator);
    face._playerBehavior = Engine::Ref<PlayerBehavior>(boat);
    auto& pickup = object.AddComponent<PlayerCollider>();
    pickup._wallet = Engine::Ref<Wallet>(wallet);
    // Shorter than the boat's other effects, which use the default 0.5 seconds.
    pickup._particleSystem = Engine::Ref<Engine::ParticleSystem>(AddEffect(object, "PickupFX", 0.2f));
    return boat;
}

// Besides building the barge, this completes the wiring of the upgrader passed in, so that
// upgrader must already exist and should be the one whose panel serves the barge.
BargeBehavior& BuildBarge(Engine::World& world, const SceneTunables& tunables, Engine::Vector3 start,
                          Engine::PathCreator& path, Upgrader& upgrader) {
    Engine::GameObject& object = world.CreateObject(Names::Barge);
    object.SetLayer(Layers::PlayerSide);
    object.GetTransform().SetPosition(start);
    object.AddComponent<Engine::SphereCollider>(2.0f);
    auto& follower = object.AddComponent<PathFollower>();
    follower.pathCreator = Engine::Ref<Engine::PathCreator>(path);
    // The barge's upgrader hands the follower its speed at the start (the
    // barge's _speed plus the stored speed bonus, 0 on a fresh save).
    follower.speed = 0.0f;
    auto& barge = object.AddComponent<BargeBehavior>();
    barge._maxHealth = tunables.bargeHealth;
    barge._armor = tunables.bargeArmor;
    barge._speed = tunables.bargeSpeed;
    barge._bulletLayer = Layers::PlayerBullets;
    barge._healthBar = Engine::Ref<HealthBar>(AddHealthBar(object));
    barge._damageFeedback = Engine::Ref<DamageFeedback>(AddDamageFeedback(object));
    Shooting& gun = AddGun(object, "Turret", {0.0f, 1.5f, 0.0f}, PlayerSideGun(tunables.bargeGun, tunables, tunables.skinCount));
    barge._shooting = Engine::Ref<Shooting>(gun);
    AddSkins(object, {&gun}, tunables.skinCount, tunables.maxUpgradeLevel);
    barge._pathFollower = Engine::Ref<PathFollower>(follower);
    barge._radius = Engine::Ref<Engine::Transform>(Child(object, "Radius").GetTransform());
    barge._mainLayer = Layers::PlayerSide;
    // Gold and funnel objects are made in pairs, so index k means the same group in both lists.
    // The gold objects stay active here, while the funnels start switched off.
    for (int k = 0; k < tunables.goldGroups; ++k) {
        barge._goldGroups.emplace_back(Child(object, "Gold" + std::to_string(k)));
        Engine::GameObject& funnel = Child(object, "Funnel" + std::to_string(k));
        funnel.SetActive(false);
        barge._funnels.emplace_back(funnel);
    }
    barge._upgradeFX = Engine::Ref<Engine::ParticleSystem>(AddEffect(object, "UpgradeFX"));
    for (int i = 0; i < tunables.bargeDeathEffects; ++i) {
        barge._deathParticales.emplace_back(AddEffect(object, "DeathFX" + std::to_string(i)));
    }
    // The post is a child of the barge, so it travels and turns with it. From 25 above and 20
    // behind, a 45 degree downward tilt meets the barge's own height 5 units ahead of its centre.
    Engine::GameObject& post = Child(object, "CameraPost", {0.0f, 25.0f, -20.0f});
    post.GetTransform().SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    barge._cameraPosition = Engine::Ref<Engine::Transform>(post.GetTransform());

    // The barge's own upgrade zone rides behind it, with the barge upgrader's
    // camera post on the barge as well.
    Engine::GameObject& zoneObject = Child(object, Names::BargeUpgradeZone, tunables.bargeZoneOffset);
    // With the default offset of -7 and radius of 3, the zone spans local z -10 to -4, which
    // leaves a gap of 2 behind the barge's own sphere of radius 2.
    AddZoneVolume(zoneObject, tunables.zoneRadius);
    auto& zone = zoneObject.AddComponent<Upgrater>();
    zone._indicator = Engine::Ref<Engine::Image>(zoneObject.AddComponent<Engine::Image>());
    zone._indicator->SetFillAmount(0.0f);
    zone._upgrader = Engine::Ref<Upgrader>(upgrader);
    // Despite the similar names, this field holds the zone's GameObject, the Upgrater is the
    // component on it, and the Upgrader is the one on the panel.
    barge._ugrader = Engine::Ref<Engine::GameObject>(zoneObject);
    // Has to come after the post is stored in the barge, since it copies that ref.
    upgrader._cameraPosition = barge._cameraPosition;
    return barge;
}

// Unlike the boat and the barge, the helicopter gets no collider, layer or health bar here.
Heliopter& BuildHelicopter(Engine::World& world, const SceneTunables& tunables, Engine::Transform& barge) {
    Engine::GameObject& object = world.CreateObject(Names::Helicopter);
    // HelipadPosition is local to a piece but is used here as a world position, which fits a piece
    // whose back anchor is at the world origin. With the 7.5 depth given beside that constant, the
    // start is (48, -7.5, 60).
    object.GetTransform().SetPosition(HelipadPosition + Engine::Vector3{0.0f, -Heliopter::ParkingDepth, 0.0f});
    auto& helicopter = object.AddComponent<Heliopter>();
    helicopter._target = Engine::Ref<Engine::Transform>(barge);
    helicopter._offset = tunables.helicopterOffset;
    helicopter._bulletLayer = Layers::PlayerBullets;
    helicopter._mask = Engine::Ref<Engine::Transform>(Child(object, "Mask").GetTransform());
    helicopter._helicopter = Engine::Ref<Engine::Transform>(Child(object, "Body").GetTransform());
    Shooting& gun = AddGun(object, "Turret", {0.0f, -1.0f, 0.0f}, PlayerSideGun(tunables.helicopterGun, tunables, 0));
    gun.SetShootingEnabled(tunables.helicopterGunCanShoot);
    helicopter._shooting = Engine::Ref<Shooting>(gun);
    return helicopter;
}

}  // namespace Vestrel::Scene
