// Bullets through the physics: launch, lifetime, hits on units, scenery that
// is no unit, two units within the linger time, and the layer table that
// keeps each side's bullets off its own units.
#include "gameplay/combat/bullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/gameplay/battle_scene.h"

namespace Vestrel::Game::Testing {
namespace {

using Engine::Vector3;

// Counts the collision contacts that reach an object that is no unit.
class ContactRecorder : public Engine::Component {
public:
    void OnCollisionEnter(Engine::Collider& /*other*/) override { ++collisions; }
    int collisions = 0;
};

class BulletTest : public BattleScene {
protected:
    TestUnit& owner = AddOwner("Owner");
    // One bullet per volley and a long pause: one bullet in flight. With
    // _speed 2 toward a target 5 units away it flies at 10 units per second.
    GunSettings single{.spawnPoints = 1, .damage = 10, .delay = 10.0f};

    // Frames until the condition holds or `limit` ticks have passed.
    template <class Condition>
    void RunUntilOr(Condition condition, std::int64_t limit) {
        while (!condition() && Now() < limit) Frames(1);
    }
};

// The velocity depends on position and target alone: {0, 0, 5} x 2 is {0, 0, 10}, although the
// rotation passed in points 45 degrees aside.
TEST_F(BulletTest, InitPutsTheBulletOnItsLayerAndSendsItTowardTheTarget) {
    Engine::GameObject& object = world.Instantiate(BulletTemplate({.speed = 2.0f, .duration = 0.5f}));
    object.GetTransform().SetPosition({1, 0, 1});
    Bullet& bullet = *object.GetComponent<Bullet>();
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(0, 45, 0);
    bullet.Init(rotation, {1, 0, 6}, 7.5f, Layer::EnemyBullets);
    EXPECT_EQ(object.Layer(), Layer::EnemyBullets);
    EXPECT_EQ(bullet._damage, 7.5f);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // the absolute value accepts both.
    EXPECT_LT(1.0f - std::abs(Engine::Quaternion::Dot(object.GetTransform().Rotation(), rotation)), 1e-6f);
    EXPECT_EQ(bullet._rigidbody->Velocity(), (Vector3{0, 0, 10})) << "(target - position) x _speed";
    Engine::Ref<Engine::GameObject> handle(object);
    // One frame short of the lifetime of 0.5 seconds, so the two checks pin the removal to a
    // single frame.
    RunUntil(Ms(490));
    EXPECT_TRUE(handle);
    RunUntil(Ms(500));
    EXPECT_FALSE(handle) << "gone after its lifetime";
}

TEST_F(BulletTest, TheEarliestRemovalWins) {
    struct Case {
        float lifetime, clear;
        std::int64_t goneTick;
    };
    // In the first case ClearObject cuts a long lifetime short; in the second a long clear time
    // must not extend the lifetime of 0.2 seconds. The clock runs on between cases, hence the
    // ticks relative to start.
    for (Case c : {Case{3.0f, 0.1f, Ms(100)}, Case{0.2f, 5.0f, Ms(200)}}) {
        const std::int64_t start = Now();
        Engine::GameObject& object = world.Instantiate(BulletTemplate({.duration = c.lifetime}));
        Bullet& bullet = *object.GetComponent<Bullet>();
        bullet.Init(Engine::Quaternion::Identity(), {0, 50, 0}, 1.0f, Layer::PlayerBullets);
        bullet.ClearObject(c.clear);
        Engine::Ref<Engine::GameObject> handle(object);
        RunUntil(start + c.goneTick - FrameTicks);
        EXPECT_TRUE(handle) << c.lifetime << " " << c.clear;
        RunUntil(start + c.goneTick);
        EXPECT_FALSE(handle) << c.lifetime << " " << c.clear;
    }
}

TEST_F(BulletTest, ABulletHitsItsTargetOnceAndIsGoneATenthOfASecondLater) {
    TestTarget& target = AddTarget("Enemy", {0, 0, 5});
    AddArmedGun(owner, {}, single);
    RunUntilOr([&] { return !target.hits.empty(); }, Ms(2000));
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].damage, 10.0f);
    ASSERT_EQ(spawned.size(), 1u);
    const SpawnedBullet& shot = spawned[0];
    // Read while the bullet still exists, because the effect is destroyed along with it.
    EXPECT_EQ(shot.hitEffect->PlayCount(), 1);
    const std::int64_t hit = target.hits[0].tick;
    RunUntil(hit + Ms(90));
    EXPECT_TRUE(shot.object);
    RunUntil(hit + Ms(100));
    EXPECT_FALSE(shot.object);
    EXPECT_EQ(target.hits.size(), 1u);
}

