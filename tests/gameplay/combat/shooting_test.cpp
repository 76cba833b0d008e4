// Gun turrets: volley timing at a 10 ms frame, disarming mid-volley, losing
// the target mid-volley, aiming and the recoil tilt.
#include "gameplay/combat/shooting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/text/vector_text.h"
#include "tests/gameplay/battle_scene.h"

namespace Vestrel::Game::Testing {
namespace {

using Engine::Vector3;

// Runs guns in a simulated battle frame by frame and compares the ticks of shots, volley ends and
// spawned bullets with hand-computed ones. The scene records a unit's shots and ends, and lists
// spawned objects in order, so a test steps to a tick, changes something such as the target or the
// armed state, and steps on. Destroying an object takes effect at the end of the next frame run,
// which shifts some expected ticks by one frame. This fixture supplies one owner and one target 10
// units straight ahead of a gun at the origin.
class ShootingTest : public BattleScene {
protected:
    TestUnit& owner = AddOwner("Owner");
    TestTarget& target = AddTarget("Enemy", {0, 0, 10});
};

// One row of gun settings with the times worked out by hand for its first volley and the start of
// its second.
struct VolleyCase {
    const char* name;
    GunSettings gun;
    // The first shot falls at 20 ms and the others follow at shootingDelay, one per spawn point:
    // 20, 70, 120.
    std::vector<std::int64_t> shotTicks;  // first volley
    // The volley's damage is split over the spawn points, so 30 over 3 gives 10 and 5 over 2 gives
    // 2.5.
    float bulletDamage;
    // The last shot is followed by one more shootingDelay and then delay: 120 + 50 + 200 = 370.
    // Without spawn points only delay is added to the 20 ms start.
    std::int64_t endTick;            // first volley's end
    // Two frames after the end, one to start the volley and one for its wait: 370 + 20 = 390.
    std::int64_t nextFirstShotTick;  // -1: no spawn points
};

// The finder first sees the target in frame 1 (10 ms); the volley starts
// there and its wait for a target passes in frame 2.
const std::vector<VolleyCase> VolleyCases = {
    {"ThreePoints", {.spawnPoints = 3, .damage = 30, .shootingDelay = 0.05f, .delay = 0.2f},
     {Ms(20), Ms(70), Ms(120)}, 10.0f, Ms(120 + 50 + 200), Ms(390)},
    {"TwoPoints", {.spawnPoints = 2, .damage = 5, .shootingDelay = 0.03f, .delay = 0.1f},
     {Ms(20), Ms(50)}, 2.5f, Ms(50 + 30 + 100), Ms(200)},
    {"NoPoints", {.spawnPoints = 0, .damage = 30, .shootingDelay = 0.05f, .delay = 0.2f},
     {}, 0.0f, Ms(20 + 200), -1},
};

class VolleyTest : public BattleScene, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(VolleyTest, OneBulletPerSpawnPointThenAPauseAndTheNextVolleyInTheFollowingFrame) {
    const VolleyCase& c = GetParam();
    TestUnit& unit = AddOwner("Owner");
    AddTarget("Enemy", {0, 0, 10});
    Shooting& gun = AddArmedGun(unit, {}, c.gun);
    // Stopping one frame early pins the end to an exact frame, since a volley that ended too soon
    // would already be recorded here.
    RunUntil(c.endTick - FrameTicks);
    EXPECT_TRUE(unit.ends.empty()) << "the volley has not ended before its time";
    RunUntil(c.endTick);
    ASSERT_EQ(unit.ends, std::vector<std::int64_t>{c.endTick});
    EXPECT_EQ(unit.shots, c.shotTicks) << "OnShooting once per shot";
    // Fatal on a mismatch, because the loop below indexes spawned by the expected shots.
    ASSERT_EQ(spawned.size(), c.shotTicks.size());
    for (std::size_t i = 0; i < c.shotTicks.size(); ++i) {
        EXPECT_EQ(spawned[i].tick, c.shotTicks[i]);
        ASSERT_TRUE(spawned[i].bullet);
        EXPECT_EQ(spawned[i].bullet->_damage, c.bulletDamage);
    }
    // The routine handle must be empty in the same frame as the end report, as the gun starts its
    // next volley only once it is.
    EXPECT_TRUE(gun._shoot.IsEmpty());
    Frames(1);
    EXPECT_FALSE(gun._shoot.IsEmpty()) << "the next volley starts in the following frame";
    EXPECT_EQ(spawned.size(), c.shotTicks.size()) << "its first shot waits one frame";
    Frames(1);
    if (c.nextFirstShotTick < 0) {
        EXPECT_TRUE(spawned.empty());
        // The second empty volley starts at 230, passes its wait at 240 and ends 200 ms later at
        // 440, which is exactly this tick.
        RunUntil(c.endTick + FrameTicks + FrameTicks + Ms(200));
        EXPECT_EQ(unit.ends.size(), 2u) << "each empty volley only waits _delay";
    } else {
        ASSERT_EQ(spawned.size(), c.shotTicks.size() + 1);
        EXPECT_EQ(spawned.back().tick, c.nextFirstShotTick);
    }
}

INSTANTIATE_TEST_SUITE_P(Volleys, VolleyTest, ::testing::ValuesIn(VolleyCases),
                         [](const ::testing::TestParamInfo<VolleyCase>& info) { return std::string(info.param.name); });

// Disarming blocks new volleys and aiming but leaves a running volley alone, so the remaining
// shots and the end keep the times of the ThreePoints case.
TEST_F(ShootingTest, DisarmedMidVolleyTheVolleyFinishesThenTheGunNeitherFiresNorAims) {
    Shooting& gun = AddArmedGun(owner, {}, {.spawnPoints = 3, .damage = 30});
    RunUntil(Ms(20));
    ASSERT_EQ(spawned.size(), 1u);
    gun.SetShootingEnabled(false);
    RunUntil(Ms(370));
    EXPECT_EQ(owner.shots, (std::vector<std::int64_t>{Ms(20), Ms(70), Ms(120)}));
    EXPECT_EQ(owner.ends, std::vector<std::int64_t>{Ms(370)});
    const Engine::Quaternion gunRotation = gun._gun->Rotation();
    const Engine::Quaternion maskRotation = gun._rotateMask->Rotation();
    // The target moves 90 degrees aside after the rotations are saved; had it stayed ahead, a gun
    // that still aimed would not have turned either.
    target.GetTransform().SetPosition({10, 0, 0});
    // One second is longer than two whole volleys, so a gun that still fired would show it.
    Frames(100);
    EXPECT_EQ(spawned.size(), 3u);
    EXPECT_EQ(owner.ends.size(), 1u) << "no end reports while disarmed";
    EXPECT_EQ(gun._gun->Rotation(), gunRotation);
    EXPECT_EQ(gun._rotateMask->Rotation(), maskRotation);
}

// An armed gun checks its target between shots. The second shot is due at 70, but the target
// vanishes at the end of the 50 ms frame and the volley ends at 60.
TEST_F(ShootingTest, ATargetDestroyedBetweenShotsEndsTheVolleyInTheNextFrame) {
    Shooting& gun = AddArmedGun(owner, {}, {.spawnPoints = 3, .damage = 30});
    RunUntil(Ms(40));
    ASSERT_EQ(spawned.size(), 1u);
    world.Destroy(target.GetGameObject());
    Frames(1);  // the target goes at the end of this frame
    EXPECT_TRUE(owner.ends.empty());
    Frames(1);
    EXPECT_EQ(owner.ends, std::vector<std::int64_t>{Ms(60)});
    EXPECT_TRUE(gun._shoot.IsEmpty());
    Frames(30);
    EXPECT_EQ(spawned.size(), 1u) << "no further bullet";
    // One report at 60 and one in each of the 30 frames after it.
    EXPECT_EQ(owner.ends.size(), 31u) << "OnEndShooting in every frame without a target";
}

// Unlike an armed gun, a disarmed one does not cut its volley short when the target goes. The
// shots at 70 and 120 still count for the owner, but their bullets are gone at once and cause no
// recoil.
TEST_F(ShootingTest, ADisarmedVolleyWhoseTargetIsGoneMakesItsBulletsAndDestroysThemAtOnce) {
    Shooting& gun = AddArmedGun(owner, {}, {.spawnPoints = 3, .damage = 30});
    auto& feedback = gun.GetGameObject().AddComponent<ShootingFeedback>();
    gun._shootingFeedback = Engine::Ref<ShootingFeedback>(feedback);
    // A recoil writes one log line, so the line count stands for the number of recoils. The
    // capture has to exist before the first shot at 20.
    Engine::LogCapture log(world.Log());
    RunUntil(Ms(20));
    ASSERT_EQ(log.Lines().size(), 1u) << "one recoil";
    gun.SetShootingEnabled(false);
    world.Destroy(target.GetGameObject());
    RunUntil(Ms(70));
    ASSERT_EQ(spawned.size(), 2u) << "the shot still makes its object";
    EXPECT_FALSE(spawned[1].object) << "and it is destroyed without delay";
    EXPECT_EQ(spawned[1].bullet.Get(), nullptr);
    RunUntil(Ms(370));
    EXPECT_EQ(spawned.size(), 3u);
    EXPECT_EQ(owner.shots.size(), 3u);
    EXPECT_EQ(owner.ends, std::vector<std::int64_t>{Ms(370)}) << "the volley runs to its end";
    EXPECT_EQ(log.Lines().size(), 1u) << "no recoil without a target";
}

// Deactivating the object stops the routine before it can finish by itself. If the gun still took
// that volley as running, it would never start another. Reactivated at 120, it starts one at 130
// and fires at 140.
TEST_F(ShootingTest, AVolleyEndedWithItsObjectDoesNotBlockTheNextOne) {
    Shooting& gun = AddArmedGun(owner, {}, {.spawnPoints = 3, .damage = 30});
    RunUntil(Ms(20));
    ASSERT_EQ(spawned.size(), 1u);
    gun.GetGameObject().SetActive(false);  // ends the volley's routine
    Frames(10);
    gun.GetGameObject().SetActive(true);
    Frames(2);  // the gun starts a volley, whose first shot comes a frame later
    EXPECT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned.back().tick, Ms(140));
}

TEST_F(ShootingTest, MuzzleEffectsPlayPerShotAndAMissingOrUnsetOneIsSkipped) {
    Shooting& gun = AddArmedGun(owner, {}, {.spawnPoints = 3, .damage = 30});
    Engine::ParticleSystem& muzzle = AddEffect("Muzzle", nullptr);
    // Of the three shots, the first has an effect, the second an unset entry and the third no
    // entry, which leaves one play in all.
    gun._shootFX = {Engine::Ref<Engine::ParticleSystem>(muzzle), nullptr};  // shorter than the spawn points
    RunUntil(Ms(370));
    EXPECT_EQ(spawned.size(), 3u) << "every shot is fired";
    EXPECT_EQ(muzzle.PlayCount(), 1);
    EXPECT_EQ(owner.ends, std::vector<std::int64_t>{Ms(370)});
}

// The speed counts degrees per frame here: 30 after one frame and 90 after three. The mask turns
// to the target at once while the gun follows in steps.
TEST_F(ShootingTest, TheGunTurnsTowardItsTargetByAtMostItsSpeedAndSwingsBackWithout) {
    Shooting& gun = AddArmedGun(owner, {}, {.spawnPoints = 1, .rotationSpeed = 30});
    target.GetTransform().SetPosition({10, 0, 0});  // 90 degrees to the right
    Frames(1);
    EXPECT_EQ(gun._rotateMask->Forward(), (Vector3{1, 0, 0})) << "the mask looks straight at the target";
    EXPECT_NEAR(gun._gun->EulerAngles().y, 30.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(gun._gun->EulerAngles().y, 90.0f, 1e-3f);
    world.Destroy(target.GetGameObject());
    // The target still exists during the first of these frames, so only the second swings the gun
    // back, from 90 to 60.
    Frames(2);
    EXPECT_EQ(gun._rotateMask->LocalRotation(), Engine::Quaternion::Identity());
    EXPECT_NEAR(gun._gun->EulerAngles().y, 60.0f, 1e-3f);
    // Two frames bring the gun from 60 to 0 and the third shows that it stays there.
    Frames(3);
    EXPECT_LT(Engine::Quaternion::Angle(gun._gun->LocalRotation(), Engine::Quaternion::Identity()), 1e-3f);
}

// The mask is reset only while the gun is still away from its rest pose. Here the gun never left
// it, so a yaw set by hand survives.
TEST_F(ShootingTest, WithNoTargetAndTheGunAtRestTheMaskIsLeftAsItIs) {
    Shooting& gun = AddArmedGun(owner, {}, {});
    world.Destroy(target.GetGameObject());
    Frames(1);  // aimed straight ahead at the target, then it is gone
    gun._rotateMask->SetLocalEulerAngles({0, 45, 0});
    Frames(3);
    EXPECT_NEAR(gun._rotateMask->LocalEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(gun._gun->LocalEulerAngles(), Vector3::Zero());
}

TEST_F(ShootingTest, TheBulletTakesTheGunsLocalEulerAnglesNotItsWorldRotation) {
    Engine::GameObject& carrier = world.CreateObject("Carrier");
    carrier.GetTransform().SetEulerAngles({0, 90, 0});
    Shooting& gun = AddGun("Turret", {}, {.spawnPoints = 1}, {}, &carrier.GetTransform());
    // AddGun, used here for its parent argument, leaves the gun without an owner and disarmed, so
    // both steps are done by hand.
    gun.Init(owner, Layer::PlayerBullets);
    gun.SetShootingEnabled(true);
    gun._gun->SetLocalEulerAngles({0, 20, 0});
    // With no turning speed the gun keeps its local yaw of 20 although a target is in view. Its
    // world yaw is 110, so a bullet using the world rotation would fail the check.
    gun._rotationSpeed = 0.0f;
    RunUntil(Ms(20));
    ASSERT_EQ(spawned.size(), 1u);
    ASSERT_TRUE(spawned[0].object);
    const Engine::Quaternion expected = Engine::Quaternion::Euler(gun._gun->LocalEulerAngles());
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_LT(1.0f - std::abs(Engine::Quaternion::Dot(spawned[0].object->GetTransform().Rotation(), expected)),
              1e-6f);
    EXPECT_EQ(spawned[0].object->Layer(), Layer::PlayerBullets);
}

TEST_F(ShootingTest, TheRecoilTiltsAlongTheShotLogsItsTargetAndReturnsUpright) {
    Engine::GameObject& body = world.CreateObject("Recoiling");
    body.GetTransform().SetEulerAngles({0, 30, 0});
    auto& feedback = body.AddComponent<ShootingFeedback>();
    feedback._angle = 10.0f;
    feedback._duration = 0.2f;
    Engine::LogCapture log(world.Log());
    feedback.Recoil({0.5f, 7.0f, -1.0f});
    // The direction's x and z are scaled by the angle of 10, giving 5 and -10. Its y of 7 is
    // ignored and the body's own yaw of 30 stays.
    const Vector3 tilt{5.0f, 30.0f, -10.0f};
    EXPECT_EQ(log.Texts(), std::vector<std::string>{Engine::ToString(tilt)});
    RunUntil(Ms(100));  // the tilt leg of 0.1 s has ended
    EXPECT_LT(1.0f - std::abs(Engine::Quaternion::Dot(body.GetTransform().Rotation(), Engine::Quaternion::Euler(tilt))),
              1e-5f);
    // Both legs together last 0.2 s, so the body has been back for a while by this time.
    RunUntil(Ms(330));
    EXPECT_LT(1.0f - std::abs(Engine::Quaternion::Dot(body.GetTransform().Rotation(),
                                                      Engine::Quaternion::Euler(0, 30, 0))),
              1e-5f)
        << "upright with its yaw kept";
}

// SetDamage adds to the present damage instead of replacing it: 10 + 4 + 6 = 20, which two spawn
// points split into 10 per bullet.
TEST_F(ShootingTest, DamageUpgradesAddToTheVolleyDamage) {
    Shooting& gun = AddArmedGun(owner, {}, {.spawnPoints = 2, .damage = 10});
    gun.SetDamage(4);
    gun.SetDamage(6);
    EXPECT_EQ(gun._damage, 20.0f);
    RunUntil(Ms(20));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].bullet->_damage, 10.0f);
}

}  // namespace
}  // namespace Vestrel::Game::Testing
