// Trigger zones: the 21-pass fill and its completion, leaving early, two
// colliders, handlers across disable and enable, faces that do not count,
// hiding with the player inside, and a player that switches layers.
#include "gameplay/stations/interactive_triger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/gameplay/stations/zone_scene.h"

namespace Vestrel::Game::Testing {
namespace {

constexpr Engine::Vector3 ZoneAt{0, 0, 0};
// Far enough from the zone that the player does not touch it; moving between the two positions is
// how tests cause an enter and an exit.
constexpr Engine::Vector3 Outside{10, 0, 0};

class ZoneTest : public ZoneScene {
protected:
    float Fill() const { return player.indicator->Fill(); }
    // The first frame in which the player has entered; the fill starts then.
    std::int64_t Enter() {
        // Waits for one entry more than there were before, so it also works for a second visit in
        // the same test. The loop has no time limit, so the player must be able to reach the zone.
        player.GetTransform().SetPosition(ZoneAt);
        const std::size_t before = player.upgrades.size();
        while (player.upgrades.size() == before) Frames(1);
        return player.upgrades.back();
    }
    void Leave() { player.GetTransform().SetPosition(Outside); }

    // The zone is created before the player, and the player starts outside, so no fill is running
    // when a test begins.
    InteractiveTriger& zone = AddZone(ZoneAt, station);
    TestPlayer& player = AddPlayer(Outside);
};

TEST_F(ZoneTest, TheFillRunsTwentyOnePassesThenEmptiesAndCompletesAfterHalfASecondAndAQuarter) {
    const std::int64_t entered = Enter();
    EXPECT_EQ(zone._player.Get(), static_cast<IPlayer*>(&player));
    EXPECT_EQ(zone._indicator.Get(), player.indicator.Get()) << "the player's indicator is taken";
    float highest = 0.0f;
    for (int pass = 0; pass <= 20; ++pass) {
        // Pass n falls 25 × (n + 1) ms after the enter: pass 0 at 25 ms, pass 19 at 500 ms, pass
        // 20 at 525 ms. Stopping one frame short lets the Frames(1) below run exactly that pass.
        RunUntil(entered + Millis(25) * (pass + 1) - ZoneFrameTicks);
        // Before pass n the indicator still shows the step of the pass before it: 4 / 20 = 0.2
        // ahead of pass 5, for example. Pass 0 has none before it, so the value is zero.
        EXPECT_EQ(Fill(), pass == 0 ? 0.0f : static_cast<float>(pass - 1) / 20.0f) << "before pass " << pass;
        highest = std::max(highest, Fill());
        Frames(1);
        // The last pass draws no step of its own: it empties the indicator and completes the
        // station, which is checked after the loop.
        if (pass < 20) {
            EXPECT_EQ(Fill(), static_cast<float>(pass) / 20.0f) << "pass " << pass;
        }
    }
    // 19 / 20, drawn by pass 19 and sampled just before pass 20 empties the indicator.
    EXPECT_EQ(highest, 0.95f);
    EXPECT_EQ(Fill(), 0.0f) << "the full indicator is never drawn";
    ASSERT_EQ(station.completions.size(), 1u);
    EXPECT_EQ(station.completions[0], entered + Millis(525));
    EXPECT_TRUE(zone.GetGameObject().ActiveSelf()) << "a zone that may not hide stays";
    // The player is still inside: staying in the zone does not start another fill.
    RunUntil(entered + Millis(2000));
    EXPECT_EQ(station.completions.size(), 1u) << "one fill per enter";
}

TEST_F(ZoneTest, LeavingAfterAThirdOfASecondEmptiesTheIndicatorAndCompletesNothingAndTheNextEnterStartsFromNothing) {
    const std::int64_t entered = Enter();
    // Twelve passes have run by now, the last of them drawing 11 / 20, so there is something to
    // empty when the player leaves.
    RunUntil(entered + Millis(300));
    Leave();
    while (player.endUpgrades.empty()) Frames(1);
    EXPECT_EQ(Fill(), 0.0f);
    // Well past the 525 ms at which the abandoned fill would have completed.
    RunUntil(entered + Millis(1000));
    EXPECT_TRUE(station.completions.empty());
    EXPECT_EQ(Fill(), 0.0f);
    const std::int64_t again = Enter();
    RunUntil(again + Millis(25));
    // Pass 0 of the new fill draws 0 and the next one 1 / 20 = 0.05. A fill that went on from
    // where the old one stopped would show more than half here.
    EXPECT_EQ(Fill(), 0.0f);
    RunUntil(again + Millis(50));
    EXPECT_EQ(Fill(), 0.05f);
    RunUntil(again + Millis(525));
    ASSERT_EQ(station.completions.size(), 1u);
    EXPECT_EQ(station.completions[0], again + Millis(525));
}

TEST_F(ZoneTest, TwoCollidersOfThePlayerStartTwoFillsAndCompleteTheStationTwice) {
    // Each collider counts as an enter of its own. Both fills start in the same frame and run side
    // by side, so the station is completed twice in the same tick.
    player.GetGameObject().AddComponent<Engine::SphereCollider>(0.3f);
    const std::int64_t entered = Enter();
    Frames(1);
    EXPECT_EQ(player.upgrades, (std::vector<std::int64_t>{entered, entered}));
    RunUntil(entered + Millis(600));
    EXPECT_EQ(station.completions, (std::vector<std::int64_t>{entered + Millis(525), entered + Millis(525)}));
}

TEST_F(ZoneTest, DisablingEmptiesBothHandlersAndEnablingAddsExactlyOnePairBack) {
    EXPECT_EQ(zone.OnStay.Count(), 1u);
    EXPECT_EQ(zone.OnExit.Count(), 1u);
    // Two rounds, because handlers that pile up would show as a count that grows with each enable.
    // The fill at the end confirms that the pair left over completes the station just once.
    for (int round = 0; round < 2; ++round) {
        zone.SetEnabled(false);
        EXPECT_TRUE(zone.OnStay.IsEmpty());
        EXPECT_TRUE(zone.OnExit.IsEmpty());
        zone.SetEnabled(true);
        EXPECT_EQ(zone.OnStay.Count(), 1u);
        EXPECT_EQ(zone.OnExit.Count(), 1u);
    }
    const std::int64_t entered = Enter();
    RunUntil(entered + Millis(600));
    EXPECT_EQ(station.completions.size(), 1u);
}

TEST_F(ZoneTest, ACollidingObjectWithoutAnyPlayerFaceChangesNothing) {
    Engine::GameObject& rock = world.CreateObject("Rock");
    rock.SetLayer(ZoneLayer::Player);
    rock.AddComponent<Engine::SphereCollider>(0.5f);
    // A value that the zone would not leave alone: a fill pass or a reset on exit would overwrite
    // the 0.7. The rock is later moved out, so that both an enter and an exit are covered.
    player.indicator->SetFill(0.7f);
    Frames(100);
    rock.GetTransform().SetPosition(Outside);
    Frames(100);
    EXPECT_TRUE(zone._indicator.IsEmpty()) << "no indicator taken";
    EXPECT_EQ(Fill(), 0.7f);
    EXPECT_TRUE(station.completions.empty());
}

TEST_F(ZoneTest, AFaceOnlyOnAChildIsRecordedButStartsNothing) {
    Engine::GameObject& hull = world.CreateObject("Hull");
    hull.SetLayer(ZoneLayer::Player);
    hull.GetTransform().SetPosition(Outside);
    // The collider sits on the parent and the player face on the child. The zone finds the face in
    // the children and records it with its indicator, but the child is not told of the enter and
    // no fill begins.
    hull.AddComponent<Engine::SphereCollider>(0.5f);
    Engine::GameObject& face = world.CreateObject("Face", &hull.GetTransform());
    auto& childPlayer = face.AddComponent<TestPlayer>();
    // Set before the hull is moved into the zone, so the indicator is in place when the zone looks
    // for it. The 0.4 would change if a fill ran.
    childPlayer.indicator = Engine::Ref<Game::Indicator>(AddIndicator(face, 0.4f));
    hull.GetTransform().SetPosition(ZoneAt);
    Frames(8);
    EXPECT_EQ(zone._player.Get(), static_cast<IPlayer*>(&childPlayer));
    EXPECT_EQ(zone._indicator.Get(), childPlayer.indicator.Get());
    RunUntil(Millis(1000));
    EXPECT_TRUE(childPlayer.upgrades.empty());
    EXPECT_EQ(childPlayer.indicator->Fill(), 0.4f) << "no fill";
    EXPECT_TRUE(station.completions.empty());
}

TEST_F(ZoneTest, AZoneThatHidesItselfStillDeliversTheExitToThePlayer) {
    zone._canHide = true;
    const std::int64_t entered = Enter();
    RunUntil(entered + Millis(525));
    ASSERT_EQ(station.completions.size(), 1u);
    EXPECT_FALSE(zone.GetGameObject().ActiveSelf());
    // The player has not moved: the exit comes from the hide itself, in the same tick as the
    // completion, even though both handler lists are empty afterwards.
    EXPECT_EQ(player.endUpgrades, (std::vector<std::int64_t>{entered + Millis(525)}));
    EXPECT_TRUE(zone.OnStay.IsEmpty());
    EXPECT_TRUE(zone.OnExit.IsEmpty());
    EXPECT_EQ(Fill(), 0.0f);
}

TEST_F(ZoneTest, APlayerMovedToLayerZeroInsideAZoneThatTouchesLayerZeroCompletesNormally) {
    player.switchesLayer = true;
    const std::int64_t entered = Enter();
    // The player has changed its own layer on entering. The zone still touches layer 0, so the
    // contact goes on without an exit or a second enter.
    EXPECT_EQ(player.GetGameObject().Layer(), 0);
    RunUntil(entered + Millis(600));
    EXPECT_EQ(player.upgrades.size(), 1u);
    EXPECT_TRUE(player.endUpgrades.empty());
    EXPECT_EQ(station.completions, (std::vector<std::int64_t>{entered + Millis(525)}));
}

TEST_F(ZoneTest, AZoneWhoseLayerIgnoresLayerZeroLosesAPlayerMovedThereAndEnterAndExitRepeat) {
    // With this pair ignored, the contact is lost as soon as the player goes to layer 0. Enter and
    // exit then take turns, and each fill is cut off before its 525 ms are over, so nothing
    // completes.
    physics.Layers().IgnoreLayerCollision(ZoneLayer::Zone, 0);
    player.switchesLayer = true;
    const std::int64_t entered = Enter();
    RunUntil(entered + Millis(600));
    // A loose lower bound: the test needs the repetition, not an exact number of rounds.
    EXPECT_GT(player.upgrades.size(), 5u);
    EXPECT_GT(player.endUpgrades.size(), 5u);
    EXPECT_TRUE(station.completions.empty());
}

TEST_F(ZoneTest, AZoneWithoutAStationLogsTheCompletionAsAnError) {
    Engine::LogCapture log(world.Log());
    // Emptied before the player enters, so the fill runs as usual and finds no station when it
    // ends. The indicator is still emptied, and the error is the last line logged.
    zone._interactiveObject = {};
    const std::int64_t entered = Enter();
    RunUntil(entered + Millis(525));
    EXPECT_EQ(Fill(), 0.0f);
    // Must be fatal: back() on an empty list is undefined behaviour.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, Engine::LogLevel::Error);
}

}  // namespace
}  // namespace Vestrel::Game::Testing