TEST_F(BulletTest, ABulletWithoutAHitEffectStillDealsItsDamage) {
    Engine::GameObject& object = world.Instantiate(BulletTemplate());
    Bullet& bullet = *object.GetComponent<Bullet>();
    bullet._feedbackFX = nullptr;
    // Contact comes when the bullet's centre reaches z 0.4, that is 1 - 0.5 - 0.1. At 1 x 2 = 2
    // units per second this takes about 0.2 seconds, well within the limit.
    TestTarget& target = AddTarget("Enemy", {0, 0, 1});
    bullet.Init(Engine::Quaternion::Identity(), {0, 0, 1}, 4.0f, Layer::PlayerBullets);
    RunUntilOr([&] { return !target.hits.empty(); }, Ms(1000));
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].damage, 4.0f);
}

TEST_F(BulletTest, SceneryThatIsNoUnitTakesNothingAndTheBulletFliesOn) {
    TestTarget& target = AddTarget("Enemy", {0, 0, 5});
    Engine::GameObject& rock = AddRock({0, 0, 2.5f});
    auto& contacts = rock.AddComponent<ContactRecorder>();
    AddArmedGun(owner, {}, single);
    RunUntilOr([&] { return contacts.collisions > 0; }, Ms(2000));
    // Proves that the two really met; otherwise the checks below would also pass for a bullet that
    // missed the rock or ignored its layer.
    ASSERT_EQ(contacts.collisions, 1) << "the bullet touched the rock";
    ASSERT_EQ(spawned.size(), 1u);
    const SpawnedBullet& shot = spawned[0];
    // Ten frames are the 100 ms after which a bullet that hit a unit is gone. That it still exists
    // shows the rock started no removal.
    Frames(10);
    ASSERT_TRUE(shot.object);
    EXPECT_EQ(shot.hitEffect->PlayCount(), 0);
    EXPECT_EQ(shot.bullet->_rigidbody->Velocity(), (Vector3{0, 0, 10}));
    EXPECT_GT(shot.object->GetTransform().Position().z, 3.0f) << "past the rock";
    RunUntilOr([&] { return !target.hits.empty(); }, Ms(2000));
    EXPECT_EQ(target.hits.size(), 1u);
}

// The centres are 0.8 apart with equal radii, so at 10 units per second the second contact follows
// about 80 ms after the first, just inside the 100 ms linger. Moving the targets further apart
// would break the test.
TEST_F(BulletTest, TwoUnitsTouchedWithinTheLingerTimeBothTakeDamage) {
    TestTarget& first = AddTarget("Near", {0, 0, 5}, Layer::EnemySide, 0.3f);
    TestTarget& second = AddTarget("Behind", {0, 0, 5.8f}, Layer::EnemySide, 0.3f);
    AddArmedGun(owner, {}, single);
    RunUntilOr([&] { return !second.hits.empty(); }, Ms(2000));
    ASSERT_EQ(first.hits.size(), 1u);
    ASSERT_EQ(second.hits.size(), 1u);
    EXPECT_LT(second.hits[0].tick - first.hits[0].tick, Ms(100));
    EXPECT_EQ(spawned[0].hitEffect->PlayCount(), 2);
    RunUntil(first.hits[0].tick + Ms(100));
    // The second hit asks for a later removal, which must not postpone the one already due.
    EXPECT_FALSE(spawned[0].object) << "the first hit's removal stands";
}

struct SideCase {
    const char* side;
    std::int32_t bulletLayer;
    std::uint32_t targetMask;
    int ownSide;
    int otherSide;
};

class BulletSideTest : public BulletTest, public ::testing::WithParamInterface<SideCase> {};

// The friendly unit stands halfway on the line to the foe, so the bullet has to pass through it.
// The target mask leaves its side out, which makes the foe the one to aim at.
TEST_P(BulletSideTest, ASidesBulletsPassThroughItsOwnUnits) {
    const SideCase& c = GetParam();
    TestTarget& friendly = AddTarget("Friendly", {0, 0, 2.5f}, c.ownSide);
    TestTarget& foe = AddTarget("Foe", {0, 0, 5}, c.otherSide);
    GunSettings gun = single;
    gun.bulletLayer = c.bulletLayer;
    gun.targetMask = c.targetMask;
    AddArmedGun(owner, {}, gun);
    RunUntilOr([&] { return !foe.hits.empty(); }, Ms(2000));
    EXPECT_EQ(foe.hits.size(), 1u);
    EXPECT_TRUE(friendly.hits.empty());
}

// The side becomes part of the test name, so it has to be unique and limited to letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Sides, BulletSideTest,
                         ::testing::Values(SideCase{"Player", Layer::PlayerBullets, MaskOf(Layer::EnemySide),
                                                    Layer::PlayerSide, Layer::EnemySide},
                                           SideCase{"Enemy", Layer::EnemyBullets, MaskOf(Layer::PlayerSide),
                                                    Layer::EnemySide, Layer::PlayerSide}),
                         [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.side); });

}  // namespace
}  // namespace Vestrel::Game::Testing
