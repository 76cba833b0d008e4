// Enemy groups: arming, release strictly inside the trigger distance, the
// clear raised once when the last death starts, entries that are missing.
#include "gameplay/enemies/enemy_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/gameplay/enemies/enemy_scene.h"

namespace Vestrel::Game::Testing {
namespace {

// Sets a target at a chosen distance from groups at the origin, steps frames and watches two
// outcomes: whether a boat's agent may move, and the ticks recorded in clears. Groups are filled
// by AddGroup, armed by Init and then act as frames pass, so a test that moves the target or kills
// an enemy has to step a frame before it can see the group respond. The target starts 50 units
// away, well beyond the trigger distance of 10 used here, and the enemies carry no guns, so
// release and death come just from what a test does.
class EnemyGroupTest : public EnemyScene {
protected:
    EnemyGroupTest() { attackTarget.GetTransform().SetPosition({0, 0, 50}); }

    // This name hides the battle scene's AddBoat, which builds the player's boat, so a call in
    // these tests makes an enemy.
    Boat& AddBoat(const std::string& name, EnemySettings settings = {.guns = 0}) {
        return AddEnemy<Boat>(name, {0, 0, 0}, settings);
    }
    // Reads the agent's flag and not a change of position, because no test here builds a
    // navigation grid to steer on.
    static bool Moving(Boat& boat) { return boat.RVOExampleAgent().CanMove; }
    void Init(EnemyGroup& group) { group.Init(attackTarget.GetTransform(), pool); }
    void PlaceTarget(float distance) { attackTarget.GetTransform().SetPosition({0, 0, distance}); }
};

TEST_F(EnemyGroupTest, InitArmsEveryEnemyForTheTargetWithTheHolderAndTheGroup) {
    Boat& first = AddBoat("First");
    Tower& second = AddEnemy<Tower>("Second", {2, 0, 0}, {.guns = 0});
    EnemyGroup& group = AddGroup({}, 10, {Engine::Ref<Enemy>(first), Engine::Ref<Enemy>(second)});
    Init(group);
    EXPECT_EQ(group._target.Get(), &attackTarget.GetTransform());
    ASSERT_EQ(group._iEnemies.size(), 2u);
    EXPECT_EQ(group._iEnemies[0].Get(), static_cast<IEnemy*>(&first));
    EXPECT_EQ(group._iEnemies[1].Get(), static_cast<IEnemy*>(&second));
    for (Enemy* enemy : {static_cast<Enemy*>(&first), static_cast<Enemy*>(&second)}) {
        EXPECT_TRUE(enemy->IsAlive());
        EXPECT_EQ(enemy->_enemyGroup.Get(), &group);
        EXPECT_EQ(enemy->_objectPool.Get(), &pool);
    }
}

TEST_F(EnemyGroupTest, ATargetAtExactlyTheTriggerDistanceLeavesTheGroupIdleAndOneUnitCloserReleasesIt) {
    Boat& first = AddBoat("First");
    Boat& second = AddBoat("Second");
    EnemyGroup& group = AddGroup({}, 10, {Engine::Ref<Enemy>(first), Engine::Ref<Enemy>(second)});
    PlaceTarget(10);
    Init(group);
    Frames(20);
    EXPECT_FALSE(Moving(first));
    EXPECT_FALSE(Moving(second));
    PlaceTarget(9);
    Frames(1);
    EXPECT_TRUE(Moving(first)) << "released in the frame the target is nearer";
    EXPECT_TRUE(Moving(second));
    // Stopping the boat by hand lowers its flag, so a second release would show up as the flag
    // being raised again.
    first.StopEnemy();
    PlaceTarget(5);
    Frames(5);
    EXPECT_FALSE(Moving(first)) << "a group releases once";
}

TEST_F(EnemyGroupTest, AnEmptyGroupClearsAtItsFirstTest) {
    EnemyGroup& group = AddGroup({}, 10, {});
    Init(group);
    // Init itself raises nothing, even with no enemies to wait for. The clear comes from the test
    // made in the first frame, and the target is still 50 units away, so it does not depend on a
    // release.
    EXPECT_TRUE(clears.empty());
    Frames(1);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0], FrameTicks);
    Frames(10);
    EXPECT_EQ(clears.size(), 1u);
}

TEST_F(EnemyGroupTest, UnsetAndDestroyedEntriesAreLeftOutWithAWarningAndTheGroupStillPlaysAndClears) {
    Boat& gone = AddBoat("Gone");
    Boat& live = AddBoat("Live");
    EnemyGroup& group = AddGroup({}, 10, {Engine::Ref<Enemy>(), Engine::Ref<Enemy>(gone), Engine::Ref<Enemy>(live)});
    // The frame after Destroy lets the object go before Init looks at the entries. The unset entry
    // and this one make the two in the warning, which leaves one of three.
    world.Destroy(gone.GetGameObject());
    Frames(1);
    Engine::LogCapture log(world.Log());
    Init(group);
    EXPECT_TRUE(log.Contains("Enemy group 'Group' leaves out 2 unset or destroyed enemy entries."));
    ASSERT_EQ(group._enemies.size(), 1u);
    EXPECT_EQ(group._iEnemies.size(), 1u);
    PlaceTarget(5);
    Frames(1);
    EXPECT_TRUE(Moving(live));
    // A hit of 30 equals the default health in EnemySettings, so it kills at once.
    live.Damaged(30);
    Frames(1);
    EXPECT_EQ(clears.size(), 1u);
}

