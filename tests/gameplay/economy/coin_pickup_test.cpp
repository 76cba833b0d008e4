// Coin pickup through the physics: one coin per coin, stored at once, the
// coin hidden and the effect played; other colliders change nothing; the
// wallet found by its tag once; a coin in two volumes pays once.
#include <gtest/gtest.h>

#include "gameplay/economy/player_collider.h"
#include "gameplay/enemies/coin.h"
#include "tests/gameplay/battle_scene.h"
#include "tests/gameplay/screens/screens_rig.h"

namespace Vestrel::Game::Testing {
namespace {

// Drops coins into trigger volumes, runs the physics and checks the wallet, the stored setting,
// the label, the coin and the effect together. The screens rig brings the wallet, and the
// fixture's pickup stands at the origin. Two frames hold one physics step, so a test runs two
// after dropping a coin before it looks at the result.
class CoinPickupTest : public BattleScene {
protected:
    // The constructor body runs after the member initializers below, so the rig and the pickup
    // both exist by now.
    CoinPickupTest() { pickup._wallet = Engine::Ref<Wallet>(rig.wallet); }

    // The boat's pickup volume at the origin, with its effect.
    PlayerCollider& AddPickup(const std::string& name, int volumes = 1) {
        Engine::GameObject& object = world.CreateObject(name);
        // More than one volume on the same object lets a single coin touch the same pickup several
        // times.
        for (int i = 0; i < volumes; ++i) object.AddComponent<Engine::SphereCollider>(1.5f).SetIsTrigger(true);
        PlayerCollider& collider = object.AddComponent<PlayerCollider>();
        collider._particleSystem = Engine::Ref<Engine::ParticleSystem>(object.AddComponent<Engine::ParticleSystem>());
        return collider;
    }
    Engine::GameObject& DropCoin(Engine::Vector3 position) {
        Engine::GameObject& coin = world.CreateObject("Coin");
        coin.GetTransform().SetPosition(position);
        coin.AddComponent<Engine::SphereCollider>(0.3f);
        coin.AddComponent<Coin>();
        return coin;
    }
    int Effects(const PlayerCollider& collider) const { return collider._particleSystem->PlayCount(); }

    ScreensRig rig = AddScreens(world);
    PlayerCollider& pickup = AddPickup("Pickup");
};

TEST_F(CoinPickupTest, EachCoinPaysOneStoredAtOnceAndIsHidden) {
    for (int i = 1; i <= 3; ++i) {
        // At 0.2, 0.4 and 0.6 from the center the coins lie well within the radius of 1.5.
        Engine::GameObject& coin = DropCoin({0.2f * static_cast<float>(i), 0, 0});
        Frames(2);  // one physics step
        EXPECT_EQ(rig.wallet->GetMoney(), i);
        EXPECT_EQ(world.Settings().GetInt("Coins"), i);
        EXPECT_EQ(rig.coins->GetText(), std::to_string(i));
        EXPECT_FALSE(coin.ActiveSelf()) << "hidden, not destroyed";
        EXPECT_EQ(Effects(pickup), i);
    }
    // The three hidden coins still lie inside the volume during these frames.
    Frames(10);
    EXPECT_EQ(rig.wallet->GetMoney(), 3) << "a hidden coin is not picked up again";
}

TEST_F(CoinPickupTest, BulletsAndEnemiesChangeNothing) {
    AddTarget("Enemy", {0.5f, 0, 0});
    AddRock({0, 0, 0.5f}, 0, 0.1f);
    Frames(4);
    EXPECT_EQ(rig.wallet->GetMoney(), 0);
    // The key is missing altogether, so not even a balance of zero was written.
    EXPECT_FALSE(world.Settings().HasKey("Coins"));
    EXPECT_EQ(Effects(pickup), 0);
}

TEST_F(CoinPickupTest, AnUnsetWalletIsFoundByItsTagOnce) {
    // Undoes the reference set by the fixture, so that the pickup has to search by tag.
    pickup._wallet.Reset();
    DropCoin({});
    Frames(2);
    EXPECT_EQ(rig.wallet->GetMoney(), 1);
    EXPECT_EQ(pickup._wallet.Get(), rig.wallet);
    // A second search by tag would no longer find this wallet, so the next coin can pay only
    // through the kept reference.
    rig.wallet->GetGameObject().SetTag("Untagged");
    DropCoin({});
    Frames(2);
    EXPECT_EQ(rig.wallet->GetMoney(), 2) << "kept from the first pickup";
}

TEST_F(CoinPickupTest, ACoinInTwoVolumesPaysOnce) {
    // The fixture's pickup is also at the origin and would otherwise take part in both cases.
    pickup.GetGameObject().SetActive(false);
    struct Case {
        const char* what;
        int objects;
        int volumesEach;
    };
    for (Case c : {Case{"two volumes of one object", 1, 2}, Case{"two pickup objects", 2, 1}}) {
        std::vector<PlayerCollider*> pickups;
        for (int i = 0; i < c.objects; ++i) {
            pickups.push_back(&AddPickup("Pickup" + std::to_string(i), c.volumesEach));
            pickups.back()->_wallet = Engine::Ref<Wallet>(rig.wallet);
        }
        // The wallet carries over from the first case to the second, so the gain is measured and
        // not the total.
        const int before = rig.wallet->GetMoney();
        DropCoin({});
        Frames(2);
        EXPECT_EQ(rig.wallet->GetMoney(), before + 1) << c.what;
        int effects = 0;
        // The effects are summed over all pickups, since either of two may be the one that takes
        // the coin. The used ones are then switched off so that they don't reach the next case's
        // coin.
        for (PlayerCollider* p : pickups) {
            effects += Effects(*p);
            p->GetGameObject().SetActive(false);
        }
        EXPECT_EQ(effects, 1) << c.what;
    }
}

TEST_F(CoinPickupTest, AnEnterDeliveredForAnAlreadyHiddenCoinPaysNothing) {
    // As a physics step that collected both contacts before delivering either would do.
    Engine::GameObject& coin = DropCoin({5, 0, 0});
    Engine::Collider& collider = *coin.GetComponent<Engine::Collider>();
    // The coin lies 5 units away, out of reach of the volume, so these direct calls are the only
    // enters. The first pays and hides the coin, and the second finds it hidden and does nothing.
    pickup.OnTriggerEnter(collider);
    pickup.OnTriggerEnter(collider);
    EXPECT_EQ(rig.wallet->GetMoney(), 1);
    EXPECT_EQ(Effects(pickup), 1);
}

}  // namespace
}  // namespace Vestrel::Game::Testing
