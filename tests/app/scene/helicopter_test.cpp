// The support helicopter through the default scene, on a piece whose layout
// has a helicopter station (stored level 2: layout 2). The boat fills the
// station's zone; the helicopter flies in to hold over the barge, its gun
// hits an enemy near the barge, and after the station's duration it flies
// back to the piece's helipad. The boat's and the barge's guns are disarmed,
// so every hit on the enemy is the helicopter's.
#include <gtest/gtest.h>

#include <cmath>

#include "app/scene/scene_names.h"
#include "gameplay/stations/heliopter.h"
#include "tests/app/scene/default_scene_fixture.h"

namespace Vestrel::Scene::Testing {
namespace {

using Engine::Vector3;

class HelicopterTest : public DefaultSceneTest {
protected:
    static constexpr float Duration = 5.0f;

    void SetUp() override {
        SceneTunables tunables;
        tunables.helicopterDuration = Duration;
        LoadAtLevel(2, tunables);
        helicopter = FindOn<Game::Heliopter>(world, Names::Helicopter);
        zone = Engine::Ref<Engine::GameObject>(world.Find(Names::HelicopterZone));
        DisarmTheBoat();
        objects.barge->_shooting->SetShootingEnabled(false);
    }
    Vector3 At() const { return helicopter->GetTransform().Position(); }
    Vector3 Holding() const { return objects.barge->GetTransform().Position() + helicopter->_offset; }
    // The boat in the zone, frames until the zone has completed and hidden
    // itself (each of its 21 waits of 0.025 s takes two frames of 20 ms).
    bool FillZone() {
        objects.boat->GetTransform().SetPosition(zone->GetTransform().Position());
        for (int frame = 0; frame < 60; ++frame) {
            world.Step(Frame);
            if (!zone->ActiveSelf()) return true;
        }
        return false;
    }

    Engine::Ref<Game::Heliopter> helicopter;
    Engine::Ref<Engine::GameObject> zone;
};

TEST_F(HelicopterTest, TheStationsZoneCallsItOverTheBargeWhereItsGunFightsThenItParksBelowTheHelipad) {
    ASSERT_EQ(LayoutOf(Newest()), "RedArmy2");
    ASSERT_TRUE(helicopter && zone);
    // Tough enough to outlast the test.
    Game::Enemy& enemy = EnemyByTheBarge();
    const float fullHealth = 600.0f;
    enemy._health = fullHealth;
    const Vector3 parked = At();

    ASSERT_TRUE(FillZone());
    // Flying in for 3 s toward the barge plus the offset.
    RunFor(1.5f);
    EXPECT_GT(Vector3::Distance(At(), parked), 1.0f);
    EXPECT_GT(Vector3::Distance(At(), Holding()), 1.0f);
    RunFor(1.5f - Frame);
    EXPECT_NE(At(), Holding());
    world.Step(Frame);
    EXPECT_EQ(At(), Holding());
    // It holds over the barge when the barge moves.
    objects.barge->GetTransform().SetPosition(objects.barge->GetTransform().Position() + Vector3{2.0f, 0.0f, 3.0f});
    world.Step(Frame);
    EXPECT_EQ(At(), Holding());
    // Its gun has hit the enemy, each bullet with the gun's damage.
    EXPECT_LT(enemy._health, fullHealth);
    EXPECT_FLOAT_EQ(std::fmod(fullHealth - enemy._health, SceneTunables{}.helicopterGun.damage), 0.0f);

    // The station's duration after the call it flies back: 3 s to the helipad, 7.5 down.
    RunFor(Duration - 3.0f - Frame);
    EXPECT_EQ(At(), Holding());
    const Vector3 parking = Newest()._helipad->Position() + Vector3{0.0f, -7.5f, 0.0f};
    RunFor(1.5f);
    EXPECT_GT(Vector3::Distance(At(), Holding()), 1.0f);
    EXPECT_GT(Vector3::Distance(At(), parking), 1.0f);
    RunFor(1.5f - Frame);
    EXPECT_NE(At(), parking);
    world.Step(Frame);
    EXPECT_EQ(At(), parking);
    EXPECT_FALSE(helicopter->_canFollow);
    EXPECT_FALSE(helicopter->_canMove);
}

}  // namespace
}  // namespace Vestrel::Scene::Testing
