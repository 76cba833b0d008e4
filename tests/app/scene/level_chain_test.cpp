// The level chain through the default scene: layouts by level, placement of
// each piece (also from a template away from the origin), the progress marks,
// dropping the oldest with the road's list, path and mesh, the navigation
// grid's step and rescan, and the gate rule; groups are cleared with Die().
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scene/level_templates.h"
#include "engine/navigation/navigation_grid.h"
#include "engine/paths/path_creator.h"
#include "tests/app/scene/default_scene_fixture.h"

namespace Vestrel::Scene::Testing {
namespace {

using Engine::Vector3;

// Drives the chain by clearing groups or playing whole levels, then reads the private state of the
// level object, the road and the navigation grid. Most checks rest on one fact: clearing group 1
// of the newest piece generates the next piece within that same call, so Newest() and _levelInGame
// already mean the new piece on the following line. A test that still needs the old piece must
// take a reference to it before the kill.
class LevelChainTest : public DefaultSceneTest {
protected:
    // Unwraps the references to plain pointers, so that comparing two lists checks which
    // transforms they hold and in what order, not merely equal positions.
    static std::vector<Engine::Transform*> Nodes(const std::vector<Engine::Ref<Engine::Transform>>& list) {
        std::vector<Engine::Transform*> nodes;
        for (const auto& node : list) nodes.push_back(node.Get());
        return nodes;
    }
    // A piece's waypoints, then its base point.
    static std::vector<Engine::Transform*> RoadNodesOf(Game::LevelInGame& piece) {
        // The base point goes last because the road runs through the waypoints to the base; the
        // path checks compare this order exactly.
        std::vector<Engine::Transform*> nodes = Nodes(piece.GetWaypoints());
        nodes.push_back(&piece.GetBasePoint());
        return nodes;
    }
    // The centre line of the road mesh's block of path vertex `index` (the
    // midpoint of its top edges).
    Vector3 RoadMeshPoint(int index) {
        const std::vector<Vector3>& vertices = Level()._roadMeshCreator->mesh->Vertices();
        // Each path vertex owns 8 mesh vertices, and a negative index counts back from the last
        // block. With 80 vertices, -1 gives 80 / 8 - 1 = 9 and block 72. The sum is unsigned, so
        // -1 relies on wrap-around; on an empty mesh it wraps to a huge offset, and at() throws
        // instead of reading out of bounds.
        const std::size_t block = 8 * static_cast<std::size_t>(index < 0 ? vertices.size() / 8 + index : index);
        return (vertices.at(block) + vertices.at(block + 1)) * 0.5f;
    }
};

// Euclidean distance in double precision.
double Distance(Vector3 a, Vector3 b) {
    // Widening before the subtraction keeps float rounding out of the differences, which the 1e-6
    // tolerance on the progress marks needs.
    const double x = double{a.x} - b.x, y = double{a.y} - b.y, z = double{a.z} - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

// Allows up to a thousandth of a unit, for points that went through the path or mesh building;
// anchors and piece positions are compared exactly instead. A miss is reported under `what` and
// the test goes on.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_LT(Distance(actual, expected), 1e-3) << what;
}

TEST_F(LevelChainTest, TheSceneIsBuildIndexZeroNamedGame) {
    Load();
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
    EXPECT_EQ(world.ActiveSceneName(), "Game");
}

TEST_F(LevelChainTest, AFreshStoreLogsTheFirstLevelThenTheIndexBeforeIt) {
    Load();
    const std::vector<std::string> texts = log.Texts();
    const auto generate = std::find(texts.begin(), texts.end(), "GenerateLevel 0");
    ASSERT_NE(generate, texts.end());
    // The next log line is read below, so it has to exist first.
    ASSERT_NE(generate + 1, texts.end());
    EXPECT_EQ(*(generate + 1), "-1");
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Newest().GetTransform().Position(), Vector3::Zero());
    EXPECT_EQ(LayoutOf(Newest()), "RedArmy0");
    EXPECT_EQ(ProgressionNames(), std::vector<std::string>{"start_level_1"});
}

TEST_F(LevelChainTest, LayoutsFollowTheLevelModTheirCountAndPiecesChainAnchorToAnchor) {
    Load();
    std::vector<std::string> layouts{LayoutOf(Newest())};
    std::vector<Engine::Ref<Game::LevelInGame>> generated{Level()._levelInGame};
    for (int level = 0; level < 4; ++level) {
        PlayLevel();
        // The piece generated during this level (for the level after it).
        const Engine::Ref<Game::LevelInGame> piece = Pieces().back();
        // A level that generated nothing new would leave the list short and fail the size check
        // below, rather than enter the same piece twice.
        if (piece != generated.back()) generated.push_back(piece);
        layouts.push_back(LayoutOf(*piece));
        ASSERT_EQ(world.Settings().GetInt("Level", 0), level + 1);
    }
    EXPECT_EQ(layouts, (std::vector<std::string>{"RedArmy0", "RedArmy1", "RedArmy2", "RedArmy3", "RedArmy0"}));
    ASSERT_EQ(generated.size(), 5u);
    EXPECT_EQ(generated[0]->GetTransform().Position(), Vector3::Zero());
    for (std::size_t i = 1; i < generated.size(); ++i) {
        EXPECT_EQ(generated[i]->GetBackAnchor().Position(), generated[i - 1]->GetTopAnchor().Position()) << i;
        EXPECT_FLOAT_EQ(generated[i]->GetTransform().Position().z, PieceLength * static_cast<float>(i));
    }
    // Each generation past the second drops the oldest: two remain, the dropped ones inactive.
    ASSERT_EQ(Pieces().size(), 2u);
    // Written as i + 2 < size because size - 2 would wrap on a short unsigned size. With five
    // pieces it covers 0, 1 and 2.
    for (std::size_t i = 0; i + 2 < generated.size(); ++i) EXPECT_FALSE(generated[i]->GetGameObject().ActiveSelf()) << i;
    EXPECT_TRUE(generated[3]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(generated[4]->GetGameObject().ActiveSelf());
}

TEST_F(LevelChainTest, ATemplateAwayFromTheOriginWithItsBackAnchorOffItsRootStillChainsAnchorToAnchor) {
    // The scene is set up by hand here because the template has to be replaced before the level
    // makes its first piece from it.
    RegisterDefaultScene(world);
    world.LoadScene(DefaultSceneIndex);
    objects = FindSceneObjects(world);
    const Engine::ObjectTemplate piece = Level()._levelConstruct;
    // The lambda holds its own copy of the original template, since the member it came from is
    // overwritten by this very assignment. The original builds the piece first; only then are the
    // root and the back anchor shifted.
    Level()._levelConstruct = Engine::ObjectTemplate(piece.Name(), [piece](Engine::GameObject& root) {
        piece.Build(root);
        root.GetTransform().SetPosition({5.5f, 2.0f, -7.25f});
        root.GetComponent<Game::LevelInGame>()->_anchorBack->SetLocalPosition({1.5f, -0.5f, -3.0f});
    });
    // A throwaway instance proves that the shifted template really starts away from the origin;
    // without it the chain checks could pass on an unshifted one.
    Engine::GameObject& sample = world.Instantiate(Level()._levelConstruct);
    ASSERT_EQ(sample.GetTransform().Position(), (Vector3{5.5f, 2.0f, -7.25f}));
    world.Destroy(sample);
    // The first piece is read only after this step.
    world.Step(Frame);
    std::vector<Engine::Ref<Game::LevelInGame>> pieces{Level()._levelInGame};
    for (int i = 0; i < 2; ++i) {
        KillGroup(Newest(), 1);
        pieces.push_back(Level()._levelInGame);
    }
    EXPECT_EQ(pieces[0]->GetTransform().Position(), Vector3::Zero());
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->GetBackAnchor().Position(), pieces[i - 1]->GetTopAnchor().Position()) << i;
    }
}

