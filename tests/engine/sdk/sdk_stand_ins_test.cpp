// The SDK stand-ins through the world: every call one journal record, in
// call order, stamped with the frame and the scaled game time.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "engine/sdk/journal_log_feed.h"
#include "engine/world/world.h"

namespace Vestrel::Engine {
namespace {

using namespace std::chrono_literals;

class SdkStandInsTest : public ::testing::Test {
protected:
    SdkJournal& Journal() { return world.Sdk().Journal(); }
    // "sdk call" for every record, in order.
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const SdkRecord& record : Journal().Records()) calls.push_back(record.sdk + " " + record.call);
        return calls;
    }
    World world;
};

TEST_F(SdkStandInsTest, RecordsAreNumberedAndStampedWithFrameAndScaledTime) {
    // At half speed each 0.1 s step adds 50'000 ticks of game time: 100'000 after two steps and
    // 150'000 after the third. The calls are placed to fall on those two totals.
    world.Time().SetTimeScale(0.5f);
    world.Step(0.1f);
    world.Step(0.1f);
    world.Sdk().Events().Flush();
    world.Step(0.1f);
    world.Sdk().Progression().Initialize();
    // The test must stop here if a record is absent, because the references below index into the
    // list.
    ASSERT_EQ(Journal().Records().size(), 2u);
    const SdkRecord& first = Journal().Records()[0];
    const SdkRecord& second = Journal().Records()[1];
    EXPECT_EQ(first.seq, 1u);
    EXPECT_EQ(second.seq, 2u);
    EXPECT_EQ(first.frame, 2);
    EXPECT_EQ(second.frame, 3);
    EXPECT_EQ(first.timeTicks, 100'000);
    EXPECT_EQ(second.timeTicks, 150'000);
}

TEST_F(SdkStandInsTest, SocialSdkInitialisesInsideTheCallAndCanFail) {
    SocialSdk& social = world.Sdk().Social();
    bool completedInitialised = false;
    EXPECT_FALSE(social.IsInitialized());
    // The completion asks for the state from inside Init. That question is a record too, which is
    // why a second "is_initialized" stands between "init" and "activate_app" below.
    social.Init([&] { completedInitialised = social.IsInitialized(); }, nullptr);
    EXPECT_TRUE(completedInitialised) << "the completion runs inside Init, after the SDK is up";
    social.ActivateApp();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"social is_initialized", "social init", "social is_initialized",
                                                 "social activate_app"}));

    World failing;
    // The failure is set before Init because the outcome is decided within that call. The
    // completion still runs once, so a caller has to ask IsInitialized to learn how it went.
    failing.Sdk().Social().SetInitFails(true);
    int completions = 0;
    failing.Sdk().Social().Init([&] { ++completions; }, nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(failing.Sdk().Social().IsInitialized());
    // Init is the first call on this world, so its record is at index 0; the record itself tells
    // that the start failed.
    EXPECT_EQ(std::get<bool>(*failing.Sdk().Journal().Records()[0].Field("succeeds")), false);
}

TEST_F(SdkStandInsTest, HideAndShowReachTheHideGameCallback) {
    std::vector<bool> shown;
    world.Sdk().Social().SimulateHideGame();  // before any Init: recorded, nobody told
    // The completion may be null. The second callback receives whether the game is shown: false
    // for hide, true for show.
    world.Sdk().Social().Init(nullptr, [&](bool isGameShown) { shown.push_back(isGameShown); });
    world.Sdk().Social().SimulateHideGame();
    world.Sdk().Social().SimulateShowGame();
    // Two values against three simulated changes: the hide before Init appears in the calls but
    // reached no callback.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"social hide_game", "social init", "social hide_game",
                                                 "social show_game"}));
}

