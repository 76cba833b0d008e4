// The helicopter station and the support helicopter: the flight in, holding
// over the target, the flight back after the station's duration, calls while
// out, short durations, stations without a helicopter, and harmless hits.
#include "gameplay/stations/helicopter_station.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "gameplay/combat/bullet.h"
#include "gameplay/combat/shooting.h"
#include "gameplay/combat/target_finder.h"
#include "gameplay/stations/heliopter.h"
#include "tests/gameplay/stations/zone_scene.h"

namespace Vestrel::Game::Testing {
namespace {

// The helicopter holds 10 units above its target. With the target at (0, 0, 30) the holding point
// is (0, 10, 30).
constexpr Engine::Vector3 Offset{0, 10, 0};
constexpr Engine::Vector3 HelipadAt{20, 10, 0};
// Start and end of each flight: the same x and z as the helipad, but 10 - 2.5 = 7.5 units lower.
constexpr Engine::Vector3 ParkedAt{20, 2.5f, 0};

// Compares axis by axis and does not wrap angles: 359.99 against 0 fails. Callers that check
// rotations must expect values near the number they pass.
void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class HelicopterTest : public ZoneScene {
protected:
    // The escorted object, the helipad and the station already exist as members when this body
    // runs. The helicopter is built here because its parts refer to each other and to the escorted
    // object.
    HelicopterTest() {
        escorted.GetTransform().SetPosition({0, 0, 30});
        Engine::GameObject& object = world.CreateObject("Helicopter");
        object.SetLayer(ZoneLayer::Player);
        object.GetTransform().SetPosition(ParkedAt);
        object.GetTransform().SetEulerAngles({0, 90, 0});
        object.AddComponent<Engine::SphereCollider>(1.0f);
        Engine::Transform* root = &object.GetTransform();
        auto& finder = object.AddComponent<TargetFinder>();
        // An empty mask selects no layer, so the finder has nothing to aim at and the gun stays
        // out of the flight tests.
        finder._targetMask = 0;
        auto& gun = object.AddComponent<Shooting>();
        gun._targetFinder = Engine::Ref<TargetFinder>(finder);
        gun._gun = Engine::Ref<Engine::Transform>(world.CreateObject("Gun", root).GetTransform());
        gun._rotateMask = Engine::Ref<Engine::Transform>(world.CreateObject("GunMask", root).GetTransform());
        heli = &object.AddComponent<Heliopter>();
        heli->_target = Engine::Ref<Engine::Transform>(escorted.GetTransform());
        heli->_offset = Offset;
        heli->_shooting = Engine::Ref<Shooting>(gun);
        heli->_bulletLayer = 10;
        heli->_mask = Engine::Ref<Engine::Transform>(world.CreateObject("Mask", root).GetTransform());
        heli->_helicopter = Engine::Ref<Engine::Transform>(world.CreateObject("Body", root).GetTransform());
        // Counted from the call, not from the arrival. With 3 s for each flight the helicopter
        // arrives at 3 s, holds until 6 s and is parked again at 9 s.
        helicopterStation._duration = 6.0f;
        helicopterStation.Init(helipad.GetTransform(), *heli);
        // The pad is moved after Init has been handed its transform, so a position copied during
        // Init would be the old one.
        helipad.GetTransform().SetPosition(HelipadAt);
        Frames(1);  // the start hooks
    }
    Engine::Vector3 Position() const { return heli->GetTransform().Position(); }
    // Worked out afresh on each call, so it follows the target when a test moves it.
    Engine::Vector3 Holding() const { return escorted.GetTransform().Position() + Offset; }
    // Completes the station as its zone would; returns when.
    std::int64_t Call(HelicopterStation& station) {
        Action complete = station.OnComplite();
        // Runs directly and lets no time pass, so the returned Now() is the moment of the call
        // from which the tests count their deadlines.
        complete();
        return Now();
    }
    // Reads the two flags and not the position; tests check separately that the helicopter is at
    // ParkedAt.
    bool Parked() const { return !heli->_canFollow && !heli->_canMove; }

    Engine::GameObject& escorted = world.CreateObject("Barge");
    Engine::GameObject& helipad = world.CreateObject("Helipad");
    HelicopterStation& helicopterStation = world.CreateObject("HelicopterStation").AddComponent<HelicopterStation>();
    Heliopter* heli = nullptr;
};

TEST_F(HelicopterTest, TheSetUpArmsTheGunForTheHelicopterAndLeavesItsMayShootFlag) {
    EXPECT_EQ(heli->_shooting->_unit.Get(), static_cast<IUnit*>(heli));
    EXPECT_EQ(heli->_shooting->_bulletLayer, 10);
    EXPECT_FALSE(heli->_shooting->_canShoot) << "as the scene has it";
    EXPECT_TRUE(Parked());
}

TEST_F(HelicopterTest, ItFliesInLevelsOutHoldsOverItsTargetAndFliesBackToBelowTheHelipad) {
    const std::int64_t called = Call(helicopterStation);
    EXPECT_TRUE(heli->_canMove);
    const Engine::Vector3 start = Position();
    const Engine::Vector3 goal = Holding();

    // Half of the 3 s flight: far enough from both ends to show that it travels and does not jump.
    RunUntil(called + Millis(1500));
    const Engine::Vector3 halfway = Position();
    EXPECT_GT(Engine::Vector3::Distance(halfway, start), 1.0f);
    EXPECT_GT(Engine::Vector3::Distance(halfway, goal), 1.0f);
    const Engine::Vector3 body = heli->_helicopter->EulerAngles();
    // The flight must keep the body level, so pitch and roll are near zero and just the yaw
    // follows the course.
    EXPECT_NEAR(body.x, 0.0f, 1e-3f);
    EXPECT_NEAR(body.z, 0.0f, 1e-3f);
    const Engine::Vector3 ahead = goal - halfway;
    const float yaw = std::atan2(ahead.x, ahead.z) * 180.0f / 3.14159265f;
    // Adding 720 keeps the value positive and fmod removes whole turns, so two notations of one
    // heading agree. The course from ParkedAt runs 20 units towards negative x and 30 towards
    // positive z, a yaw of about -33.7; a body angle of 326.3 then gives 1080, and so 0.
    EXPECT_NEAR(std::fmod(body.y - yaw + 720.0f, 360.0f), 0.0f, 0.5f) << "heading for the holding point";

    RunUntil(called + Millis(3000));
    ExpectNear(Position(), goal);
    EXPECT_TRUE(heli->_canFollow);
    EXPECT_FALSE(heli->_canMove);
    RunUntil(called + Millis(3500));
    // The root started with a yaw of 90 degrees. Half a second after the arrival it has turned to
    // match the target, which is not rotated.
    ExpectNear(heli->GetTransform().EulerAngles(), Engine::Vector3::Zero(), 0.05f);

    escorted.GetTransform().SetPosition({5, 0, 40});
    // A single frame is enough: while it follows, the helicopter is placed at the holding point
    // and does not fly after it.
    Frames(1);
    ExpectNear(Position(), Holding());

    // 1.5 s into the flight back, which started at 6 s. The follow flag is still set at this
    // point, so the flag alone does not tell that the helicopter is holding.
    RunUntil(called + Millis(7500));
    EXPECT_GT(Engine::Vector3::Distance(Position(), Holding()), 1.0f) << "the flight back shows";
    EXPECT_TRUE(heli->_canFollow);
    RunUntil(called + Millis(9000));
    ExpectNear(Position(), ParkedAt);
    EXPECT_TRUE(Parked());
    ExpectNear(heli->_helicopter->EulerAngles(), Engine::Vector3::Zero());
    // Some more frames prove that it stays parked and does not pick up its target again.
    Frames(100);
    ExpectNear(Position(), ParkedAt);
}

TEST_F(HelicopterTest, ACallWhileOutFliesInAgainFromWhereItIsAndEachCallSendsItBackAfterItsDuration) {
    const std::int64_t first = Call(helicopterStation);
    RunUntil(first + Millis(4000));
    const std::int64_t second = Call(helicopterStation);
    EXPECT_TRUE(heli->_canMove);
    // The second call came at 4 s, so its flight in lasts until 7 s. The first call's return
    // starts at 6 s and overlaps it, and at 6.5 s the return already shows in the position.
    RunUntil(first + Millis(6500));
    EXPECT_GT(Engine::Vector3::Distance(Position(), Holding()), 0.5f) << "the first call sends it back";
    RunUntil(first + Millis(9000));
    ExpectNear(Position(), ParkedAt);
    EXPECT_TRUE(Parked());
    // The second call's own return is due at 4 + 6 = 10 s, when the helicopter is parked already.
    // Flying from ParkedAt to ParkedAt moves nothing, so the running tween is the one visible sign
    // of it.
    RunUntil(second + Millis(6000) + ZoneFrameTicks);
    EXPECT_TRUE(world.Tweens().ActiveCount() > 0) << "the second call's flight back";
    RunUntil(second + Millis(9000));
    ExpectNear(Position(), ParkedAt);
    EXPECT_TRUE(Parked());
}

TEST_F(HelicopterTest, ADurationUnderTheFlightTimeSendsItBackWhileItStillFliesIn) {
    helicopterStation._duration = 2.0f;
    const std::int64_t called = Call(helicopterStation);
    // Arrival and return overlap here: the return starts at 2 s and the flight in ends at 3 s. The
    // return still takes its full 3 s, so the helicopter is parked at 2 + 3 = 5 s.
    RunUntil(called + Millis(3000));
    EXPECT_TRUE(heli->_canFollow) << "the flight in still completes";
    EXPECT_GT(Engine::Vector3::Distance(Position(), Holding()), 0.5f) << "but the flight back shows";
    RunUntil(called + Millis(5000));
    ExpectNear(Position(), ParkedAt);
    EXPECT_TRUE(Parked());
}

TEST_F(HelicopterTest, EveryReadOfTheCompletionIsANewAction) {
    // Two reads do not compare equal, so a caller that wants to recognise the action later has to
    // keep the one it was given.
    EXPECT_FALSE(helicopterStation.OnComplite() == helicopterStation.OnComplite());
}

TEST_F(HelicopterTest, AStationNeverGivenAHelicopterDoesNothing) {
    HelicopterStation& idle = world.CreateObject("IdleStation").AddComponent<HelicopterStation>();
    // Taken before the call: an unchanged count shows that the station without a helicopter did
    // not even start waiting for its duration.
    const std::size_t routines = world.Routines().Count();
    Call(idle);
    EXPECT_EQ(world.Routines().Count(), routines);
    EXPECT_TRUE(Parked());
    Frames(100);
    ExpectNear(Position(), ParkedAt);
}

TEST_F(HelicopterTest, AStationDeactivatedBeforeItsDurationNeverSendsTheHelicopterBack) {
    const std::int64_t called = Call(helicopterStation);
    RunUntil(called + Millis(4000));
    // At 4 s the station is still waiting for its 6 s to pass, and deactivating its object ends
    // that wait. The check at 12 s lies well beyond the 9 s at which the helicopter would have
    // been parked.
    helicopterStation.GetGameObject().SetActive(false);
    RunUntil(called + Millis(12000));
    EXPECT_TRUE(heli->_canFollow);
    ExpectNear(Position(), Holding());
}

TEST_F(HelicopterTest, AStationOnItsOwnHidingZoneDiesWithTheHideAndNeverSendsTheHelicopterBack) {
    InteractiveTriger& zone = AddZone({0, 0, -20}, station, true);
    // The station is a component of the zone's own object, so hiding the zone deactivates the
    // station along with it.
    auto& onZone = zone.GetGameObject().AddComponent<HelicopterStation>();
    onZone._duration = 4.0f;
    onZone.Init(helipad.GetTransform(), *heli);
    // Replaces the recording station that AddZone was given, so the fill now completes the
    // helicopter station.
    zone.SetInteractiveObject(onZone);
    TestPlayer& player = AddPlayer({0, 0, -20});
    while (player.upgrades.empty()) Frames(1);
    const std::int64_t entered = player.upgrades[0];
    RunUntil(entered + Millis(525));
    EXPECT_TRUE(heli->_canMove) << "called";
    EXPECT_FALSE(zone.GetGameObject().ActiveSelf());
    // 525 ms for the fill, 4 s of duration, 3 s of flight back and a margin of 0.1 s: had the wait
    // survived the hide, the helicopter would be parked by now.
    RunUntil(entered + Millis(525 + 4000 + 3000 + 100));
    EXPECT_TRUE(heli->_canFollow) << "still holding over its target";
    ExpectNear(Position(), Holding());
}

TEST_F(HelicopterTest, BulletsDoItNoHarmButPlayTheirEffectAndGoATenthOfASecondLater) {
    Engine::GameObject& shot = world.CreateObject("Bullet");
    // The bullet starts 6 units away along z and is aimed at the parked helicopter, so it has to
    // travel before it hits.
    shot.GetTransform().SetPosition(ParkedAt + Engine::Vector3{0, 0, -6});
    auto& body = shot.AddComponent<Engine::Rigidbody>();
    shot.AddComponent<Engine::SphereCollider>(0.1f);
    auto& effect = shot.AddComponent<Engine::ParticleSystem>();
    auto& bullet = shot.AddComponent<Bullet>();
    bullet._rigidbody = Engine::Ref<Engine::Rigidbody>(body);
    bullet._speed = 2.0f;
    bullet._feedbackFX = Engine::Ref<Engine::ParticleSystem>(effect);
    bullet.Init(Engine::Quaternion::Identity(), ParkedAt, 50.0f, 11);
    // Turns empty when the bullet's object is destroyed, which is how the end of its life is seen
    // below.
    Engine::Ref<Engine::GameObject> alive(shot);
    while (effect.PlayCount() == 0 && Now() < Millis(2000)) Frames(1);
    // The loop above gives up at 2 s, so a bullet that misses fails here and does not keep the
    // test running for ever.
    ASSERT_EQ(effect.PlayCount(), 1);
    const std::int64_t hit = Now();
    // The bullet outlives its hit by 100 ms: it still exists one frame before that and is gone one
    // frame later.
    RunUntil(hit + Millis(100) - ZoneFrameTicks);
    EXPECT_TRUE(alive);
    Frames(1);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(heli->GetGameObject().ActiveSelf());
    heli->Die();
    EXPECT_TRUE(heli->GetGameObject().ActiveSelf());
}

TEST_F(HelicopterTest, ItsHealthArmourAndBulletLayerAreNotImplemented) {
    // Asked through the interface, as code that handles any unit would do: reading one of these
    // three values from a helicopter throws instead of returning a default. The two shooting
    // events do return, and both are empty.
    const IUnit& unit = *heli;
    EXPECT_THROW((void)unit.Health(), Core::NotImplementedException);
    EXPECT_THROW((void)unit.Armor(), Core::NotImplementedException);
    EXPECT_THROW((void)unit.BulletLayer(), Core::NotImplementedException);
    EXPECT_FALSE(heli->OnShooting());
    EXPECT_FALSE(heli->OnEndShooting());
}

}  // namespace
}  // namespace Vestrel::Game::Testing
