// Every enemy kind: arming, hits, the death sequence with the group told at
// once, layer 0, the wreck mesh, coins after the effect, and the object gone.
#include "gameplay/enemies/enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "tests/gameplay/enemies/enemy_scene.h"

namespace Vestrel::Game::Testing {
namespace {

// Runs the same course of events against Boat, Ship, Quadro and Tower, from arming through hits to
// the drop of coins. Armed builds an enemy, puts it in a group with a trigger distance of 5 and
// arms it through the group's Init, with the attack target 25 units off so that no release comes
// by itself. Tests then call Damaged or Die, step frames and read the enemy's fields together with
// the spawned, coins and clears lists of the scene. Where the steered kinds and the tower differ,
// the tests branch on Steered or on a null agent.
constexpr Engine::Vector3 EnemyAt{0, 0, 0};

// Inside a TYPED_TEST the fixture is a dependent base, so its members have to be reached through
// this->, and a member template such as AddEnemy needs the template keyword as well.
template <class Kind>
class EnemyKindTest : public EnemyScene {
protected:
    static constexpr bool Steered = std::is_base_of_v<SteeredEnemy, Kind>;

    // An enemy of this kind in a group that is not released yet (the attack
    // target is far away).
    Kind& Armed(EnemySettings settings = {}) {
        attackTarget.GetTransform().SetPosition({0, 0, 25});
        Kind& enemy = AddEnemy<Kind>("Enemy", EnemyAt, settings);
        // Tests that loop over cases call Armed repeatedly. The pointer then refers to the newest
        // group, while the earlier groups stay in the world.
        group = &AddGroup(EnemyAt, 5.0f, {Engine::Ref<Enemy>(enemy)});
        group->Init(attackTarget.GetTransform(), pool);
        return enemy;
    }
    static bool BarShown(const Enemy& enemy) { return enemy._healthBar->GetGameObject().ActiveSelf(); }
    static float BarFill(const Enemy& enemy) { return enemy._healthBar->_sliders->FillAmount(); }
    static Game::RVOExampleAgent* AgentOf(Kind& enemy) {
        // The choice is made at compile time, so the accessor is used just for kinds derived from
        // SteeredEnemy. The tower yields null, which callers must check.
        if constexpr (Steered) {
            return &enemy.RVOExampleAgent();
        } else {
            return nullptr;
        }
    }
    // Counts bullets strictly later than the tick: with bullets at 100 and 101, asking for 100
    // gives 1. A shot in the very tick of a death is therefore not held against it.
    std::size_t BulletsSince(std::int64_t tick) const {
        std::size_t count = 0;
        for (const SpawnedBullet& bullet : spawned) count += bullet.tick > tick ? 1u : 0u;
        return count;
    }

