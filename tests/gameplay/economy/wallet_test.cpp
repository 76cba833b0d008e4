// The wallet's balance in the settings store and on the coin counter, and
// the player's face toward the stations.
#include <limits>

#include <gtest/gtest.h>

#include "gameplay/economy/player_trigger.h"
#include "tests/gameplay/battle_scene.h"
#include "tests/gameplay/screens/screens_rig.h"

namespace Vestrel::Game::Testing {
namespace {

// Checks a Wallet in a live world by reading each result from up to three places: GetMoney, the
// "Coins" setting and the text of the coin counter. The wallet tests share a fixture whose balance
// starts at zero, and some write _moneyCount directly to start from another value without going
// through Add. The last test runs in a battle scene instead and watches the boat's layer while the
// player is called through IPlayer.
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

class WalletTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the world must stand before the rig, and
    // the rig before the wallet reference.
    Engine::World world;
    ScreensRig rig = AddScreens(world);
    Wallet& wallet = *rig.wallet;
};

TEST_F(WalletTest, TheBalanceIsLoadedWhenTheWalletIsCreated) {
    world.Settings().SetInt("Coins", 7);
    // The builder writes 99 after AddComponent has returned, so 7 can win only if the wallet reads
    // the setting later than that.
    world.RegisterScene(0, "Game", [](Engine::World& w) {
        Wallet& created = w.CreateObject("Wallet").AddComponent<Wallet>();
        created._moneyCount = 99;  // whatever the scene holds is replaced
    });
    world.LoadScene(0);
    EXPECT_EQ(world.FindAnyObjectByType<Wallet>()->GetMoney(), 7);
}

TEST_F(WalletTest, EveryChangeIsStoredAndShownAtOnce) {
    EXPECT_EQ(wallet.GetMoney(), 0);
    struct Case {
        bool add;
        int count;
        int balance;
        const char* text;
    };
    // The rows run in order on one wallet, each starting from the balance before it: 3 - 3 = 0, 0
    // - 2 = -2, -2 + 12 = 10. A removal larger than the balance is carried out in full and leaves
    // a debt.
    const Case cases[] = {
        {true, 1, 1, "1"},   {true, 1, 2, "2"},     {true, 1, 3, "3"},
        {false, 3, 0, "0"},  {false, 2, -2, "-2"},  {true, 12, 10, "10"},
    };
    for (const Case& c : cases) {
        if (c.add) {
            wallet.Add(c.count);
        } else {
            wallet.Remove(c.count);
        }
        EXPECT_EQ(wallet.GetMoney(), c.balance) << c.count;
        EXPECT_EQ(world.Settings().GetInt("Coins"), c.balance) << c.count;
        EXPECT_EQ(rig.coins->GetText(), c.text) << c.count;
    }
}

TEST_F(WalletTest, SumsStopAtTheEndsOfTheIntRange) {
    wallet._moneyCount = IntMax - 1;
    wallet.Add(5);
    EXPECT_EQ(wallet.GetMoney(), IntMax);
    // IntMin has no positive counterpart in int, so removing it by negating the count first would
    // overflow. The true sum lies above IntMax and is held there.
    wallet.Remove(IntMin);
    EXPECT_EQ(wallet.GetMoney(), IntMax);
    wallet._moneyCount = IntMin + 1;
    wallet.Remove(5);
    EXPECT_EQ(wallet.GetMoney(), IntMin);
    EXPECT_EQ(world.Settings().GetInt("Coins"), IntMin);
}

TEST_F(WalletTest, APurchaseIsPossibleFromTheExactPrice) {
    wallet.Add(8);
    EXPECT_TRUE(wallet.CanPurchase(8));
    EXPECT_FALSE(wallet.CanPurchase(9));
}

class PlayerTriggerTest : public BattleScene {};

TEST_F(PlayerTriggerTest, AStationPutsTheBoatOnLayerZeroAndBack) {
    PlayerBehavior& boat = AddBoat({});
    PlayerTrigger& face = boat.GetGameObject().AddComponent<PlayerTrigger>();
    face._playerBehavior = Engine::Ref<PlayerBehavior>(boat);
    IPlayer& player = face;
    player.OnUpgrade();
    EXPECT_EQ(boat.GetGameObject().Layer(), 0);
    player.OnEndUpgrade();
    EXPECT_EQ(boat.GetGameObject().Layer(), Layer::PlayerSide);
}

}  // namespace
}  // namespace Vestrel::Game::Testing
