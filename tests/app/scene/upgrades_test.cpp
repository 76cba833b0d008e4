// Upgrades through the default scene: the rows before any purchase, a
// purchase with the coin counter and a refused one, the table of a top of 3
// and a restart, the gun skin, what Load hands each unit, a stored level
// beyond the top, and the barge's own upgrade zone filling and opening its
// panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/scene/layers.h"
#include "app/scene/scene_names.h"
#include "engine/physics/collider.h"
#include "gameplay/units/movement.h"
#include "gameplay/upgrades/upgrater.h"
#include "tests/app/scene/default_scene_fixture.h"

namespace Vestrel::Scene::Testing {
namespace {

// Seeds the settings store, loads the default scene and taps upgrade rows as a player would, then
// compares the row's texts with the wallet, the store, the upgrader's level and the units' own
// values. Stored levels count from 0 and shown levels from 1, and the expected prices follow (L +
// 1)(L + 3) for stored level L: 3, 8, 15. The zone tests build on the same fixture but step the
// world in short frames, with a body moved into or out of the barge's zone.
struct RowView {
    std::string level;
    std::string price;
    friend bool operator==(const RowView&, const RowView&) = default;
};

// Lets a failed EXPECT_EQ print both texts; gtest finds it by argument lookup, so it has to stay
// in RowView's namespace.
std::ostream& operator<<(std::ostream& out, const RowView& row) { return out << row.level << " " << row.price; }

class UpgradesTest : public DefaultSceneTest {
protected:
    static std::string RowPath(const char* panel, const char* row, const char* part) {
        return std::string(panel) + "/" + row + "/" + part;
    }
    RowView View(const char* panel, const char* row) {
        return {OnScreen<Engine::Text>(RowPath(panel, row, Names::LevelText)).GetText(),
                OnScreen<Engine::Text>(RowPath(panel, row, Names::PriceText)).GetText()};
    }
    // Opens the panel (as its zone would) and taps the row's buy button.
    bool Buy(Game::Upgrader& upgrader, const char* panel, const char* row) {
        upgrader.Show();
        // True means the button took the click, not that anything was sold: with 2 coins against a
        // price of 3 it still returns true and the level stays 0.
        const bool clicked = OnScreen<Engine::Button>(RowPath(panel, row, Names::BuyButton)).Click();
        upgrader.Hide();
        return clicked;
    }
    bool BuyBoat(const char* row) { return Buy(*objects.boatUpgrader, Names::BoatUpgradePanel, row); }
    // The balance is seeded through the store, so the wallet gets it the way it would from a saved
    // game.
    void LoadWithCoins(int coins, SceneTunables tunables = {}) {
        Load([coins](Engine::SettingsStore& settings) { settings.SetInt("Coins", coins); }, tunables);
    }
    // Reads the balance in memory; the stored "Coins" value is checked separately where it
    // matters.
    int Coins() { return objects.wallet->_moneyCount; }
};

TEST_F(UpgradesTest, AFirstRunShowsLevelOneOverTwentyFiveAtPriceThreeOnEveryRow) {
    Load();
    for (const char* panel : {Names::BargeUpgradePanel, Names::BoatUpgradePanel}) {
        for (const char* row : {Names::HealthRow, Names::SpeedRow, Names::DamageRow}) {
            EXPECT_EQ(View(panel, row), (RowView{"1/25", "3"})) << panel << " " << row;
        }
    }
}

TEST_F(UpgradesTest, APurchaseAtLevelZeroTakesThreeCoinsStoresLevelOneAndShowsTheNextStep) {
    LoadWithCoins(3);
    // The reference is kept across the purchase, so the second check shows that this same text
    // object was updated.
    const Engine::Text& counter = OnScreen<Engine::Text>(std::string(Names::GamePanel) + "/" + Names::CoinText);
    EXPECT_EQ(counter.GetText(), "3");
    ASSERT_TRUE(BuyBoat(Names::SpeedRow));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(counter.GetText(), "0");
    // The fallback of -1 tells a missing key from a stored 0, which is the value expected here.
    EXPECT_EQ(world.Settings().GetInt("Coins", -1), 0);
    EXPECT_EQ(world.Settings().GetInt("PlayerSpeedLevel", -1), 1);
    EXPECT_EQ(View(Names::BoatUpgradePanel, Names::SpeedRow), (RowView{"2/25", "8"}));
    EXPECT_EQ(objects.boat->_upgradeFX->PlayCount(), 1);
}

TEST_F(UpgradesTest, TooFewCoinsChangeNeitherBalanceLevelStoreNorRow) {
    LoadWithCoins(2);
    ASSERT_TRUE(BuyBoat(Names::HealthRow));
    EXPECT_EQ(Coins(), 2);
    // A refused purchase must not write the key at all, not even with level 0.
    EXPECT_FALSE(world.Settings().HasKey("PlayerHealthLevel"));
    EXPECT_EQ(objects.boatUpgrader->Level(Game::Upgrader::HealthTrack), 0);
    EXPECT_EQ(View(Names::BoatUpgradePanel, Names::HealthRow), (RowView{"1/25", "3"}));
    EXPECT_EQ(objects.boat->_upgradeFX->PlayCount(), 0);
}

TEST_F(UpgradesTest, ATopOfThreeSellsTwoStepsThenShowsMaxAndARestartShowsItOverTwentyFive) {
    SceneTunables tunables;
    tunables.maxUpgradeLevel = 3;
    // 11 coins pay for exactly the two steps on sale, 3 + 8.
    LoadWithCoins(11, tunables);
    struct Step {
        int coinsBefore;
        RowView shown;
        int coinsAfter;
    };
    // The steps run in order, each starting from the level the one before left. The last two both
    // start at stored level 2, the top of 3: with 0 coins the price text stays 15, and only a tap
    // that could pay 15 turns it into MAX.
    const std::vector<Step> steps{
        {11, {"2/3", "8"}, 8},    // L 0: 3 coins
        {8, {"3/3", "15"}, 0},    // L 1: 8 coins
        {0, {"3/3", "15"}, 0},    // L 2, too few for 15: nothing
        {20, {"3/3", "MAX"}, 20}, // L 2, enough: the top, nothing taken
    };
    for (const Step& step : steps) {
        // Sets the field directly, so the last step can go from 0 coins to 20 without a reload
        // that would also redraw the row.
        objects.wallet->_moneyCount = step.coinsBefore;
        BuyBoat(Names::DamageRow);
        EXPECT_EQ(View(Names::BoatUpgradePanel, Names::DamageRow), step.shown);
        EXPECT_EQ(Coins(), step.coinsAfter);
    }
    // The tap that showed MAX stored nothing: level 2 is the one shown as 3.
    EXPECT_EQ(world.Settings().GetInt("PlayerDamageLevel", -1), 2);
    world.LoadScene(DefaultSceneIndex);
    world.Step(Frame);
    // The rows drawn on load always read "/25", while a purchase writes the configured top. MAX at
    // stored level 2 shows that the top of 3 still holds after the reload.
    EXPECT_EQ(View(Names::BoatUpgradePanel, Names::DamageRow), (RowView{"3/25", "MAX"}));
}

TEST_F(UpgradesTest, ADamagePurchaseChangesTheGunSkinAndHealthOrSpeedDoNot) {
    // Three skins over 25 levels: a skin every 8 levels. Every track stands at
    // 7, so a purchase that wrongly set the skin to its own new level shows.
    Load([](Engine::SettingsStore& settings) {
        // Enough for all three purchases: each goes from level 7 to 8 and costs 8 * 10 = 80, 240
        // in total.
        settings.SetInt("Coins", 1000);
        settings.SetInt("PlayerDamageLevel", 7);
        settings.SetInt("PlayerHealthLevel", 7);
        settings.SetInt("PlayerSpeedLevel", 7);
    });
    Engine::Transform& gun = *world.Find(Names::Boat)->GetTransform().Find("Turret0/Gun");
    // Gives the lowest active skin index, or -1 when none of the three is active.
    const auto shownSkin = [&gun] {
        for (int s = 0; s < 3; ++s) {
            if (gun.Find("Skin" + std::to_string(s))->GetGameObject().ActiveSelf()) return s;
        }
        return -1;
    };
    EXPECT_EQ(shownSkin(), 0);
    for (const char* row : {Names::HealthRow, Names::SpeedRow}) {
        BuyBoat(row);
        EXPECT_EQ(shownSkin(), 0) << row;
    }
    // Proves that the speed purchase went through, so the unchanged skin is not just the result of
    // a refused tap.
    EXPECT_EQ(world.Settings().GetInt("PlayerSpeedLevel", -1), 8);
    BuyBoat(Names::DamageRow);
    EXPECT_EQ(world.Settings().GetInt("PlayerDamageLevel", -1), 8);
    EXPECT_EQ(shownSkin(), 1);
}

TEST_F(UpgradesTest, LoadHandsEachTrackOneCallOfScaleTimesLevelLevelZeroIncluded) {
    // Not passed to Load; it only supplies the default values the expectations are worked out
    // from.
    SceneTunables tunables;
    Load();
    // A fresh save: the barge's follower takes the barge's own speed.
    EXPECT_FLOAT_EQ(objects.barge->_pathFollower->speed, tunables.bargeSpeed);
    EXPECT_FLOAT_EQ(objects.boat->_armor, tunables.boatArmor);
    Load([](Engine::SettingsStore& settings) {
        settings.SetInt("BargeSpeedLevel", 2);
        settings.SetInt("BargeHealthLevel", 4);
        settings.SetInt("PlayerSpeedLevel", 3);
    });
    // The second Load set up the scene anew, so the unit pointers are looked up again before they
    // are read.
    objects = FindSceneObjects(world);
    // The barge adds level times scale to its base speed, whereas the boat below multiplies its
    // base by 1 + level times scale.
    EXPECT_FLOAT_EQ(objects.barge->_pathFollower->speed, tunables.bargeSpeed + 2.0f * tunables.speedScale);
    EXPECT_FLOAT_EQ(objects.barge->_armor, tunables.bargeArmor + 4.0f * tunables.healthScale);
    // A restart gives the boat 1 + sL ...
    EXPECT_FLOAT_EQ(objects.boat->_movement->GetSpeed(), tunables.boatSpeed * (1.0f + 3.0f * tunables.speedScale));
}

TEST_F(UpgradesTest, PurchasesCompoundTheBoatsSpeed) {
    SceneTunables tunables;
    LoadWithCoins(100);
    // The three steps cost 3 + 8 + 15 = 26 of the 100 coins, so none is refused.
    for (int i = 0; i < 3; ++i) BuyBoat(Names::SpeedRow);
    // ... while three purchases from a fresh save give (1 + s)^3.
    const float compounded = tunables.boatSpeed * std::pow(1.0f + tunables.speedScale, 3.0f);
    // With a scale of 0.1, for example, three purchases give a factor of 1.331 where a restart at
    // level 3 gives 1.3. The tolerance absorbs the rounding of repeated float products against
    // std::pow.
    EXPECT_NEAR(objects.boat->_movement->GetSpeed(), compounded, 1e-3f);
}

TEST_F(UpgradesTest, AStoredLevelBeyondTheTopIsClampedInMemoryAndTheStoreKeepsIt) {
    SceneTunables tunables;
    Load([](Engine::SettingsStore& settings) {
        settings.SetInt("PlayerHealthLevel", 99);
        settings.SetInt("PlayerSpeedLevel", -5);
    });
    // With a top of 25 the stored level runs from 0 to 24, so 99 becomes 24 and -5 becomes 0.
    EXPECT_EQ(objects.boatUpgrader->Level(Game::Upgrader::HealthTrack), 24);
    EXPECT_EQ(objects.boatUpgrader->Level(Game::Upgrader::SpeedTrack), 0);
    EXPECT_EQ(world.Settings().GetInt("PlayerHealthLevel", 0), 99);
    EXPECT_EQ(View(Names::BoatUpgradePanel, Names::HealthRow), (RowView{"25/25", "MAX"}));
    EXPECT_EQ(View(Names::BoatUpgradePanel, Names::SpeedRow), (RowView{"1/25", "3"}));
    EXPECT_FLOAT_EQ(objects.boat->_armor, tunables.boatArmor + 24.0f * tunables.healthScale);
}

TEST_F(UpgradesTest, PricesNearTheTopOfTheIntRangeAreWorkedOutInSixtyFourBits) {
    SceneTunables tunables;
    // The top has to exceed the stored 2000000000, or the level would be clamped and the large
    // price never worked out.
    tunables.maxUpgradeLevel = 2147483647;
    Load(
        [](Engine::SettingsStore& settings) {
            settings.SetInt("PlayerSpeedLevel", 2000000000);
            settings.SetInt("Coins", 2147483647);
        },
        tunables);
    // 2000000001 * 2000000003 = 4000000008000000003, which fits a signed 64-bit integer but is far
    // beyond 32 bits.
    EXPECT_EQ(View(Names::BoatUpgradePanel, Names::SpeedRow), (RowView{"2000000001/25", "4000000008000000003"}));
    // No balance reaches that price: the tap changes nothing.
    BuyBoat(Names::SpeedRow);
    EXPECT_EQ(Coins(), 2147483647);
    EXPECT_EQ(world.Settings().GetInt("PlayerSpeedLevel", 0), 2000000000);
}

// The barge's zone, shown, with the boat (or another body) put into it.
class BargeZoneTest : public UpgradesTest {
protected:
    // Much shorter than one wait of the zone: 21 waits end between 0.5 and 0.6 seconds, roughly
    // 0.025 each, so sampling once a frame misses no step.
    static constexpr float ZoneFrame = 0.005f;