TEST_F(LevelChainTest, TheProgressMarksAreEachGroupsAndTheBasesShareOfTheWayFromTheFirstWaypointToTheBase) {
    Load();
    for (int level = 0; level < 2; ++level) {
        // The newest piece: at the origin, then the next one after a base.
        Game::LevelInGame& piece = Newest();
        const Vector3 base = piece.GetBasePoint().Position();
        const double whole = Distance(piece.GetStartPoint().Position(), base);
        const std::vector<float>& marks = Level()._progressBar->_progress;
        ASSERT_EQ(marks.size(), 4u);
        for (std::size_t group = 0; group < 3; ++group) {
            const Vector3 at = piece.GetRedArmy()._enemyGroups[group]->GetTransform().Position();
            // Distances are straight lines to the base, not lengths along the road: a group with a
            // quarter of the whole distance left is marked 0.75.
            EXPECT_NEAR(marks[group], 1.0 - Distance(at, base) / whole, 1e-6) << level << " " << group;
        }
        // The base is at distance zero from itself, so its mark is exactly 1.
        EXPECT_EQ(marks[3], 1.0f);
        PlayLevel();
    }
}

TEST_F(LevelChainTest, TheThirdPieceTakesTheOldestOffTheRoadsPathWhileTheRoadMeshWaitsForTheNextPiece) {
    Load();
    std::vector<Engine::Ref<Game::LevelInGame>> pieces{Level()._levelInGame};
    for (int i = 0; i < 3; ++i) {
        KillGroup(Newest(), 1);
        pieces.push_back(Level()._levelInGame);
        // After the first kill only two pieces exist and nothing has been dropped yet.
        if (i == 0) continue;
        // The list now has i + 2 entries. For i = 1 that makes piece 0 dropped, piece 1 kept and
        // piece 2 the newest.
        Game::LevelInGame& dropped = *pieces[i - 1];
        Game::LevelInGame& kept = *pieces[i];
        Game::LevelInGame& newest = *pieces[i + 1];
        EXPECT_FALSE(dropped.GetGameObject().ActiveSelf());
        // The road's list holds the live pieces' waypoints, each followed by its base point.
        std::vector<Engine::Transform*> expected = RoadNodesOf(kept);
        for (Engine::Transform* node : RoadNodesOf(newest)) expected.push_back(node);
        EXPECT_EQ(Nodes(Level()._roadMeshGenerator->_waypoints), expected);
        // Removing the dropped base point rebuilt the road's path over that list.
        const Engine::VertexPath& path = Level()._roadMeshCreator->pathCreator->Path();
        ExpectNear(path.GetPoint(0), kept.GetStartPoint().Position(), "path start");
        ExpectNear(path.GetPoint(path.NumPoints() - 1), newest.GetBasePoint().Position(), "path end");
        // The mesh is the one built before the drop: from the dropped piece up to
        // the newest piece's last waypoint, its base point not yet in the path.
        ExpectNear(RoadMeshPoint(0), dropped.GetStartPoint().Position(), "mesh start");
        // Point 0 is the waypoint nearest the base end here, while GetStartPoint() is the opposite
        // end of the piece.
        ExpectNear(RoadMeshPoint(-1), newest.GetPoint(0).Position(), "mesh end");
    }
}

