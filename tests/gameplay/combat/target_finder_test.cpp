// The target finder: nearest marked collider within the radius on the mask,
// ties to the older collider, scenery without the marker, targets leaving.
#include "gameplay/combat/target_finder.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/gameplay/battle_scene.h"

namespace Vestrel::Game::Testing {
namespace {

// Places colliders around a finder, runs a frame and reads which transform it has picked. The
// finder looks again in each frame, so moving or destroying a target shows in its result after the
// next one. The fixture's finder searches the enemy layer within 10 units.
class TargetFinderTest : public BattleScene {
protected:
    // The lambda runs while the fixture is being built, after the base class, so the world it uses
    // already exists.
    TargetFinder& finder = [this]() -> TargetFinder& {
        auto& f = world.CreateObject("Finder").AddComponent<TargetFinder>();
        f._targetMask = MaskOf(Layer::EnemySide);
        f._viewLendth = 10.0f;
        return f;
    }();

    Engine::Transform* Target() const { return finder.GetTarget().Get(); }
};

// Near wins at distance 3 although it lies behind the finder, as direction plays no part. The
// collider at distance 1 is on another layer and the one at 12 is beyond the radius.
TEST_F(TargetFinderTest, TheNearestMarkedColliderWins) {
    AddTarget("Far", {0, 0, 5});
    TestTarget& near = AddTarget("Near", {0, 0, -3});
    AddTarget("OtherLayer", {0, 0, 1}, Layer::PlayerSide);
    AddTarget("OutOfRange", {0, 0, 12});
    Frames(1);
    EXPECT_EQ(Target(), &near.GetTransform());
}

TEST_F(TargetFinderTest, OfTwoAtTheSameDistanceTheOlderColliderWins) {
    const Engine::Vector3 east{4, 0, 0};
    const Engine::Vector3 north{0, 0, 4};
    // Both orders are tried, so neither position can win by its direction alone.
    for (bool eastFirst : {true, false}) {
        TestTarget& first = AddTarget("First", eastFirst ? east : north);
        TestTarget& second = AddTarget("Second", eastFirst ? north : east);
        Frames(1);
        EXPECT_EQ(Target(), &first.GetTransform()) << eastFirst;
        world.Destroy(first.GetGameObject());
        world.Destroy(second.GetGameObject());
        // Lets the destroyed pair go before the next round, where they would otherwise be the
        // older colliders.
        Frames(1);
    }
}

TEST_F(TargetFinderTest, SceneryWithoutTheMarkerGivesNoTargetAndTheGunReportsItsEndEveryFrame) {
    AddRock({0, 0, 3}, Layer::EnemySide);
    TestUnit& owner = AddOwner("Owner");
    AddArmedGun(owner, {}, {.viewLength = 10.0f});
    Frames(5);
    EXPECT_EQ(Target(), nullptr);
    EXPECT_EQ(owner.ends.size(), 5u);
    EXPECT_TRUE(owner.shots.empty());
    EXPECT_TRUE(spawned.empty());
}

TEST_F(TargetFinderTest, ATargetLeavingTheRadiusIsReplacedInTheNextFrame) {
    TestTarget& near = AddTarget("Near", {0, 0, 3});
    TestTarget& far = AddTarget("Far", {0, 0, 6});
    Frames(1);
    ASSERT_EQ(Target(), &near.GetTransform());
    near.GetTransform().SetPosition({0, 0, 20});
    Frames(1);
    EXPECT_EQ(Target(), &far.GetTransform());
    // At 11 units it is just past the radius of 10.
    far.GetTransform().SetPosition({0, 0, -11});
    Frames(1);
    EXPECT_EQ(Target(), nullptr) << "none left";
}

}  // namespace
}  // namespace Vestrel::Game::Testing