TEST_F(EnemyGroupTest, AnEnemyDestroyedBeforeTheReleaseIsSkippedThen) {
    Boat& gone = AddBoat("Gone");
    Boat& live = AddBoat("Live");
    EnemyGroup& group = AddGroup({}, 10, {Engine::Ref<Enemy>(gone), Engine::Ref<Enemy>(live)});
    // Here Init runs while both enemies stand, so both are accepted. The release later has to drop
    // the destroyed one from _iEnemies before it reaches the live one.
    Init(group);
    world.Destroy(gone.GetGameObject());
    Frames(1);
    PlaceTarget(5);
    Frames(1);
    EXPECT_TRUE(Moving(live));
    EXPECT_EQ(group._iEnemies.size(), 1u);
}

TEST_F(EnemyGroupTest, TheClearComesOnceWhenTheLastDeathStartsWhileItsObjectStillStands) {
    Boat& first = AddBoat("First", {.guns = 0, .deathEffect = 1.0f});
    Tower& last = AddEnemy<Tower>("Last", {3, 0, 0}, {.guns = 0, .deathEffect = 1.0f});
    EnemyGroup& group = AddGroup({}, 10, {Engine::Ref<Enemy>(first), Engine::Ref<Enemy>(last)});
    Init(group);
    first.Damaged(30);
    Frames(5);
    EXPECT_TRUE(clears.empty());
    // The first death has shortened the list from two to one, and the clear waits until it is
    // empty.
    EXPECT_EQ(group._enemies.size(), 1u);
    last.Damaged(30);
    const std::int64_t death = Now();
    Engine::Ref<Engine::GameObject> lastObject(last.GetGameObject());
    Frames(1);
    ASSERT_EQ(clears.size(), 1u);
    // The clear follows the lethal hit by one frame, while the one-second effect keeps the object
    // standing. Waiting for the object to go would make it much later.
    EXPECT_EQ(clears[0], death + FrameTicks);
    EXPECT_TRUE(lastObject) << "the explosion still plays";
    Frames(150);
    EXPECT_FALSE(lastObject);
    EXPECT_EQ(clears.size(), 1u);
}

TEST_F(EnemyGroupTest, AGroupKilledBeforeItsReleaseClearsFirstAndIsReleasedLater) {
    // The two effect lengths split the pair: after ten frames the first object is gone and the
    // second still explodes. Both have left _enemies, which gives the clear, while the release
    // works from _iEnemies and still finds the second.
    Boat& first = AddBoat("First", {.guns = 0, .deathEffect = 0.05f});
    Boat& second = AddBoat("Second", {.guns = 0, .deathEffect = 2.0f});
    EnemyGroup& group = AddGroup({}, 10, {Engine::Ref<Enemy>(first), Engine::Ref<Enemy>(second)});
    Init(group);
    first.Damaged(30);
    second.Damaged(30);
    Frames(10);
    ASSERT_EQ(clears.size(), 1u);
    PlaceTarget(5);
    Frames(1);
    EXPECT_EQ(group._iEnemies.size(), 1u) << "the first is gone; the second still explodes";
    EXPECT_TRUE(Moving(second)) << "the release reaches the dying enemy";
    EXPECT_EQ(clears.size(), 1u);
}

TEST_F(EnemyGroupTest, RemovingAnEnemyTakesItsFirstOccurrenceAndAStrangerChangesNothing) {
    Boat& first = AddBoat("First");
    Boat& stranger = AddBoat("Stranger");
    // The same enemy is listed twice, so one removal must leave one entry. The group is never
    // armed, as RemoveEnemy needs just the list.
    EnemyGroup& group = AddGroup({}, 10, {Engine::Ref<Enemy>(first), Engine::Ref<Enemy>(first)});
    group.RemoveEnemy(stranger);
    EXPECT_EQ(group._enemies.size(), 2u);
    group.RemoveEnemy(first);
    EXPECT_EQ(group._enemies.size(), 1u);
}

TEST_F(EnemyGroupTest, ADeactivatedGroupNeitherReleasesNorClearsEvenWhenActiveAgain) {
    Boat& boat = AddBoat("Boat");
    Tower& tower = AddEnemy<Tower>("Tower", {3, 0, 0}, {.guns = 0, .deathEffect = -1.0f});
    EnemyGroup& group = AddGroup({}, 10, {Engine::Ref<Enemy>(boat), Engine::Ref<Enemy>(tower)});
    Init(group);
    Frames(1);
    // The group has already run for a frame, so its checks are under way when it is switched off.
    // Activating it again does not resume them: the list is empty and the target is inside the
    // distance, yet nothing is released or cleared.
    group.GetGameObject().SetActive(false);
    PlaceTarget(5);
    boat.Damaged(30);
    tower.Damaged(30);
    Frames(5);
    group.GetGameObject().SetActive(true);
    Frames(5);
    EXPECT_TRUE(group._enemies.empty());
    EXPECT_TRUE(clears.empty());
}

TEST_F(EnemyGroupTest, AGroupWhosePieceIsDeactivatedNeverReleasesItsEnemies) {
    Boat& boat = AddBoat("Boat");
    EnemyGroup& group = AddGroup({}, 10, {Engine::Ref<Enemy>(boat)});
    Init(group);
    // Unlike the test above, the group is switched off straight after Init, before any frame has
    // passed.
    group.GetGameObject().SetActive(false);
    PlaceTarget(5);
    Frames(3);
    group.GetGameObject().SetActive(true);
    Frames(3);
    EXPECT_FALSE(Moving(boat));
}

}  // namespace
}  // namespace Vestrel::Game::Testing