    void SetUp() override {
        Load();
        zone = objects.barge->_ugrader->GetComponent<Game::Upgrater>();
        objects.barge->_ugrader->SetActive(true);
    }
    // Only moves the body; the zone reacts during the world steps that follow, so a Watch must
    // come after it, as after Leave.
    void Enter(Engine::GameObject& body) { body.GetTransform().SetPosition(zone->GetTransform().Position()); }
    void Leave(Engine::GameObject& body) {
        body.GetTransform().SetPosition(zone->GetTransform().Position() + Engine::Vector3{0.0f, 0.0f, -20.0f});
    }
    // Fill values seen frame by frame for `seconds`.
    std::vector<float> Watch(float seconds) {
        std::vector<float> fills;
        // Rounded rather than cut off, since a float quotient such as 0.27 / 0.005 may land just
        // under 54 and lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / ZoneFrame));
        for (int i = 0; i < frames; ++i) {
            world.Step(ZoneFrame);
            fills.push_back(zone->_indicator->FillAmount());
        }
        return fills;
    }
    bool PanelOpen() { return !objects.bargeUpgrader->_uIController->IsNotShowed(); }

    Game::Upgrater* zone = nullptr;
};

TEST_F(BargeZoneTest, TheZoneFillsInTwentyOneStepsThenOpensTheBargesPanel) {
    Engine::GameObject& boat = objects.boat->GetGameObject();
    Enter(boat);
    std::vector<float> fills = Watch(0.5f);
    EXPECT_FALSE(PanelOpen());
    for (float fill : Watch(0.1f)) fills.push_back(fill);
    std::vector<float> steps;
    for (float fill : fills) {
        // Keeps one entry per run of equal fills, so the list does not depend on how many frames a
        // wait lasts.
        if (steps.empty() || steps.back() != fill) steps.push_back(fill);
    }
    // 0 until the first wait ends (it shows 0 / 20), then twentieths; the
    // last wait shows 20 / 20 and empties it in the same step, so no frame
    // ends full.
    std::vector<float> expected{0.0f};
    // The comparison below is exact, so these must be the same float quotients the indicator
    // shows.
    for (int i = 1; i < 20; ++i) expected.push_back(static_cast<float>(i) / 20.0f);
    expected.push_back(0.0f);
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(PanelOpen());
    EXPECT_FALSE(objects.barge->_pathFollower->CanMove);
}

TEST_F(BargeZoneTest, LeavingAfterTenStepsEmptiesTheIndicatorAndOpensNothing) {
    Engine::GameObject& boat = objects.boat->GetGameObject();
    Enter(boat);
    Watch(0.27f);
    EXPECT_GT(zone->_indicator->FillAmount(), 0.3f);
    // Cleared so that the "exit" found below can only come from leaving.
    log.Clear();
    Leave(boat);
    Watch(0.02f);
    EXPECT_FLOAT_EQ(zone->_indicator->FillAmount(), 0.0f);
    EXPECT_TRUE(log.Contains("exit"));
    // Longer than a complete fill, so a countdown that survived the exit would have opened the
    // panel by now.
    Watch(1.0f);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(BargeZoneTest, ABodyWithoutAPlayerFaceStartsNothing) {
    for (int layer : {Layers::Default, Layers::PlayerSide, Layers::PlayerBullets}) {
        Engine::GameObject& body = world.CreateObject("Body");
        body.SetLayer(layer);
        body.AddComponent<Engine::SphereCollider>(0.3f);
        Enter(body);
        Watch(0.7f);
        EXPECT_FLOAT_EQ(zone->_indicator->FillAmount(), 0.0f) << layer;
        // A completed fill also ends at 0, so the indicator alone could not rule one out; the
        // closed panel does.
        EXPECT_FALSE(PanelOpen()) << layer;
        // Removed so that the next layer's body is tested alone in the zone.
        world.Destroy(body);
    }
}

}  // namespace
}  // namespace Vestrel::Scene::Testing
