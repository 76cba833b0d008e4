// The bot's map of the live coins against the plain walk over every live
// coin it stands in for: the same coin for barges, boats and reaches of every
// kind, over coins that are dropped, picked up and placed to tie.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "app/bot/coin_map.h"
#include "app/bot/flat_position.h"
#include "engine/world/world.h"
#include "gameplay/enemies/coin.h"

namespace Vestrel::Bot {
namespace {

using Engine::Vector3;

// The walk: of the live coins within reach of the barge, the first nearest
// to the boat.
const Game::Coin* Walk(const Engine::World& world, Vector3 barge, float reach, Vector3 boat) {
    const Game::Coin* coin = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Game::Coin* candidate : world.FindObjectsByType<Game::Coin>()) {
        const Vector3 at = Flat(candidate->GetTransform().Position());
        if (Vector3::Distance(at, barge) > reach) continue;
        const float distance = Vector3::Distance(at, boat);
        if (distance < best) {
            best = distance;
            coin = candidate;
        }
    }
    return coin;
}

class CoinMapTest : public ::testing::Test {
protected:
    Engine::GameObject& Drop(Vector3 at) {
        Engine::GameObject& object = world.CreateObject("Coin");
        object.GetTransform().SetPosition(at);
        object.AddComponent<Game::Coin>();
        dropped.push_back(Engine::Ref<Engine::GameObject>(object));
        return object;
    }
    // Whole metres about `centre`, so that distances tie.
    Vector3 Near(Vector3 centre, int spread) {
        std::uniform_int_distribution<int> offset(-spread, spread);
        return centre + Vector3{static_cast<float>(offset(random)), static_cast<float>(offset(random) % 3),
                                static_cast<float>(offset(random))};
    }
    void ExpectSame(Vector3 barge, float reach, Vector3 boat) {
        ASSERT_EQ(map.NearestWithin(world, barge, reach, boat), Walk(world, barge, reach, boat))
            << "barge " << barge.x << ", " << barge.z << " reach " << reach << " boat " << boat.x << ", " << boat.z;
    }

    Engine::World world;
    std::vector<Engine::Ref<Engine::GameObject>> dropped;
    std::mt19937 random{31};
    CoinMap map;
};

TEST_F(CoinMapTest, FindsTheCoinOfTheWalkWhileCoinsAreDroppedAndPickedUp) {
    // Clusters along a river 2 km long, some far out, as a long run leaves them.
    const std::vector<Vector3> clusters = {{0, 0, 0}, {40, 0, 8}, {-15, 0, 300}, {700, 0, 2000}, {-1e6f, 0, 3e6f}};
    for (int round = 0; round < 400; ++round) {
        const Vector3 cluster = clusters[random() % clusters.size()];
        for (int drop = static_cast<int>(random() % 6); drop > 0; --drop) Drop(Near(cluster, 20));
        if (random() % 3 == 0 && !dropped.empty()) {
            Engine::Ref<Engine::GameObject>& pick = dropped[random() % dropped.size()];
            if (pick) pick->SetActive(false);
        }
        if (random() % 10 == 0 && !dropped.empty()) {
            Engine::Ref<Engine::GameObject>& pick = dropped[random() % dropped.size()];
            if (pick) world.Destroy(*pick);
        }
        if (random() % 4 == 0) world.Step(0.02f);
        for (int query = 0; query < 8; ++query) {
            const Vector3 barge = Flat(Near(clusters[random() % clusters.size()], 30));
            const float reach = static_cast<float>(random() % 40) + (random() % 2 ? 0.5f : 0.0f);
            ExpectSame(barge, reach, Flat(Near(barge, 25)));
            ExpectSame(barge, reach, barge);
        }
    }
}

TEST_F(CoinMapTest, FindsTheCoinOfTheWalkForReachesAndPlacesOfEveryKind) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 60; ++i) Drop(Near({0, 0, 0}, 30));
    Drop({nan, 0, 0});
    Drop({3, 0, infinity});
    Drop({-infinity, 0, 1});
    Drop({3e38f, 0, -3e38f});
    Drop({0, 5, 0});  // above the barge: seen flat
    const Vector3 places[] = {{0, 0, 0}, {12.5f, 0, -7}, {nan, 0, 0}, {0, 0, infinity}, {3e38f, 0, 0}, {1e-40f, 0, 0}};
    const float reaches[] = {0.0f, -0.0f, -1.0f, 0.5f, 18.0f, 45.0f, 1e9f, 3e38f, infinity, nan};
    for (const Vector3& barge : places) {
        for (const float reach : reaches) {
            for (const Vector3& boat : places) ExpectSame(barge, reach, boat);
        }
    }
}

TEST_F(CoinMapTest, ReadsTheCoinsAgainOnlyWhenTheCoinsInPlayChange) {
    Engine::GameObject& coin = Drop({5, 0, 5});
    EXPECT_EQ(map.NearestWithin(world, {0, 0, 0}, 18.0f, {0, 0, 0}), coin.GetComponent<Game::Coin>());
    // A coin lies where it fell, so a place is not read again at every look
    // (here, against the game's rule, a coin is moved away)...
    coin.GetTransform().SetPosition({500, 0, 500});
    EXPECT_EQ(map.NearestWithin(world, {0, 0, 0}, 18.0f, {0, 0, 0}), coin.GetComponent<Game::Coin>());
    // ...until a coin comes or goes.
    Engine::GameObject& other = Drop({-6, 0, 0});
    EXPECT_EQ(map.NearestWithin(world, {0, 0, 0}, 18.0f, {0, 0, 0}), other.GetComponent<Game::Coin>());
    other.SetActive(false);
    EXPECT_EQ(map.NearestWithin(world, {0, 0, 0}, 18.0f, {0, 0, 0}), nullptr);
}

}  // namespace
}  // namespace Vestrel::Bot
