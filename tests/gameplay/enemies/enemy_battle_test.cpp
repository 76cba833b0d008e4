// A battle through the real world: a boat, a ship, a drone and a tower in one
// group on a navigation grid against the player's boat and the barge on its
// path. The barge's approach releases the group, the movers steer toward the
// barge with avoidance, both sides' bullets fly through the physics, the
// player's guns destroy all four, their coins lie on the water and the group
// clears once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "tests/gameplay/enemies/enemy_scene.h"

namespace Vestrel::Game::Testing {
namespace {

constexpr Engine::Vector3 GroupAt{0, 0, 40};
constexpr float TrigerDistance = 25.0f;
constexpr int CoinsEach[] = {1, 2, 3, 1};
// The boat starts out of reach of every enemy and drives up once the group
// is released.
constexpr float BoatGunReach = 32.0f;
constexpr float BoatPost = 16.0f;

class EnemyBattleTest : public EnemyScene {
protected:
    EnemyBattleTest() {
        AddNavigation(60, 120, {0, 0, 40});
        const EnemySettings settings{
            .health = 40,
            .gun = {.damage = 1, .delay = 0.5f, .viewLength = 20, .targetMask = MaskOf(Layer::PlayerSide),
                    .bulletLayer = Layer::EnemyBullets}};
        enemies = {&AddEnemy<Boat>("Boat", {-4, 0, 38}, WithCoins(settings, 0)),
                   &AddEnemy<Ship>("Ship", {4, 0, 38}, WithCoins(settings, 1)),
                   &AddEnemy<Quadro>("Quadro", {0, 0, 44}, WithCoins(settings, 2)),
                   &AddEnemy<Tower>("Tower", {8, 0, 46}, WithCoins(settings, 3))};
        for (Enemy* enemy : enemies) {
            objects.emplace_back(enemy->GetGameObject());
            FastBullets(*enemy->_shootings[0]);
            if (auto* steered = dynamic_cast<SteeredEnemy*>(enemy)) {
                steered->RVOExampleAgent().endResearchDistance = 6.0f;
            }
        }
        std::vector<Engine::Ref<Enemy>> members;
        for (Enemy* enemy : enemies) members.emplace_back(*enemy);
        group = &AddGroup(GroupAt, TrigerDistance, std::move(members));

        // The barge's gun fires without harm (it only halts the barge); the
        // boat's gun does the killing.
        barge._shooting->_damage = 0.0f;
        barge._shooting->_targetFinder->_viewLendth = 20.0f;
        FastBullets(*barge._shooting);
        Shooting& boatGun = *boat._shootings[0];
        boatGun._targetFinder->_viewLendth = BoatGunReach;
        FastBullets(boatGun);
        barge.Init(nullptr);
        boat.Init(barge);
        group->Init(barge.GetTransform(), pool);
        barge.Activate();
    }
    static EnemySettings WithCoins(EnemySettings settings, std::size_t kind) {
        settings.coins = CoinsEach[kind];
        return settings;
    }
    void FastBullets(Shooting& gun) { gun._bulletTemplate = BulletTemplate({.speed = 8.0f}); }
    bool AllGone() const {
        for (const auto& object : objects) {
            if (object) return false;
        }
        return true;
    }
    // One frame, noting how near each mover came to the barge and how near
    // the movers came to each other.
    void ObservedFrame() {
        Frames(1);
        for (std::size_t i = 0; i < Movers; ++i) {
            if (!objects[i]) continue;
            const Engine::Vector3 at = enemies[i]->GetTransform().Position();
            nearestToBarge[i] = std::min(nearestToBarge[i], Engine::Vector3::Distance(at, barge.GetTransform().Position()));
            for (std::size_t j = i + 1; j < Movers; ++j) {
                if (objects[j]) closest = std::min(closest, Engine::Vector3::Distance(at, enemies[j]->GetTransform().Position()));
            }
        }
    }
    float BargeDistanceToGroup() const { return Engine::Vector3::Distance(barge.GetTransform().Position(), GroupAt); }

    BargeBehavior& barge = AddBarge(6, 3, {.damage = 10, .targetMask = MaskOf(Layer::EnemySide)});
    PlayerBehavior& boat = AddBoat({4, 0, 0}, {.damage = 10, .viewLength = BoatGunReach, .targetMask = MaskOf(Layer::EnemySide)});
    std::vector<Enemy*> enemies;
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    EnemyGroup* group = nullptr;
    static constexpr std::size_t Movers = 3;
    float nearestToBarge[Movers] = {1e9f, 1e9f, 1e9f};
    float closest = 1e9f;
};

TEST_F(EnemyBattleTest, TheBargesApproachReleasesTheGroupAndThePlayersGunsDestroyAllFourForTheirCoins) {
    std::vector<Engine::Vector3> starts;
    for (Enemy* enemy : enemies) starts.push_back(enemy->GetTransform().Position());
    Game::RVOExampleAgent& mover = dynamic_cast<SteeredEnemy&>(*enemies[0]).RVOExampleAgent();

    while (!mover.CanMove && Now() < Ms(20000)) {
        Frames(1);
        if (!mover.CanMove) {
            EXPECT_GE(BargeDistanceToGroup(), TrigerDistance);
            EXPECT_EQ(enemies[0]->GetTransform().Position(), starts[0]) << "idle until released";
        }
    }
    ASSERT_TRUE(mover.CanMove);
    EXPECT_LT(BargeDistanceToGroup(), TrigerDistance) << "released in the frame the barge came near";
    ASSERT_FALSE(AllGone());
    float atRelease[Movers];
    for (std::size_t i = 0; i < Movers; ++i) {
        atRelease[i] = Engine::Vector3::Distance(enemies[i]->GetTransform().Position(), barge.GetTransform().Position());
    }

    // The player drives up behind the barge.
    joystick.Hold({0, 1});
    while (boat.GetTransform().Position().z < BoatPost) ObservedFrame();
    joystick.Release();
    while (!AllGone() && Now() < Ms(40000)) ObservedFrame();
    ASSERT_TRUE(AllGone()) << "the player's guns destroyed every enemy";
    for (std::size_t i = 0; i < Movers; ++i) {
        EXPECT_LT(nearestToBarge[i], atRelease[i] - 2.0f)
            << "mover " << i << " steered toward the barge";
    }
    EXPECT_GT(closest, 0.6f) << "the movers keep clear of each other";
    EXPECT_LT(barge.Health() + boat.Health(), 200.0f) << "the enemies' bullets reached the player's side";
    EXPECT_TRUE(barge.IsAlive());

    std::size_t dropped = 0;
    for (int count : CoinsEach) dropped += static_cast<std::size_t>(count);
    const auto coinsOnWater = LiveCoins();
    EXPECT_EQ(coinsOnWater.size(), dropped);
    for (const auto& coin : coinsOnWater) EXPECT_EQ(coin->GetTransform().Position().y, 0.0f);
    EXPECT_EQ(clears.size(), 1u);
    Frames(50);
    EXPECT_EQ(clears.size(), 1u);
}

}  // namespace
}  // namespace Vestrel::Game::Testing
