// The player boat: arming, the tether with its hint and forced knock-out, the
// knock-out and repair timeline, upgrades, and the joystick mover.
#include "gameplay/units/player_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/gameplay/battle_scene.h"

namespace Vestrel::Game::Testing {
namespace {

using Engine::Vector3;

// The boat is tethered to the barge, so its Init takes the barge, which is initialised first. Both
// are created by the member initialisers before the constructor body runs.
class BoatScene : public BattleScene {
protected:
    BoatScene() {
        barge.Init(nullptr);
        boat.Init(barge);
    }
    // The boat `distance` from the barge, straight behind it.
    void PlaceBoat(float distance) { boat.GetTransform().SetPosition({0, 0, -distance}); }
    // A knocked-out boat refuses damage, and that refusal is what the tests read as the
    // knocked-out state.
    bool KnockedOut() const { return !boat.CanDamaged(); }
    bool TipShown() const { return boat._bargeTip->ActiveSelf(); }
    Shooting& Gun() const { return *boat._shootings[0]; }

    BargeBehavior& barge = AddBarge();
    PlayerBehavior& boat = AddBoat({0, 0, -5});
};

using PlayerBehaviorTest = BoatScene;

TEST_F(PlayerBehaviorTest, InitArmsTheGunsFillsTheHealthAndHidesTheBar) {
    EXPECT_EQ(boat.Health(), 100.0f);
    EXPECT_TRUE(boat.CanDamaged());
    EXPECT_TRUE(Gun()._canShoot);
    EXPECT_EQ(Gun()._unit.Get(), static_cast<IUnit*>(&boat));
    EXPECT_EQ(Gun()._bulletLayer, boat.BulletLayer());
    EXPECT_FALSE(boat._healthBar->GetGameObject().ActiveSelf());
    EXPECT_FALSE(boat.OnShooting()) << "the boat's guns notify nobody";
    EXPECT_FALSE(boat.OnEndShooting());
}

TEST_F(PlayerBehaviorTest, ActivateShowsTheBarAndGrowsTheRadius) {
    boat.Activate();
    EXPECT_TRUE(boat._healthBar->GetGameObject().ActiveSelf());
    RunUntil(Ms(1000));
    EXPECT_EQ(boat._radius->LocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));
}

// The maximum distance is 30, and the offset is the share of it over which the hint shows early.
// With 0.2 the hint is off at 23 and on at 25, either side of 24. With 0 it begins at 30 itself.
struct TetherCase {
    const char* name;
    float warningOffset;
    float distance;
    bool tip;
    bool knockedOut;
};

class TetherTest : public BoatScene, public ::testing::WithParamInterface<TetherCase> {};

TEST_P(TetherTest, TheHintAndTheBreakFollowTheDistanceToTheBarge) {
    const TetherCase& c = GetParam();
    boat._warningOffset = c.warningOffset;
    PlaceBoat(c.distance);
    Frames(1);
    // The hint includes the maximum distance, but the tether breaks only beyond it, so at exactly
    // 30 the tip shows and the boat is still in action.
    EXPECT_EQ(TipShown(), c.tip);
    EXPECT_EQ(KnockedOut(), c.knockedOut);
    if (c.knockedOut) {
        EXPECT_EQ(boat.GetGameObject().Layer(), 0);
    }
}

// The nearest float above 30, so that the smallest possible excess is tested as a break.
const float JustBeyond = std::nextafter(30.0f, 100.0f);

INSTANTIATE_TEST_SUITE_P(Distances, TetherTest,
                         ::testing::Values(TetherCase{"BeforeTheHint", 0.2f, 23.0f, false, false},
                                           TetherCase{"InTheHint", 0.2f, 25.0f, true, false},
                                           TetherCase{"AtTheMaximum", 0.2f, 30.0f, true, false},
                                           TetherCase{"JustBeyond", 0.2f, JustBeyond, true, true},
                                           TetherCase{"NoOffsetBelow", 0.0f, 29.99f, false, false},
                                           TetherCase{"NoOffsetAtTheMaximum", 0.0f, 30.0f, true, false},
                                           TetherCase{"NoOffsetBeyond", 0.0f, 31.0f, true, true}),
                         [](const ::testing::TestParamInfo<TetherCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerBehaviorTest, TheTetherBreakIsAHitThroughTheArmour) {
    boat._armor = 4.0f;
    PlaceBoat(40);
    Frames(1);
    // The break is a hit of 2^31, divided by the armour like any other: 2147483648 / 4 =
    // 536870912. Floats of that size lie 32 apart, so the expected value is worked out in floats
    // too and can be compared exactly.
    EXPECT_EQ(boat.Health(), 100.0f - 2147483648.0f / 4.0f);
    const float knockedOutHealth = boat.Health();
    // The boat is still at 40, beyond the tether in each of these frames, so repeated hits would
    // lower the health further if they were accepted.
    Frames(5);
    EXPECT_EQ(boat.Health(), knockedOutHealth) << "further breaks are refused";
    EXPECT_TRUE(TipShown());
}

TEST_F(PlayerBehaviorTest, AHitLeavingExactlyNothingKnocksTheBoatOut) {
    // 99 leaves a health of 1 and the boat in action. The next point brings it to exactly 0, which
    // already counts as knocked out.
    boat.Damaged(99);
    EXPECT_FALSE(KnockedOut());
    boat.Damaged(1);
    EXPECT_EQ(boat.Health(), 0.0f);
    EXPECT_TRUE(KnockedOut());
    EXPECT_FALSE(Gun()._canShoot);
    EXPECT_EQ(boat._deathPartical->PlayCount(), 1);
    boat.Damaged(10);
    EXPECT_EQ(boat.Health(), 0.0f) << "hits are refused while knocked out";
}

// Knocked out at `start`: 0.5 s, one frame for the tether wait, 26 fills of
// 0.08 s, one frame for the full-health wait.
TEST_F(PlayerBehaviorTest, AKnockOutMidVolleyLetsTheVolleyRunOnAndAGoneTargetGetsNoBullets) {
    Shooting& gun = Gun();
    // The two added points make the volley three shots long, so two are still to come when the
    // boat is knocked out after the first.
    gun._spawnPoints.emplace_back(world.CreateObject("ExtraPoint", gun._gun.Get()).GetTransform());
    gun._spawnPoints.emplace_back(world.CreateObject("LastPoint", gun._gun.Get()).GetTransform());
    TestTarget& enemy = AddTarget("Enemy", {6, 0, -5});
    barge._shooting->SetShootingEnabled(false);  // only the boat's gun fires
    RunUntil(Ms(20));  // the first shot
    ASSERT_EQ(spawned.size(), 1u);
    // The knock-out disarms the gun but does not cut short a volley already begun. The later shots
    // are still counted in spawned, while their object references are empty because the objects no
    // longer exist.
    boat.Damaged(100);
    world.Destroy(enemy.GetGameObject());
    RunUntil(Ms(120));
    ASSERT_EQ(spawned.size(), 3u) << "the volley goes on after the knock-out";
    EXPECT_FALSE(spawned[1].object) << "its target gone, each shot's object is destroyed at once";
    EXPECT_FALSE(spawned[2].object);
    EXPECT_TRUE(spawned[0].object) << "the bullet launched before is still in flight";
}

// The steps add up to 500 + 10 + 26 * 80 + 10 = 2600 ms. The first fill lands at 590 ms and the
// last at 2590 ms, so the checks sit on those frames.
TEST_F(PlayerBehaviorTest, TheKnockOutAndRepairTimeline) {
    const std::int64_t start = Now();
    boat.Damaged(100);
    RunUntil(start + Ms(490));
    EXPECT_EQ(boat._repairParticale->PlayCount(), 0);
    RunUntil(start + Ms(500));
    EXPECT_EQ(boat._repairParticale->PlayCount(), 1);
    RunUntil(start + Ms(510));
    EXPECT_EQ(boat.Health(), 0.0f);
    RunUntil(start + Ms(590));
    EXPECT_FLOAT_EQ(boat.Health(), 4.0f) << "4 % per step";
    RunUntil(start + Ms(2590));
    // 25 steps of 4 would make 100 on paper, but the fill takes one more and passes the maximum.
    // The closing frame sets the health to exactly 100 and gives back the guns, the layer and the
    // ability to take damage.
    EXPECT_NEAR(boat.Health(), 104.0f, 1e-3f) << "26 steps";
    EXPECT_TRUE(KnockedOut());
    EXPECT_EQ(boat.GetGameObject().Layer(), 0);
    RunUntil(start + Ms(2600));
    EXPECT_FALSE(KnockedOut());
    EXPECT_EQ(boat.Health(), 100.0f);
    EXPECT_TRUE(Gun()._canShoot);
    EXPECT_EQ(boat.GetGameObject().Layer(), Layer::PlayerSide);
    EXPECT_FALSE(boat._repairParticale->IsPlaying());
}

TEST_F(PlayerBehaviorTest, TheFillWaitsUntilTheBoatIsBackWithinTheTether) {
    const std::int64_t start = Now();
    PlaceBoat(35);
    Frames(1);  // the break
    ASSERT_TRUE(KnockedOut());
    // Without the tether wait the fill would have begun at about 0.5 s, so a health still below
    // zero here shows that it is being held back.
    RunUntil(start + Ms(1000));
    EXPECT_LT(boat.Health(), 0.0f) << "no fill while beyond the tether";
    EXPECT_TRUE(TipShown());
    PlaceBoat(10);
    Frames(1);
    // The break left a huge negative health. The fill starts from 0 and not from there, so the
    // repair takes the same 2080 ms as after an ordinary knock-out.
    EXPECT_EQ(boat.Health(), 0.0f) << "the fill begins in the first frame back";
    RunUntil(start + Ms(1010 + 2080));
    EXPECT_TRUE(KnockedOut());
    RunUntil(start + Ms(1010 + 2080 + 10));
    EXPECT_FALSE(KnockedOut());
    EXPECT_FALSE(TipShown());
}

TEST_F(PlayerBehaviorTest, UnsetEffectsAreSkippedThroughKnockOutAndRepair) {
    boat._deathPartical = nullptr;
    boat._repairParticale = nullptr;
    boat._damageFeedback = nullptr;
    // Die is called directly at full health and has to run the same sequence. No frame has passed
    // yet, so 2600 ms of world time is also the length of the whole repair.
    boat.Die();
    RunUntil(Ms(2600));
    EXPECT_FALSE(KnockedOut());
}

// The layer and the knocked-out state are independent. ResetLayer restores the layer even during
// the repair, and the boat goes on refusing hits through its own state.
TEST_F(PlayerBehaviorTest, LeavingAZoneWhileKnockedOutRestoresTheMainLayerAtOnce) {
    boat.Damaged(100);
    Frames(5);
    boat.ResetLayer();
    EXPECT_EQ(boat.GetGameObject().Layer(), Layer::PlayerSide);
    EXPECT_TRUE(KnockedOut());
    boat.DisableLayer();
    EXPECT_EQ(boat.GetGameObject().Layer(), 0);
}

TEST_F(PlayerBehaviorTest, UpgradesAndTheBaseRepair) {
    // Each upgrade multiplies the current speed by 1.1: 500, 550, 605. The barge adds its upgrades
    // instead.
    boat.OnSpeedUpgrade(0.1f);
    boat.OnSpeedUpgrade(0.1f);
    EXPECT_NEAR(boat._movement->GetSpeed(), 500.0f * 1.21f, 1e-3f) << "speed upgrades compound";
    boat.OnArmorUpgrade(1.5f);
    EXPECT_EQ(boat.Armor(), 2.5f);
    const float damage = Gun()._damage;
    boat.OnDamageUpgrade(2.0f);
    EXPECT_EQ(Gun()._damage, damage + 2.0f);
    boat.PlayUpgradeFX();
    EXPECT_EQ(boat._upgradeFX->PlayCount(), 1);
    // The armour is now 1 + 1.5 = 2.5, so a hit of 50 takes 50 / 2.5 = 20 and leaves 80 for the
    // repair to bring back to 100.
    boat.Damaged(50);
    EXPECT_EQ(boat.Health(), 100.0f - 50.0f / 2.5f);
    boat.Repair();
    EXPECT_EQ(boat.Health(), 100.0f);
    EXPECT_EQ(boat._healthBar->_sliders->FillAmount(), 1.0f);
}

class MovementTest : public BoatScene {
protected:
    Movement& Mover() const { return *boat._movement; }
    Engine::Rigidbody& Body() const { return Mover().GetRigidbody(); }
};

// The velocity is the speed times the length of a physics step, 500 * 0.02 = 10, so changing the
// step length would change how fast the boat goes. The tolerance of 0.25 covers one step of
// travel, 0.2 units.
TEST_F(MovementTest, ASpeedOfFiveHundredIsTenUnitsASecondAtFiftySteps) {
    joystick.Hold({0, 1});
    const Vector3 from = boat.GetTransform().Position();
    RunUntil(Ms(1000));
    EXPECT_NEAR(boat.GetTransform().Position().z - from.z, 10.0f, 0.25f);
    EXPECT_EQ(Body().Velocity(), (Vector3{0, 0, 500.0f * 0.02f}));
}

// The view direction takes the stick's heading at once, while the boat itself follows by 10
// degrees a step. One step and then eight more make the full 90 degrees.
TEST_F(MovementTest, TheBoatTurnsTowardTheStickByItsRotationSpeedPerStep) {
    joystick.Hold({1, 0});
    Frames(2);  // one physics step
    EXPECT_NEAR(boat.GetTransform().EulerAngles().y, 10.0f, 1e-3f);
    EXPECT_EQ(Mover().DirectionView * Vector3::Forward(), (Vector3{1, 0, 0}));
    Frames(2 * 8);
    EXPECT_NEAR(boat.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(MovementTest, ReleasingTheStickStopsTheBoatWithinOneStepAndKeepsItsHeading) {
    joystick.Hold({1, 0});
    // 20 frames are ten physics steps, one more than the turn of 90 degrees needs, so the heading
    // has settled before the stick is released.
    Frames(20);
    const Engine::Quaternion heading = boat.GetTransform().Rotation();
    joystick.Release();
    Frames(2);  // one physics step
    EXPECT_EQ(Body().Velocity(), Vector3::Zero());
    const Vector3 stopped = boat.GetTransform().Position();
    Frames(20);
    EXPECT_EQ(boat.GetTransform().Position(), stopped);
    EXPECT_LT(Engine::Quaternion::Angle(boat.GetTransform().Rotation(), heading), 1e-3f);
}

TEST_F(MovementTest, RotateFacesTheDirectionOrKeepsTheRotationForNone) {
    // Starting from 30 degrees makes keeping the rotation distinguishable from falling back to
    // none.
    boat.GetTransform().SetEulerAngles({0, 30, 0});
    EXPECT_EQ(Mover().Rotate(Vector3::Zero()), boat.GetTransform().Rotation());
    // Only the direction counts, not the length of 2. For an exact half turn many axes would
    // serve, and any but the vertical one would tip the boat over, which is why its up vector is
    // checked too.
    EXPECT_EQ(Mover().Rotate({0, 0, -2}) * Vector3::Forward(), (Vector3{0, 0, -1})) << "straight back turns about up";
    EXPECT_EQ(Mover().Rotate({0, 0, -2}) * Vector3::Up(), Vector3::Up());
}

TEST_F(MovementTest, ANotAliveMoverTurnsItsBodyKinematic) {
    Mover()._isAlive = false;
    // Two frames contain one physics step, and after that step the body must have become
    // kinematic.
    Frames(2);
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_FALSE(Mover().CanMove());
    EXPECT_FALSE(Mover().IsAlive());
}

}  // namespace
}  // namespace Vestrel::Game::Testing
