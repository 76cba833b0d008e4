// The boat, the barge and their guns through the default scene: the barge's
// death sequence up to the lose popup, two lethal hits in one frame, the
// boat's layer when it leaves a station's zone knocked out, and a gun whose
// target leaves its radius in the frame a shot is due.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/scene/layers.h"
#include "gameplay/combat/bullet.h"
#include "tests/app/scene/default_scene_fixture.h"

namespace Vestrel::Scene::Testing {
namespace {

using Engine::Vector3;

class UnitsTest : public DefaultSceneTest {
protected:
    static constexpr float Lethal = 1e9f;

    bool LosePopupShown() { return !objects.viewport->_loseScreen->IsNotShowed(); }
    long Losses() {
        const std::vector<std::string> events = ProgressionNames();
        return std::count(events.begin(), events.end(), "fail_level_1");
    }
};

TEST_F(UnitsTest, TheLosePopupTheLossReportAndTheTimeStopComeTwoPointSixSecondsAfterTheLethalHit) {
    Load();
    objects.barge->Damaged(Lethal);
    // 1 s, three death effects 0.2 s apart, 1 s.
    RunFor(2.6f - Frame);
    EXPECT_FALSE(LosePopupShown());
    EXPECT_EQ(Losses(), 0);
    EXPECT_FLOAT_EQ(world.Time().TimeScale(), 1.0f);
    world.Step(Frame);
    EXPECT_TRUE(LosePopupShown());
    EXPECT_EQ(Losses(), 1);
    EXPECT_FLOAT_EQ(world.Time().TimeScale(), 0.0f);
}

TEST_F(UnitsTest, TwoLethalHitsInOneFrameKnockTheBoatOutOnceAndLoseTheLevelOnce) {
    Load();
    for (int hit = 0; hit < 2; ++hit) {
        objects.boat->Damaged(Lethal);
        objects.barge->Damaged(Lethal);
    }
    RunFor(3.0f);
    EXPECT_EQ(objects.boat->_deathPartical->PlayCount(), 1);
    EXPECT_EQ(Losses(), 1);
}

TEST_F(UnitsTest, LeavingAStationZoneKnockedOutPutsTheBoatBackOnItsMainLayerBeforeTheRepair) {
    Load();
    Game::PlayerBehavior& boat = *objects.boat;
    Engine::Transform& body = boat.GetTransform();
    const Vector3 start = body.Position();
    boat.Damaged(Lethal);
    ASSERT_EQ(boat.GetGameObject().Layer(), Layers::Default);
    body.SetPosition(Newest()._interactiveTriger->GetTransform().Position());
    RunFor(0.1f);
    EXPECT_EQ(boat.GetGameObject().Layer(), Layers::Default);
    body.SetPosition(start);
    world.Step(Frame);
    EXPECT_EQ(boat.GetGameObject().Layer(), Layers::PlayerSide);
    EXPECT_FALSE(boat._canDamaged);
}

// The barge's gun with two spawn points fires the second shot of a volley
// its shooting delay after the first; its target, an enemy by the barge,
// either stays or leaves the radius in the frame that shot is due. The
// boat's guns are disarmed, so every bullet on the player's bullet layer is
// the barge's.
struct DueShotCase {
    bool targetLeaves;
    int bulletsAfterTheDueFrame;
};

std::ostream& operator<<(std::ostream& out, const DueShotCase& shot) {
    return out << (shot.targetLeaves ? "the target leaves" : "the target stays");
}

class DueShotTest : public DefaultSceneTest, public ::testing::WithParamInterface<DueShotCase> {
protected:
    int PlayerBullets() const {
        int count = 0;
        for (const Game::Bullet* bullet : world.FindObjectsByType<Game::Bullet>()) {
            if (bullet->GetGameObject().Layer() == Layers::PlayerBullets) ++count;
        }
        return count;
    }
};

TEST_P(DueShotTest, ATargetLeavingTheRadiusInTheFrameItsShotIsDueGetsNoShot) {
    SceneTunables tunables;
    tunables.bargeGun.spawnPoints = 2;
    Load([](Engine::SettingsStore&) {}, tunables);
    DisarmTheBoat();
    Game::Enemy& enemy = EnemyByTheBarge();
    int frames = 0;
    while (PlayerBullets() == 0 && frames++ < 20) world.Step(Frame);
    ASSERT_EQ(PlayerBullets(), 1);
    const long due = std::lround(tunables.bargeGun.shootingDelay / Frame);
    for (long frame = 1; frame < due; ++frame) world.Step(Frame);
    ASSERT_EQ(PlayerBullets(), 1);
    if (GetParam().targetLeaves) {
        enemy.GetTransform().SetPosition(enemy.GetTransform().Position() + Vector3{0.0f, 0.0f, 60.0f});
    }
    world.Step(Frame);
    EXPECT_EQ(PlayerBullets(), GetParam().bulletsAfterTheDueFrame);
}

INSTANTIATE_TEST_SUITE_P(Target, DueShotTest,
                         ::testing::Values(DueShotCase{false, 2}, DueShotCase{true, 1}));

}  // namespace
}  // namespace Vestrel::Scene::Testing
