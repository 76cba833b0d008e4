// The barge: arming, halting while its gun fires, the gold display, the base
// repair, upgrades, and the death sequence with its report and time stop.
#include "gameplay/units/barge_behavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "tests/gameplay/battle_scene.h"

namespace Vestrel::Game::Testing {
namespace {

// The barge comes from its member initialiser, which runs after BattleScene is built and before
// the constructor body, so Init already has it. Tests start with a barge that is armed but not
// activated.
class BargeTest : public BattleScene {
protected:
    BargeTest() { barge.Init(nullptr); }

    // Reads through every reference, so a list with an unset entry must not be passed in.
    static std::vector<bool> Shown(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
        std::vector<bool> shown;
        for (const auto& object : objects) shown.push_back(object->ActiveSelf());
        return shown;
    }
    // Gold groups 0 to hidden - 1 hidden with their funnels shown, the rest as at start.
    static std::pair<std::vector<bool>, std::vector<bool>> HiddenGold(std::size_t count, std::size_t hidden) {
        std::vector<bool> gold(count, true);
        std::vector<bool> funnels(count, false);
        // With 6 groups and 2 hidden, gold is off, off, on, on, on, on and the funnels are the
        // reverse. A count above the number of groups hides them all.
        for (std::size_t k = 0; k < hidden && k < count; ++k) {
            gold[k] = false;
            funnels[k] = true;
        }
        return {gold, funnels};
    }
    // Both expected lists take their length from the gold groups, so this fits only a barge with
    // one funnel for each group.
    static void ExpectHiddenGold(const BargeBehavior& subject, std::size_t hidden) {
        auto [gold, funnels] = HiddenGold(subject._goldGroups.size(), hidden);
        EXPECT_EQ(Shown(subject._goldGroups), gold);
        EXPECT_EQ(Shown(subject._funnels), funnels);
    }
    float Fill(const BargeBehavior& subject) const { return subject._healthBar->_sliders->FillAmount(); }
    float Z() const { return barge.GetTransform().Position().z; }

