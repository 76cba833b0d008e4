// The base of a piece through the default scene: the entry's timeline, the
// exit into the next level, a completion inside the entry's two seconds, and
// a store without a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/scene/default_scene_fixture.h"

namespace Vestrel::Scene::Testing {
namespace {

using Engine::Vector3;

class BaseGatesTest : public DefaultSceneTest {
protected:
    // A fresh store, the first piece's group 1 and group 2 cleared: its gates show.
    Game::LevelInGame& ReadyFirstBase() {
        Load();
        Game::LevelInGame& piece = Newest();
        KillGroup(piece, 1);
        KillGroup(piece, 2);
        EXPECT_TRUE(GatesShown(piece));
        return piece;
    }
    std::vector<Engine::Transform*> BargePathList() {
        std::vector<Engine::Transform*> nodes;
        for (const auto& node : Level()._generatePath->_waypoints) nodes.push_back(node.Get());
        return nodes;
    }
    int Count(const std::string& name) {
        int count = 0;
        for (const std::string& event : ProgressionNames()) count += event == name ? 1 : 0;
        return count;
    }
};

TEST_F(BaseGatesTest, TheEntrySinksTheGatesForOneSecondThenOpensTheBaseAndSetsTheFlagASecondLater) {
    Game::LevelInGame& piece = ReadyFirstBase();
    Game::Base& base = BaseOf(piece);
    objects.boat->_health = 40.0f;
    const float bargeMax = objects.barge->_maxHealth;
    CompleteBase(piece);
    RunFor(0.5f);
    const float halfway = base._enterGates->LocalPosition().y;
    EXPECT_LT(halfway, 0.0f);
    EXPECT_GT(halfway, -8.2f);
    RunFor(0.46f);
    EXPECT_EQ(Count("complite_level_1"), 0);
    RunFor(0.04f);
    EXPECT_FLOAT_EQ(base._enterGates->LocalPosition().y, -8.2f);
    EXPECT_EQ(Count("complite_level_1"), 1);
    EXPECT_FLOAT_EQ(objects.boat->_health, objects.boat->_maxHealth);
    EXPECT_FLOAT_EQ(objects.barge->_health, bargeMax * 1.2f);
    // The barge's path now runs through the last two waypoints into the base.
    EXPECT_EQ(BargePathList(), (std::vector<Engine::Transform*>{&piece.GetPoint(1), &piece.GetPoint(0),
                                                                 &piece.GetBasePoint()}));
    EXPECT_FLOAT_EQ(base._exitGates->LocalPosition().y, 0.0f);
    RunFor(0.96f);
    EXPECT_FALSE(base._enterGatesOpened);
    RunFor(0.08f);
    EXPECT_TRUE(base._enterGatesOpened);
    EXPECT_FALSE(world.Settings().HasKey("Level"));
}

TEST_F(BaseGatesTest, TheExitRaisesTheLevelAndOpensTheNextLevelOneSecondLater) {
    Game::LevelInGame& piece = ReadyFirstBase();
    Game::LevelInGame& next = Newest();
    CompleteBase(piece);
    RunFor(2.1f);
    ASSERT_FALSE(world.Settings().HasKey("Level"));
    objects.enviroment->_progressBar->_slider->SetValue(0.7f);
    CompleteBase(piece);
    RunFor(0.96f);
    EXPECT_FALSE(world.Settings().HasKey("Level"));
    EXPECT_EQ(Count("start_level_2"), 0);
    RunFor(0.04f);
    // An empty store stores 1, and the start of level 1 is reported.
    EXPECT_EQ(world.Settings().GetInt("Level", -1), 1);
    EXPECT_EQ(Count("start_level_2"), 1);
    EXPECT_FLOAT_EQ(BaseOf(piece)._exitGates->LocalPosition().y, -8.2f);
    EXPECT_FLOAT_EQ(objects.enviroment->_progressBar->_slider->Value(), 0.0f);
    // Out from the base point through the newest piece.
    std::vector<Engine::Transform*> expected{&piece.GetBasePoint()};
    for (const auto& waypoint : next.GetWaypoints()) expected.push_back(waypoint.Get());
    EXPECT_EQ(BargePathList(), expected);
    EXPECT_NEAR(objects.barge->_pathFollower->distanceTravelled, 0.0f, 1.0f);
    EXPECT_EQ(objects.boatUpgrader->_cameraPosition, next._cameraPosition);
    EXPECT_EQ(ProgressionNames(), (std::vector<std::string>{"start_level_1", "complite_level_1", "start_level_2"}));
}

TEST_F(BaseGatesTest, ACompletionWithinTwoSecondsOfTheEntryRepeatsTheEntry) {
    Game::LevelInGame& piece = ReadyFirstBase();
    CompleteBase(piece);
    RunFor(0.8f);
    CompleteBase(piece);
    RunFor(1.1f);
    EXPECT_EQ(Count("complite_level_1"), 2);
    EXPECT_FALSE(world.Settings().HasKey("Level"));
    // Every completion once the flag is set is an exit.
    RunFor(1.0f);
    CompleteBase(piece);
    RunFor(1.1f);
    EXPECT_EQ(world.Settings().GetInt("Level", 0), 1);
}

TEST_F(BaseGatesTest, ASecondEntryWhoseGatesEndAfterTheFlagRaisesTheLevelInstead) {
    // The routine reads what to do when the gate tween ends: a completion 1.5 s
    // after the first sinks the entry gates again, but by its end (2.5 s) the
    // flag of 2 s is set, so it goes on to the next level.
    Game::LevelInGame& piece = ReadyFirstBase();
    CompleteBase(piece);
    RunFor(1.5f);
    CompleteBase(piece);
    RunFor(0.96f);
    EXPECT_FALSE(world.Settings().HasKey("Level"));
    RunFor(0.08f);
    EXPECT_EQ(Count("complite_level_1"), 1);
    EXPECT_EQ(world.Settings().GetInt("Level", 0), 1);
    EXPECT_EQ(Count("start_level_2"), 1);
    EXPECT_FLOAT_EQ(BaseOf(piece)._exitGates->LocalPosition().y, 0.0f);
}

TEST_F(BaseGatesTest, TheFirstFilledZoneOpensTheEntryWhicheverZoneItIs) {
    Game::LevelInGame& piece = ReadyFirstBase();
    // The exit zone (the second gate zone) runs what the base returns.
    Game::InteractiveTriger& exitZone = *piece._gatesOpeners.at(1)->GetComponent<Game::InteractiveTriger>();
    Game::Action complete = exitZone._interactive()->OnComplite();
    complete();
    RunFor(1.1f);
    EXPECT_EQ(Count("complite_level_1"), 1);
    EXPECT_FALSE(world.Settings().HasKey("Level"));
}

TEST_F(BaseGatesTest, ABaseFindsTheLevelManagerByItsTagOnTheFirstCompletion) {
    Game::LevelInGame& piece = ReadyFirstBase();
    Game::Base& base = BaseOf(piece);
    EXPECT_TRUE(base._enviroment.IsEmpty());
    CompleteBase(piece);
    RunFor(1.1f);
    EXPECT_EQ(base._enviroment.Get(), objects.enviroment.Get());
}

}  // namespace
}  // namespace Vestrel::Scene::Testing