TEST_F(SdkStandInsTest, ProgressionInitialiseIsIdempotentAndEventsCarryStatusAndName) {
    ProgressionSdk& progression = world.Sdk().Progression();
    progression.Initialize();
    // The repeat is recorded as well. Its field holds the state found on entry, so it reads false
    // for the first call and true for the second.
    progression.Initialize();
    EXPECT_TRUE(progression.IsInitialized());
    progression.Event(ProgressionStatus::Fail, "fail_level_5");
    const auto& records = Journal().Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(std::get<bool>(*records[0].Field("already_initialized")), false);
    EXPECT_EQ(std::get<bool>(*records[1].Field("already_initialized")), true);
    // std::get throws when the variant holds another type, so this checks that the status is
    // stored as a 32-bit integer as well as its value.
    EXPECT_EQ(std::get<std::int32_t>(*records[2].Field("status")), 3);
    EXPECT_EQ(std::get<std::string>(*records[2].Field("name")), "fail_level_5");
}

TEST_F(SdkStandInsTest, EventReportsKeepTheirParameterOrder) {
    world.Sdk().Events().Report("game_start");
    world.Sdk().Events().Report("fail", {{"level_number", 4}, {"time_spent", 123}, {"reason", std::string("Death")}});
    const auto& records = Journal().Records();
    ASSERT_EQ(records.size(), 2u);
    // Without parameters the record has no such field, and Field answers null rather than an empty
    // list. Code that reads a field which may be absent has to test the pointer first.
    EXPECT_EQ(records[0].Field("parameters"), nullptr);
    // The order given is not alphabetical, as "reason" comes after "time_spent", so a container
    // that sorts its keys would fail the checks below.
    const auto& parameters = std::get<EventParameters>(*records[1].Field("parameters"));
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0].key, "level_number");
    EXPECT_EQ(parameters[1].key, "time_spent");
    EXPECT_EQ(parameters[2].key, "reason");
    EXPECT_EQ(std::get<std::string>(parameters[2].value), "Death");
}

TEST_F(SdkStandInsTest, TheLogFeedPutsLinesBetweenTheCallsWhileItLives) {
    {
        // The feed's lifetime is the inner block: the warning becomes a record after the report,
        // and the line logged past the closing brace does not.
        JournalLogFeed feed(world.Log(), Journal());
        world.Sdk().Events().Report("game_start");
        world.Log().Warning("careful");
    }
    world.Log().Info("not fed");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"events report", "log warning"}));
    EXPECT_EQ(std::get<std::string>(*Journal().Records()[1].Field("text")), "careful");
}

TEST_F(SdkStandInsTest, RecordsCanStayOutOfMemory) {
    Journal().SetKeepInMemory(false);
    // Append still numbers the record and returns it, although the list stays empty.
    const SdkRecord& last = Journal().Append("events", "flush");
    EXPECT_EQ(last.seq, 1u);
    EXPECT_TRUE(Journal().Records().empty());
}

TEST_F(SdkStandInsTest, DateAndReachabilityAreSettableAndMakeNoRecord) {
    // The real date changes from day to day, so before one is set just its validity can be
    // checked.
    EXPECT_TRUE(world.Sdk().Today().ok()) << "the local date by default";
    world.Sdk().SetToday(2026y / 12 / 27);
    EXPECT_EQ(world.Sdk().Today(), 2026y / 12 / 27);
    EXPECT_EQ(world.Sdk().Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    world.Sdk().SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(world.Sdk().Reachability(), NetworkReachability::NotReachable);
    EXPECT_TRUE(Journal().Records().empty());
}

TEST_F(SdkStandInsTest, SetSdkReplacesTheServicesAndRefusesNone) {
    // One record is made first, so the empty journal below shows that the replacement brought its
    // own.
    world.Sdk().Events().Flush();
    // The new services are given the same world's clock.
    world.SetSdk(std::make_unique<SdkServices>(world.Time()));
    EXPECT_TRUE(Journal().Records().empty());
    EXPECT_THROW(world.SetSdk(nullptr), Core::ArgumentException);
}

}  // namespace
}  // namespace Vestrel::Engine