    BargeBehavior& barge = AddBarge();
};

TEST_F(BargeTest, InitArmsTheGunFillsTheHealthAndHidesTheUpgradeZone) {
    EXPECT_TRUE(barge.IsAlive());
    EXPECT_TRUE(barge.CanDamaged());
    EXPECT_EQ(barge.Health(), 100.0f);
    EXPECT_EQ(Fill(barge), 1.0f);
    EXPECT_TRUE(barge._shooting->_canShoot);
    EXPECT_EQ(barge._shooting->_unit.Get(), static_cast<IUnit*>(&barge));
    EXPECT_EQ(barge._shooting->_bulletLayer, barge.BulletLayer());
    EXPECT_FALSE(barge._ugrader->ActiveSelf());
    EXPECT_FALSE(barge._pathFollower->CanMove) << "still until activated";
}

TEST_F(BargeTest, ActivateSetsOffAlongThePathGrowsTheRadiusAndShowsTheUpgradeZone) {
    barge.Activate();
    EXPECT_TRUE(barge._ugrader->ActiveSelf());
    // The path speed starts at 5 units a second, so one second brings the barge to about z = 5.
    // The radius has finished growing by then.
    RunUntil(Ms(1000));
    EXPECT_NEAR(Z(), 5.0f, 0.05f);
    EXPECT_EQ(barge._radius->LocalScale(), (Engine::Vector3{2.4f, 2.4f, 2.4f}));
}

TEST_F(BargeTest, ItHaltsWhileItsGunFiresAndGoesOnAfter) {
    barge.Activate();
    // 20 frames of 10 ms at speed 5 give about one unit, so the barge is clearly under way before
    // the enemy appears.
    Frames(20);
    ASSERT_GT(Z(), 0.5f);
    TestTarget& enemy = AddTarget("Enemy", {8, 0, Z() + 6});
    // The gun finds the target in the next frame and fires its first shot one frame later. The
    // position is read at that shot and again 250 ms on, when the volley is over.
    const std::int64_t seen = Now() + FrameTicks;
    RunUntil(seen + FrameTicks);  // the first shot
    const float halted = Z();
    RunUntil(seen + FrameTicks + Ms(50 + 200));  // the volley's end
    EXPECT_EQ(Z(), halted) << "held for the whole volley";
    world.Destroy(enemy.GetGameObject());
    // 10 frames allow at most 0.5 units. Asking for 0.3 leaves the gun a few frames to notice that
    // its target is gone.
    Frames(10);
    EXPECT_GT(Z(), halted + 0.3f) << "on its way again once the gun has no target";
}

// Halting for the gun uses isShooting on the follower, while Stop and Play use CanMove. The two
// are separate, so the end of a volley does not release a barge that was stopped.
TEST_F(BargeTest, EveryReadOfTheShootingCallbacksMakesANewActionOnTheFollower) {
    Action halt = barge.OnShooting();
    Action release = barge.OnEndShooting();
    ASSERT_TRUE(halt);
    ASSERT_TRUE(release);
    halt();
    EXPECT_TRUE(barge._pathFollower->isShooting);
    release();
    EXPECT_FALSE(barge._pathFollower->isShooting);
    EXPECT_EQ(barge.OnShooting().Count(), 1u) << "a fresh action, not a growing list";
}

// The health left out of 100, and the number of gold groups that must then be hidden.
struct GoldCase {
    float health;
    std::size_t hidden;
};

// Above nine tenths nothing is hidden. From there on the number is the maximum divided by the
// health, both cut to whole numbers: 100 / 90 gives 1, 100 / 45 gives 2 and 100 / 20 gives 5. A
// health of 0.5 is cut to 0 and hides nothing instead of dividing by zero.
TEST_F(BargeTest, TheGoldDisplayHidesMaximumOverHealthGroupsFromNinetyPercentDown) {
    const std::vector<GoldCase> cases = {{95, 0}, {90, 1}, {45, 2}, {20, 5}, {0.5f, 0}};
    for (const GoldCase& c : cases) {
        // Hidden gold does not come back by itself when the count falls, so each case needs a
        // barge of its own.
        BargeBehavior& fresh = AddBarge();
        fresh.Init(nullptr);
        fresh.Damaged(100.0f - c.health);
        SCOPED_TRACE(c.health);
        EXPECT_EQ(fresh.Health(), c.health);
        ExpectHiddenGold(fresh, c.hidden);
    }
}

TEST_F(BargeTest, HiddenGoldStaysHiddenWhileHealthFallsFurther) {
    barge.Damaged(80);  // 20: five groups
    barge.Damaged(19.5f);  // 0.5 hides nothing further and brings nothing back
    ExpectHiddenGold(barge, 5);
    EXPECT_TRUE(barge.IsAlive());
}

TEST_F(BargeTest, HealthsBeyondTheIntRangeSaturateAndNotANumberChangesNothing) {
    BargeBehavior& huge = AddBarge();
    // The maximum is set before Init because Init fills the health from it. The true ratio is 1e10
    // / 5e9 = 2, but both values are beyond the largest int and become equal, which gives 1.
    huge._maxHealth = 1e10f;
    huge.Init(nullptr);
    huge.Damaged(5e9f);  // both truncations saturate: one group
    ExpectHiddenGold(huge, 1);
    barge.Damaged(std::numeric_limits<float>::quiet_NaN());
    ExpectHiddenGold(barge, 0);
}

TEST_F(BargeTest, AMissingFunnelCountsAsUnset) {
    // Damage of 80 asks for 100 / 20 = 5 groups where only three exist, so the count is limited to
    // the list. Groups two and three have no funnel and must still hide and return.
    BargeBehavior& shortOfFunnels = AddBarge(3);
    shortOfFunnels._funnels.resize(1);
    shortOfFunnels.Init(nullptr);
    shortOfFunnels.Damaged(80);
    EXPECT_EQ(Shown(shortOfFunnels._goldGroups), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Shown(shortOfFunnels._funnels), (std::vector<bool>{true}));
    shortOfFunnels.RepairGold();
    EXPECT_EQ(Shown(shortOfFunnels._goldGroups), (std::vector<bool>{true, true, true}));
}

TEST_F(BargeTest, ARepairAddsAFifthWithoutACapAndBringsTheGoldBack) {
    // The repair adds a fifth of the maximum, 90 + 20 = 110, while the bar stays at full. The
    // surplus counts: it takes two more hits of 10 to reach 90 and hide a group again.
    barge.Damaged(10);
    ExpectHiddenGold(barge, 1);
    barge.Repair();
    EXPECT_NEAR(barge.Health(), 110.0f, 1e-4f);
    EXPECT_EQ(Fill(barge), 1.0f);
    ExpectHiddenGold(barge, 0);
    barge.Damaged(10);  // 100: above nine tenths again
    ExpectHiddenGold(barge, 0);
    barge.Damaged(10);  // 90
    ExpectHiddenGold(barge, 1);
}

TEST_F(BargeTest, UpgradesAddArmourSpeedAndDamageAndTheUpgradeEffectPlays) {
    // The base speed is 5, so two upgrades of 0.1 give 5.2; multiplying would give 6.05. The
    // follower keeps its own copy of the speed, which must change along with it.
    barge.OnSpeedUpgrade(0.1f);
    barge.OnSpeedUpgrade(0.1f);
    EXPECT_FLOAT_EQ(barge._speed, 5.2f) << "speed upgrades add";
    EXPECT_EQ(barge._pathFollower->speed, barge._speed);
    barge.OnArmorUpgrade(0.5f);
    EXPECT_EQ(barge.Armor(), 1.5f);
    const float damage = barge._shooting->_damage;
    barge.OnDamageUpgrade(3.0f);
    EXPECT_EQ(barge._shooting->_damage, damage + 3.0f);
    barge.PlayUpgradeFX();
    EXPECT_EQ(barge._upgradeFX->PlayCount(), 1);
    barge._upgradeFX = nullptr;
    barge.PlayUpgradeFX();  // unset: skipped
}

TEST_F(BargeTest, StopAndPlayHoldAndReleaseItOnThePath) {
    barge.Activate();
    barge.Stop();
    EXPECT_FALSE(barge._pathFollower->CanMove);
    barge.Play();
    EXPECT_TRUE(barge._pathFollower->CanMove);
}

TEST_F(BargeTest, TheDeathSequenceReportsTheLossWithTheStoredLevelAndStopsTimeAfterTwoPointSixSeconds) {
    world.Settings().SetInt("Level", 7);
    barge.Activate();
    barge.Damaged(100);
    EXPECT_FALSE(barge.IsAlive());
    EXPECT_FALSE(barge.CanDamaged());
    EXPECT_EQ(barge.GetGameObject().Layer(), 0);
    EXPECT_FALSE(barge._pathFollower->CanMove);
    EXPECT_FALSE(barge._shooting->_canShoot);
    // Holds the tick at which each effect was first seen playing, with -1 for not yet. The limit
    // of 300 frames, 3 s, makes a sequence that never ends fail instead of hanging the test.
    std::vector<std::int64_t> effectTicks(barge._deathParticales.size(), -1);
    std::int64_t stopTick = -1;
    for (int frame = 0; frame < 300 && stopTick < 0; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < effectTicks.size(); ++i) {
            if (effectTicks[i] < 0 && barge._deathParticales[i]->PlayCount() > 0) effectTicks[i] = Now();
        }
        if (world.Time().TimeScale() == 0.0f) stopTick = Now();
        // The report may arrive in the same frame as the time stop, so that frame is left out of
        // this check.
        if (stopTick < 0) {
            EXPECT_TRUE(sink->events.empty()) << "nothing reported before the end";
        }
    }
    // One second passes first, then 0.2 s before each of the three effects, and one more second
    // after the last: 1000 + 3 * 200 + 1000 = 2600 ms.
    EXPECT_EQ(effectTicks, (std::vector<std::int64_t>{Ms(1200), Ms(1400), Ms(1600)}));
    EXPECT_EQ(stopTick, Ms(2600));
    ASSERT_EQ(sink->events.size(), 1u);
    EXPECT_EQ(sink->events[0], std::make_pair(EventType::loseLevel, 7));
}

TEST_F(BargeTest, WithoutDeathEffectsTheSequenceLastsTwoSecondsAndUnsetEffectsAreSkipped) {
    for (int effects : {0, 2}) {
        // The pass before ended with time stopped and one event recorded. Both are reset, or the
        // next sequence would not advance and its report would be miscounted.
        world.Time().SetTimeScale(1.0f);
        sink->events.clear();
        BargeBehavior& subject = AddBarge(6, effects);
        // An unset effect still takes its 0.2 s, so two effects with one missing last 2400 ms, the
        // same as two that play.
        if (effects > 0) subject._deathParticales[0] = nullptr;
        subject.Init(nullptr);
        const std::int64_t start = Now();
        subject.Die();
        std::int64_t stopTick = -1;
        for (int frame = 0; frame < 300 && stopTick < 0; ++frame) {
            Frames(1);
            if (world.Time().TimeScale() == 0.0f) stopTick = Now() - start;
        }
        EXPECT_EQ(stopTick, Ms(2000 + 200 * effects)) << effects;
        EXPECT_EQ(sink->events.size(), 1u) << effects;
        if (effects > 0) {
            EXPECT_EQ(subject._deathParticales[1]->PlayCount(), 1);
        }
    }
}

TEST_F(BargeTest, AHitDuringTheSequenceChangesNothing) {
    barge.Damaged(100);
    // Half a second in, the sequence is still before its first effect. The negative hit would
    // raise the health if it were let through, and the tween count shows that a refused hit starts
    // no flicker.
    Frames(50);
    const std::size_t tweens = world.Tweens().ActiveCount();
    barge.Damaged(30);
    barge.Damaged(-500);
    EXPECT_EQ(barge.Health(), 0.0f);
    EXPECT_EQ(world.Tweens().ActiveCount(), tweens) << "no flicker";
    for (int frame = 0; frame < 300 && world.Time().TimeScale() > 0.0f; ++frame) Frames(1);
    EXPECT_EQ(sink->events.size(), 1u) << "one sequence, one report";
}

// The whole chain: an enemy gun's bullets wear the barge down through the
// physics until its death sequence reports the loss and stops time.
TEST_F(BargeTest, AnEnemyGunWearsTheBargeDownUntilTheLossIsReported) {
    world.Settings().SetInt("Level", 3);
    TestUnit& enemy = AddOwner("EnemyBoat");
    AddArmedGun(enemy, {10, 0, 0},
                {.spawnPoints = 3, .damage = 30, .targetMask = MaskOf(Layer::PlayerSide),
                 .bulletLayer = Layer::EnemyBullets});
    int frames = 0;
    // The limit is 30 s of frames, so a gun that never hits leads to the assertion below and not
    // to an endless loop.
    while (world.Time().TimeScale() > 0.0f && frames < 3000) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(world.Time().TimeScale(), 0.0f) << "the barge went down";
    EXPECT_LE(barge.Health(), 0.0f);
    EXPECT_FALSE(barge.IsAlive());
    // At 30 a bullet the health goes 70, 40, 10, -20. At 10 the ratio asks for ten groups, so all
    // of them are hidden before the last hit.
    ExpectHiddenGold(barge, 6);
    ASSERT_EQ(sink->events.size(), 1u);
    EXPECT_EQ(sink->events[0], std::make_pair(EventType::loseLevel, 3));
}

TEST_F(BargeTest, ABargeWhoseDeathHasBegunStaysStill) {
    barge.Activate();
    Frames(10);
    barge.Damaged(100);
    // Read straight after the fatal hit with no frame between, so any drift during the death
    // sequence would show. Neither Play nor Activate may set CanMove again once the barge is dead.
    const float stopped = Z();
    barge.Play();  // an upgrade panel closing after the loss
    barge.Activate();
    EXPECT_FALSE(barge._pathFollower->CanMove);
    Frames(50);
    EXPECT_EQ(Z(), stopped);
}

}  // namespace
}  // namespace Vestrel::Game::Testing