// A stored level and the layout expected for it, by remainder of four: 5 gives 1 and 2147483647
// gives 3. C++ leaves -1 % 4 at -1 and -6 % 4 at -2, so four is added to reach 3 and 2.
struct StartLayoutCase {
    std::int32_t storedLevel;
    const char* layout;
};

class StartLayoutTest : public DefaultSceneTest, public ::testing::WithParamInterface<StartLayoutCase> {};

TEST_P(StartLayoutTest, TheFirstPieceTakesTheLayoutOfTheStoredLevel) {
    LoadAtLevel(GetParam().storedLevel);
    EXPECT_EQ(LayoutOf(Newest()), GetParam().layout);
}

// Four layouts; a negative stored level takes the non-negative remainder.
INSTANTIATE_TEST_SUITE_P(StoredLevels, StartLayoutTest,
                         ::testing::Values(StartLayoutCase{0, "RedArmy0"}, StartLayoutCase{5, "RedArmy1"},
                                           StartLayoutCase{7, "RedArmy3"}, StartLayoutCase{-1, "RedArmy3"},
                                           StartLayoutCase{-6, "RedArmy2"},
                                           StartLayoutCase{2147483647, "RedArmy3"}));

TEST_F(LevelChainTest, TheThirdPieceDropsTheOldestAndTwoRemain) {
    Load();
    Engine::Ref<Game::LevelInGame> first = Level()._levelInGame;
    KillGroup(Newest(), 1);
    Engine::Ref<Game::LevelInGame> second = Level()._levelInGame;
    ASSERT_EQ(Pieces().size(), 2u);
    KillGroup(*second, 1);
    ASSERT_EQ(Pieces().size(), 2u);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    // The list runs from oldest to newest, so the survivor moves to the front.
    EXPECT_EQ(Pieces().front(), second);
    // The barge's path list lost the dropped piece's waypoints.
    for (const auto& waypoint : first->GetWaypoints()) {
        for (const auto& listed : Level()._generatePath->_waypoints) EXPECT_NE(listed, waypoint);
    }
}