    EnemyGroup* group = nullptr;
};

using Kinds = ::testing::Types<Boat, Ship, Quadro, Tower>;
// The suite has to be declared before its first TYPED_TEST. Each test body is then compiled and
// run once for each type in Kinds.
TYPED_TEST_SUITE(EnemyKindTest, Kinds);

TYPED_TEST(EnemyKindTest, InitStopsTheAgentHidesTheBarAndArmsTheGunsThatFireAtOnce) {
    // The grid must exist before Armed, because Init asks for the agent's path at once and the
    // path is checked below.
    this->AddNavigation();
    // This target is separate from attackTarget: the guns find it by its layer, 8 units away,
    // while the agent heads for the attack target at 25.
    TestTarget& player = this->AddTarget("Player", {0, 0, 8}, Layer::PlayerSide);
    TypeParam& enemy = this->Armed();
    EXPECT_TRUE(enemy.IsAlive());
    EXPECT_FALSE(this->BarShown(enemy));
    EXPECT_EQ(this->BarFill(enemy), 1.0f);
    EXPECT_EQ(enemy._healthBar->_maxHealth, 30.0f);
    for (const auto& gun : enemy._shootings) {
        EXPECT_TRUE(gun->_canShoot);
        EXPECT_EQ(gun->_unit.Get(), static_cast<IUnit*>(&enemy));
        EXPECT_EQ(gun->_bulletLayer, Layer::EnemyBullets);
    }
    if (Game::RVOExampleAgent* agent = this->AgentOf(enemy)) {
        EXPECT_FALSE(agent->CanMove);
        EXPECT_EQ(agent->_target.Get(), &this->attackTarget.GetTransform());
        EXPECT_FALSE(agent->vectorPath.empty()) << "the path is asked for at once";
    }
    this->Frames(80);
    EXPECT_FALSE(this->spawned.empty()) << "the guns fire before the group is released";
    EXPECT_LT(player.health, 100.0f);
    EXPECT_EQ(enemy.GetTransform().Position(), EnemyAt) << "nothing moves before the release";
    EXPECT_FALSE(enemy.OnShooting());
    EXPECT_FALSE(enemy.OnEndShooting());
}

TYPED_TEST(EnemyKindTest, PlayAndStopSwitchTheAgentAndReachNothingOnATower) {
    TypeParam& enemy = this->Armed();
    enemy.PlayEnemy();
    if (Game::RVOExampleAgent* agent = this->AgentOf(enemy)) {
        EXPECT_TRUE(agent->CanMove);
        enemy.StopEnemy();
        EXPECT_FALSE(agent->CanMove);
    } else {
        // The tower takes both calls without an agent, and they must not add one.
        enemy.StopEnemy();
        EXPECT_EQ(enemy.template GetComponent<Game::RVOExampleAgent>(), nullptr);
    }
}

// One hit on a fresh enemy. The health left is health minus hit, with no floor at zero: 30 - 45
// gives -15.
struct HitCase {
    float health;
    float armor;
    float hit;
    float left;
    bool dies;
};

TYPED_TEST(EnemyKindTest, AHitTakesItsWholeDamageAndOneOfExactlyTheHealthLeftKills) {
    const HitCase cases[] = {
        {30, 0, 30, 0, true},       // exactly what is left
        {30, 5, 10, 20, false},     // the armour plays no part
        {30, 0, 29.5f, 0.5f, false},
        {30, 0, 45, -15, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << ", armour " << c.armor << ", hit " << c.hit);
        TypeParam& enemy = this->Armed({.health = c.health, .armor = c.armor});
        EXPECT_EQ(enemy.Armor(), c.armor);
        enemy.Damaged(c.hit);
        EXPECT_EQ(enemy.Health(), c.left);
        EXPECT_EQ(enemy.IsAlive(), !c.dies);
        // Survivors are checked as well: they must keep the enemy layer and stay in the group's
        // list.
        EXPECT_EQ(enemy.GetGameObject().Layer(), c.dies ? 0 : Layer::EnemySide);
        EXPECT_EQ(this->group->_enemies.empty(), c.dies);
    }
}

TYPED_TEST(EnemyKindTest, TheBarShowsAtTheFirstHitWithTheHealthLeftAndTheHullFlickers) {
    TypeParam& enemy = this->Armed({.health = 40});
    this->Frames(5);
    EXPECT_FALSE(this->BarShown(enemy));
    // Counted just before the hit, so tweens that already run do not matter and the difference of
    // one is the hit's own.
    const std::size_t tweens = this->world.Tweens().ActiveCount();
    enemy.Damaged(10);
    EXPECT_TRUE(this->BarShown(enemy));
    // 40 - 10 leaves 30, and 30 / 40 is 0.75, so the fill is measured against the health the enemy
    // was armed with.
    EXPECT_FLOAT_EQ(this->BarFill(enemy), 0.75f);
    EXPECT_EQ(this->world.Tweens().ActiveCount(), tweens + 1) << "the flicker";
}

TYPED_TEST(EnemyKindTest, TheDeathStopsTheGunsTellsTheGroupAndDropsTheCoinsOnceTheEffectHasEnded) {
    this->AddTarget("Player", {0, 0, 8}, Layer::PlayerSide);
    TypeParam& enemy =
        this->Armed({.coins = 3, .deathEffect = 0.5f,
                     .gun = {.spawnPoints = 3, .shootingDelay = 0.05f, .delay = 0.1f,
                             .targetMask = MaskOf(Layer::PlayerSide), .bulletLayer = Layer::EnemyBullets}});
    // Taken before the death because the enemy reference dangles once its object is destroyed,
    // whereas the Ref then tests false.
    Engine::Ref<Engine::GameObject> object(enemy.GetGameObject());
    this->Frames(12);  // a volley under way
    const std::int64_t death = this->Now();
    enemy.Damaged(30);

    EXPECT_TRUE(this->group->_enemies.empty()) << "the group is told at once";
    EXPECT_EQ(object->Layer(), 0);
    // The steered kinds change to the wreck mesh, while the tower keeps the mesh it had.
    EXPECT_EQ(enemy._meshFilter->SharedMesh(), this->Steered ? this->wreckMesh : this->liveMesh);
    EXPECT_FALSE(enemy._viewModel->ActiveSelf());
    EXPECT_TRUE(enemy._deathPartical->IsPlaying());
    if (Game::RVOExampleAgent* agent = this->AgentOf(enemy)) {
        EXPECT_FALSE(agent->CanMove);
    }

    // Stops 10 ms short of the end of the half-second effect, so the coins and the object can be
    // checked on both sides of that moment.
    this->RunUntil(death + Ms(490));
    EXPECT_TRUE(this->coins.empty()) << "no coins while the explosion plays";
    EXPECT_TRUE(object);
    // A volley has three shots, one for each spawn point, so with one already fired at most two
    // can follow the death.
    EXPECT_LE(this->BulletsSince(death), 2u) << "only the shots left in the running volley";
    // The two shots that may remain are 0.05 s apart, which takes 100 ms, and one frame is added
    // for rounding to a frame. Any bullet after that would belong to a new volley.
    EXPECT_EQ(this->BulletsSince(death + Ms(100) + FrameTicks), 0u) << "no volley starts after the death";
    ASSERT_EQ(this->clears.size(), 1u);
    EXPECT_EQ(this->clears[0], death + FrameTicks) << "cleared at the next test while the object stood";

    this->RunUntil(death + Ms(500));
    ASSERT_EQ(this->coins.size(), 3u);
    for (const DroppedCoin& coin : this->coins) {
        EXPECT_EQ(coin.tick, death + Ms(500));
        EXPECT_EQ(coin.object->GetTransform().Parent(), nullptr) << "coins lie at the root";
    }
    EXPECT_FALSE(object) << "gone in the frame its coins drop";
}

TYPED_TEST(EnemyKindTest, ASecondLethalHitLowersTheHealthButStartsNothing) {
    TypeParam& enemy = this->Armed({.coins = 1});
    enemy.Damaged(30);
    enemy.Damaged(30);
    // The second hit still counts, 30 - 30 - 30 = -30, but the effect has played once, so the
    // death sequence did not start again.
    EXPECT_EQ(enemy.Health(), -30.0f);
    EXPECT_EQ(enemy._deathPartical->PlayCount(), 1);
    // Long enough for the default half-second effect to end, so coins or a clear from a second
    // death would show by now.
    this->Frames(60);
    EXPECT_EQ(this->coins.size(), 1u);
    EXPECT_EQ(this->clears.size(), 1u);
}

TYPED_TEST(EnemyKindTest, DieStartsTheDeathWhateverTheHealth) {
    TypeParam& enemy = this->Armed({.coins = 2});
    enemy.Die();
    // Die leaves the health alone, so a dead enemy can still report a positive value. Health is no
    // test for being alive.
    EXPECT_EQ(enemy.Health(), 30.0f);
    EXPECT_TRUE(this->group->_enemies.empty());
    this->Frames(60);
    EXPECT_EQ(this->coins.size(), 2u);
}

struct CoinCase {
    int count;
    std::uint64_t seed;
};

TYPED_TEST(EnemyKindTest, CoinsLieOnTheSixteenOffsetsAndGrowFromNothingInAThirdOfASecond) {
    // The rows cover no coins at all, the same count under two seeds, and a count large enough to
    // show the spread.
    for (const CoinCase c : {CoinCase{0, 1}, CoinCase{3, 1}, CoinCase{3, 2}, CoinCase{40, 3}}) {
        SCOPED_TRACE(testing::Message() << c.count << " coins, seed " << c.seed);
        // The list gathers coins over the whole test, so it is emptied for the count below to hold
        // for this case alone.
        this->coins.clear();
        this->world.Rng().Seed(c.seed);
        TypeParam& enemy = this->Armed({.coins = c.count, .deathEffect = -1.0f});
        const Engine::Vector3 where{3, 0, -7};
        // Moved after arming, so the offsets prove that coins drop where the enemy dies and not
        // where it was armed.
        enemy.GetTransform().SetPosition(where);
        enemy.Damaged(30);
        this->Frames(1);
        ASSERT_EQ(this->coins.size(), static_cast<std::size_t>(c.count)) << "without an effect they drop at the next frame";
        std::set<std::pair<int, int>> offsets;
        for (const DroppedCoin& coin : this->coins) {
            const Engine::Vector3 offset = coin.object->GetTransform().Position() - where;
            EXPECT_EQ(offset.y, 0.0f);
            // Equal to its own floor means a whole number. With the bounds below, x and z can each
            // be -2, -1, 0 or 1, and 4 * 4 gives the sixteen places.
            EXPECT_EQ(offset.x, std::floor(offset.x));
            EXPECT_EQ(offset.z, std::floor(offset.z));
            EXPECT_GE(offset.x, -2.0f);
            EXPECT_LE(offset.x, 1.0f);
            EXPECT_GE(offset.z, -2.0f);
            EXPECT_LE(offset.z, 1.0f);
            offsets.emplace(static_cast<int>(offset.x), static_cast<int>(offset.z));
        }
        if (c.count == 40) {
            // Forty coins on sixteen places must share some of them, so the test asks just for
            // more than half to be used.
            EXPECT_GT(offsets.size(), 8u) << "the draws spread over the offsets";
        }
        if (c.count == 0) continue;
        Engine::Transform& first = this->coins[0].object->GetTransform();
        // The growth begins in this frame, so the scale is still zero and the times below are
        // counted from here.
        this->Frames(1);  // the start hook
        EXPECT_EQ(first.LocalScale(), Engine::Vector3::Zero());
        const std::int64_t started = this->Now();
        this->RunUntil(started + Ms(150));
        EXPECT_GT(first.LocalScale().x, 0.0f);
        EXPECT_LT(first.LocalScale().x, 1.0f);
        this->RunUntil(started + Ms(300) + FrameTicks);
        EXPECT_EQ(first.LocalScale(), Engine::Vector3::One());
    }
}

TYPED_TEST(EnemyKindTest, WithoutACoinTemplateTheDeathWarnsAndDropsNothing) {
    Engine::LogCapture log(this->world.Log());
    // Emptied before the enemy is armed, so the holder is present and just its template is unset.
    this->pool._coinTemplate = {};
    TypeParam& enemy = this->Armed({.coins = 2, .deathEffect = -1.0f});
    Engine::Ref<Engine::GameObject> object(enemy.GetGameObject());
    enemy.Damaged(30);
    this->Frames(2);
    EXPECT_TRUE(this->coins.empty());
    EXPECT_FALSE(object) << "the enemy still goes";
    EXPECT_TRUE(log.Contains("Enemy 'Enemy' has no coin template; its 2 coins are not dropped."));
}

TYPED_TEST(EnemyKindTest, AnEnemyOutsideAnyGroupDiesAlone) {
    // Built without Armed, the enemy has neither a group to tell nor a holder for its coin, and
    // Die has to get through the whole sequence without them.
    TypeParam& enemy = this->template AddEnemy<TypeParam>("Loner", EnemyAt, {.coins = 1, .deathEffect = 0.1f});
    Engine::Ref<Engine::GameObject> object(enemy.GetGameObject());
    enemy.Die();
    EXPECT_EQ(object->Layer(), 0);
    this->Frames(20);
    EXPECT_FALSE(object);
    EXPECT_TRUE(this->coins.empty()) << "never armed, it has no coin holder";
}

TYPED_TEST(EnemyKindTest, ADeathEffectUnderTheViewModelNeverPlaysSoTheCoinsDropAtTheNextFrame) {
    TypeParam& enemy = this->Armed({.coins = 1, .deathEffect = 2.0f});
    // The death switches the view model off, and an effect below it goes inactive with it. The
    // sequence then has nothing to wait for, so the coin comes after one frame and not after two
    // seconds.
    enemy._deathPartical->GetGameObject().GetTransform().SetParent(&enemy._viewModel->GetTransform());
    enemy.Damaged(30);
    this->Frames(1);
    EXPECT_EQ(this->coins.size(), 1u);
}

}  // namespace
}  // namespace Vestrel::Game::Testing
