// The facade's level events and the event senders: each call's SDK records
// and debug lines, in the one order they come.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "analytics_objects.h"
#include "engine/sdk/journal_log_feed.h"
#include "journal_text.h"
#include "tests/gameplay/run_frames.h"

namespace Vestrel::Game {
namespace {

using Engine::World;

static_assert(std::is_same_v<Analytics::EventType, EventType>, "gameplay and the facade share one EventType");

// Runs one scene with the analytics objects through its start and then notes the journal's length,
// so that a test sees only the records its own calls add.
class LevelEventsTest : public ::testing::Test {
protected:
    // The builder writes the new objects into the fixture, so loading scene 0 again would point
    // them at the new set.
    void SetUp() override {
        world.RegisterScene(0, "Game", [this](World& w) { objects = CreateAnalyticsObjects(w); });
        world.LoadScene(0);
        world.Step(0.02f);  // the start sequence
        // Taken after the start frame, because the start hooks write records of their own.
        from = world.Sdk().Journal().Records().size();
    }
    std::vector<std::string> Since() { return JournalTexts(world.Sdk().Journal(), from); }

    World world;
    AnalyticsObjects objects;
    // Puts the world's log lines into the journal as "log ..." records, which is what lets one
    // list check their order against the SDK calls. It refers to world, so it must be declared
    // after it.
    Engine::JournalLogFeed feed{world.Log(), world.Sdk().Journal()};
    std::size_t from = 0;
};

// The progression name carries the level plus one, while the log line and the report carry the
// level as given.
TEST_F(LevelEventsTest, EachTypeSendsItsProgressionEventThenItsReport) {
    // With the 0.02 s of the start frame this makes 123.9 s. The expected time is 123, so seconds
    // are cut, not rounded.
    RunFrames(world, 123.88f, 0.02f);
    ASSERT_EQ(world.Time().TimeTicks(), 123'900'000) << "game time 123.9 s";
    struct Case {
        int type;
        int level;
        std::vector<std::string> records;
    };
    // The types 0, 1, 2 and 3 map to the statuses 1, 2, 3 and 0. A fail is the one level event
    // without a flush, and the types 4 and -1 send nothing. The largest int as level must give
    // 2147483648 in the name, so the added one must not wrap.
    const std::vector<Case> cases = {
        {0, 0,
         {"progression event 1 start_level_1", "log info AppMetrica event: level_start : levelNumber:0",
          "events report level_start {level_number:0}", "events flush"}},
        {1, 9,
         {"progression event 2 complite_level_10",
          "log info AppMetrica event: level_complete : levelNumber: 9, time_spend : 123",
          "events report level_complete {level_number:9,time_spent:123}", "events flush"}},
        {2, 4,
         {"progression event 3 fail_level_5",
          "log info AppMetrica event: fail : levelNumber: 4, time_spend : 123, reason : Death",
          "events report fail {level_number:4,time_spent:123,reason:Death}"}},
        {3, 2,
         {"progression event 0 restart_level_3", "log info AppMetrica event: restart : levelNumber:2",
          "events report restart {level_number:2}", "events flush"}},
        {4, 1, {}},
        {-1, 1, {}},
        {0, 2147483647,
         {"progression event 1 start_level_2147483648",
          "log info AppMetrica event: level_start : levelNumber:2147483647",
          "events report level_start {level_number:2147483647}", "events flush"}},
    };
    for (const Case& c : cases) {
        // Moving the mark for each case keeps the earlier cases' records out of the comparison.
        from = world.Sdk().Journal().Records().size();
        objects.analytics->TrackEvent(static_cast<EventType>(c.type), c.level);
        EXPECT_EQ(Since(), c.records) << "type " << c.type << " level " << c.level;
    }
}

// The facade is kept across loads, so the pointer taken from scene 0 is still valid after scene 1
// has replaced it.
TEST_F(LevelEventsTest, TheTimeIsScaledGameTimeSinceStartAndAReloadDoesNotResetIt) {
    world.RegisterScene(1, "Empty", [](World&) {});
    world.Time().SetTimeScale(2.0f);
    RunFrames(world, 5.0f);  // 10.02 s of scaled time
    world.LoadScene(1);
    objects.analytics->TrackEvent(EventType::compliteLevel, 0);
    // Index 2 is the report, after the progression event and the log line; 10.02 s is sent as 10.
    EXPECT_EQ(Since()[2], "events report level_complete {level_number:0,time_spent:10}");
}

// The name goes out as given, with no level number added, no log line and no report.
TEST_F(LevelEventsTest, TheStatusAndNameFormSendsOnlyTheProgressionEvent) {
    objects.analytics->TrackEvent(Engine::ProgressionStatus::Complete, "anything");
    EXPECT_EQ(Since(), (std::vector<std::string>{"progression event 2 anything"}));
}

// The call gets only the world and has to find the facade through it; level 0 arrives as
// fail_level_1.
TEST_F(LevelEventsTest, GameplayReachesTheRecordedFacadeThroughTheSeam) {
    TrackLevelEvent(world, EventType::loseLevel, 0);
    EXPECT_EQ(Since().front(), "progression event 3 fail_level_1");
}

// The record is kept under the interface type, and the first facade holds it: adding a second one
// leaves the entry as it was.
TEST_F(LevelEventsTest, ADuplicateFacadeDoesNotTakeOverTheSeam) {
    Analytics& duplicate = world.CreateObject("second").AddComponent<Analytics>();
    EXPECT_NE(world.SingletonRecord(typeid(ILevelEventSink)).Get(), &duplicate);
    EXPECT_EQ(world.SingletonRecord(typeid(ILevelEventSink)).Get(), objects.analytics);
}

// Calls the senders directly, so no progression event comes before their records.
TEST_F(LevelEventsTest, SendersReportWithTheirParametersLogLinesAndFlushes) {
    AppMerticaEvents& events = *objects.events;
    struct Case {
        const char* sender;
        std::function<void()> send;
        std::vector<std::string> records;
    };
    // The three senders without parameters report first and log afterwards; the others log first.
    // Only level start, complete and restart flush. A negative time such as -5 is passed on
    // unchanged.
    const std::vector<Case> cases = {
        {"SendGameStart", [&] { events.SendGameStart(); },
         {"events report game_start", "log info AppMetrica event: game_start"}},
        {"SendMenuOpen", [&] { events.SendMenuOpen(); },
         {"events report main_menu", "log info AppMetrica event: main_menu"}},
        {"SendSessionEnd", [&] { events.SendSessionEnd(); },
         {"events report session_end", "log info AppMetrica event: session_end"}},
        {"SendLevelStart", [&] { events.SendLevelStart(3); },
         {"log info AppMetrica event: level_start : levelNumber:3", "events report level_start {level_number:3}",
          "events flush"}},
        {"SendLevelComplite", [&] { events.SendLevelComplite(2, -5); },
         {"log info AppMetrica event: level_complete : levelNumber: 2, time_spend : -5",
          "events report level_complete {level_number:2,time_spent:-5}", "events flush"}},
        {"SendLevelFail", [&] { events.SendLevelFail(4, 123, "Death"); },
         {"log info AppMetrica event: fail : levelNumber: 4, time_spend : 123, reason : Death",
          "events report fail {level_number:4,time_spent:123,reason:Death}"}},
        {"SendLevelRestart", [&] { events.SendLevelRestart(0); },
         {"log info AppMetrica event: restart : levelNumber:0", "events report restart {level_number:0}",
          "events flush"}},
        {"SendCurrencySpend", [&] { events.SendCurrencySpend("coins", "upgrade", "speed", 8, 1); },
         {"log info AppMetrica event: currency_spent : currency: coins, type : upgrade, item : speed price: 8 count: 1",
          "events report currency_spent {currency:coins,type:upgrade,item:speed,price:8,count:1}"}},
        {"SendCurrencyGain", [&] { events.SendCurrencyGain("coins", "enemy", 3, 12); },
         {"log info AppMetrica event: currency_gained : currency: coins, source : enemy, amount: 3 count: 12",
          "events report currency_gained {currency:coins,source:enemy,amount:3,count:12}"}},
    };
    for (const Case& c : cases) {
        from = world.Sdk().Journal().Records().size();
        c.send();
        EXPECT_EQ(Since(), c.records) << c.sender;
    }
}

}  // namespace
}  // namespace Vestrel::Game