TEST_F(LevelChainTest, TheGridMoves240PerPieceAndRescans100MillisecondsLater) {
    Load();
    Engine::NavigationGrid& grid = *Level()._navigationGrid;
    // Works out the centre from the scanned nodes, because the graph's own centre field moves at
    // once while the nodes stay put until the rescan. The first node lies half a unit inside the
    // edge: with a depth of 10 around centre c it is at c - 4.5, and adding 5 - 0.5 gives c again.
    const auto scannedCentreZ = [&grid] {
        const Engine::GridGraph& graph = grid.Graph();
        return graph.NodePosition({0, 0}).z + static_cast<float>(graph.ScannedDepth()) * 0.5f - 0.5f;
    };
    // The grid scanned itself at its start, then the first piece moved it.
    EXPECT_FLOAT_EQ(grid.Graph().center.z, -120.0f + 240.0f);
    EXPECT_FLOAT_EQ(scannedCentreZ(), -120.0f);
    // The two runs, 0.08 s and then 0.12 s in total, bracket the 0.1 s delay without landing on
    // it.
    RunFor(0.08f);
    EXPECT_FLOAT_EQ(scannedCentreZ(), -120.0f);
    RunFor(0.04f);
    EXPECT_FLOAT_EQ(scannedCentreZ(), 120.0f);
    KillGroup(Newest(), 1);
    EXPECT_FLOAT_EQ(grid.Graph().center.z, 360.0f);
    RunFor(0.12f);
    EXPECT_FLOAT_EQ(scannedCentreZ(), 360.0f);
}

TEST_F(LevelChainTest, GroupZeroChangesNothingAndGroupOneGeneratesTheLevelAfterTheStoredOne) {
    LoadAtLevel(2);
    KillGroup(Newest(), 0);
    RunFor(0.1f);
    EXPECT_EQ(Pieces().size(), 1u);
    // Clearing the log leaves only lines caused by the kill below.
    log.Clear();
    KillGroup(Newest(), 1);
    EXPECT_TRUE(log.Contains("GenerateLevel 3"));
    // The second line counts pieces, not levels: one piece came before this one, so it is 0
    // although level 2 is stored.
    EXPECT_TRUE(log.Contains("0"));
    EXPECT_EQ(Pieces().size(), 2u);
    EXPECT_EQ(LayoutOf(Newest()), "RedArmy3");
}

// Adding one to the largest int would overflow, which is undefined for signed values, so the next
// level is expected to stay at the maximum and keep its layout, 3.
TEST_F(LevelChainTest, TheLevelAfterTheLargestStoredLevelStaysAtTheTopOfTheIntRange) {
    LoadAtLevel(2147483647);
    log.Clear();
    KillGroup(Newest(), 1);
    EXPECT_TRUE(log.Contains("GenerateLevel 2147483647"));
    EXPECT_EQ(LayoutOf(Newest()), "RedArmy3");
}

TEST_F(LevelChainTest, GroupTwoClearedFirstKeepsTheGatesHiddenUntilTheNextPieceExists) {
    Load();
    Game::LevelInGame& first = Newest();
    KillGroup(first, 2);
    RunFor(0.1f);
    // A cleared group 2 is only half of the condition; the kill of group 1 below supplies the
    // other half, the next piece.
    EXPECT_FALSE(GatesShown(first));
    KillGroup(first, 1);
    EXPECT_TRUE(GatesShown(first));
    // The newest piece's own gates wait for the piece after it.
    EXPECT_FALSE(GatesShown(Newest()));
}

TEST_F(LevelChainTest, GroupTwoClearedAfterTheNextPieceShowsTheGatesAtOnce) {
    Load();
    Game::LevelInGame& first = Newest();
    KillGroup(first, 1);
    // The next piece alone does not open the gates either.
    EXPECT_FALSE(GatesShown(first));
    KillGroup(first, 2);
    EXPECT_TRUE(GatesShown(first));
}

TEST_F(LevelChainTest, BelowTwoPiecesOpeningABaseOrALevelRefusesWithAnErrorLine) {
    Load();
    // A copy, not a reference, so the comparison below can notice a change.
    const auto pathBefore = Level()._generatePath->_waypoints;
    log.Clear();
    Level().OpenBase();
    Level().OpenLevel();
    // One line for each of the two refused calls.
    EXPECT_EQ(ErrorLines("fewer than two pieces"), 2);
    EXPECT_EQ(Level()._generatePath->_waypoints, pathBefore);
    EXPECT_EQ(ProgressionNames(), std::vector<std::string>{"start_level_1"});
}

TEST_F(LevelChainTest, WithoutLayoutsNoPieceIsMadeAndAnErrorLineSaysSo) {
    Load();
    // Emptied only after loading, so the first piece exists and the count must stay at one.
    // Choosing a layout takes a remainder by the number of layouts, which has no value for zero.
    Level()._armyLayouts.clear();
    log.Clear();
    Level().GenerateLevel(4);
    EXPECT_TRUE(log.Contains("GenerateLevel 4"));
    // The error must be the last line, after the generation line that is logged even when no piece
    // follows.
    EXPECT_EQ(log.Lines().back().level, Engine::LogLevel::Error);
    EXPECT_EQ(Pieces().size(), 1u);
}

}  // namespace
}  // namespace Vestrel::Scene::Testing
