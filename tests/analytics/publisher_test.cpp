// The publisher's facade: sessions, the registration day, its own level
// counter and the events its send hook drops, watched through its observer.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/registration_day.h"
#include "analytics/tolvane_analytics.h"
#include "core/format_provider.h"
#include "engine/world/world.h"
#include "tests/gameplay/run_frames.h"

namespace Tolvane::Analytics {
namespace {

using namespace std::chrono_literals;
using Vestrel::Engine::World;

// One event as the observer saw it, with its parameters flattened to text so that a whole sequence
// compares with ==.
struct SentEvent {
    std::string name;
    std::string parameters;  // "key:value,..." with bools as true/false
    bool isSendBuffer;
    friend bool operator==(const SentEvent&, const SentEvent&) = default;
};

// Lets a failed comparison print readable events, such as "reg_day {reg_day:27/12/26} 0"; the flag
// prints as 0 or 1.
std::ostream& operator<<(std::ostream& out, const SentEvent& event) {
    return out << event.name << " {" << event.parameters << "} " << event.isSendBuffer;
}

// Keeps the parameters in the order they were sent, so a changed order fails a test too.
std::string ParametersText(const Analytics::Parameters& parameters) {
    std::string text;
    for (const Analytics::Parameter& parameter : parameters) {
        if (!text.empty()) text += ',';
        text.append(parameter.key).append(":");
        // A variant holds one alternative at a time, so at most one of these three tests adds a
        // value.
        if (const auto* s = std::get_if<std::string>(&parameter.value)) text += *s;
        if (const auto* i = std::get_if<std::int32_t>(&parameter.value)) text += std::to_string(*i);
        if (const auto* b = std::get_if<bool>(&parameter.value)) text += *b ? "true" : "false";
    }
    return text;
}

// Runs the publisher's facade alone in a scene, with the day fixed at 27 December 2026. A second
// Launch in the same world acts as a later start of the game, since the settings live on in the
// world.
class PublisherTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Sdk().SetToday(2026y / 12 / 27);
        world.RegisterScene(0, "Game", [this](World& w) {
            Analytics& publisher = w.CreateObject("TolvaneAnalytics").AddComponent<Analytics>();
            // Set inside the builder because the start hooks already send events; an observer set
            // after Launch would miss them. Each load builds a new facade, which gets its observer
            // here as well.
            publisher._sendObserver = [this](std::string_view name, const Analytics::Parameters& parameters,
                                             bool isSendBuffer) {
                sent.push_back({std::string(name), ParametersText(parameters), isSendBuffer});
            };
        });
    }
    // Loads the scene and runs its start hooks; returns the facade.
    Analytics& Launch() {
        // Cleared before the load, so that sent holds this launch's events and no earlier ones.
        sent.clear();
        world.LoadScene(0);
        world.Step(0.02f);
        return *Analytics::Instance(world);
    }

    World world;
    std::vector<SentEvent> sent;
};

TEST_F(PublisherTest, AFirstLaunchCountsOneSessionAndRegistersToday) {
    Analytics& publisher = Launch();
    EXPECT_EQ(world.Settings().GetInt("SessionCountKey"), 1);
    EXPECT_EQ(world.Settings().GetString("RegDayKey"), "2026-12-27 00:00:00");
    EXPECT_EQ(publisher.DaysInGame(), 0);
    // The registration day goes out first, as day/month/two-digit year, then the days in game and
    // the session count.
    EXPECT_EQ(sent, (std::vector<SentEvent>{{"reg_day", "reg_day:27/12/26", false},
                                            {"days_in_game", "days_in_game:0", false},
                                            {"session_count", "session_count:1", false}}));
}

// From the 27th to the 30th is 3 days. The stored day is already there, so no second reg_day event
// is sent.
TEST_F(PublisherTest, ALaunchThreeDaysLaterCountsThreeDaysAndKeepsTheDay) {
    Launch();
    world.Sdk().SetToday(2026y / 12 / 30);
    Analytics& publisher = Launch();
    EXPECT_EQ(world.Settings().GetInt("SessionCountKey"), 2);
    EXPECT_EQ(world.Settings().GetString("RegDayKey"), "2026-12-27 00:00:00");
    EXPECT_EQ(publisher.DaysInGame(), 3);
    EXPECT_EQ(sent, (std::vector<SentEvent>{{"days_in_game", "days_in_game:3", false},
                                            {"session_count", "session_count:2", false}}));
}

TEST_F(PublisherTest, TheShortDayUsesTheCulturesDateSeparator) {
    Vestrel::Core::FormatProvider dotted;
    dotted.DateSeparator = '.';
    // The scope has to stay alive over Launch, because the day is formatted during the start.
    Vestrel::Core::CurrentFormatProviderScope culture(dotted);
    world.Sdk().SetToday(2031y / 3 / 4);
    Launch();
    EXPECT_EQ(sent.front(), (SentEvent{"reg_day", "reg_day:04.03.31", false}));
    EXPECT_EQ(world.Settings().GetString("RegDayKey"), "2031-03-04 00:00:00") << "the stored day stays invariant";
}

// The days run from the stored day to the 27th set in SetUp. Text that can't be read gives 0 days
// and one log line, and the stored text stays as it is.
TEST_F(PublisherTest, StoredDaysAreReadWithOrWithoutTimeAndAnythingElseCountsZero) {
    struct Case {
        const char* stored;
        int days;
        bool readable;
    };
    // Only whole days count: from the 24th at 15:00 to the 27th at midnight is 2 days and 9 hours,
    // so 2. A day in the future gives a negative count. A date that does not exist, like 30
    // February, and the hour 24 are both refused.
    const std::vector<Case> cases = {
        {"2026-12-24 00:00:00", 3, true}, {"2026-12-24", 3, true},       {"2026-12-24T00:00:00", 3, true},
        {"2026-12-24 15:00:00", 2, true}, {"2026-12-28 00:00:00", -1, true}, {"2025-12-27", 365, true},
        {"12/24/2026 00:00:00", 0, false}, {"24.12.2026", 0, false},    {"2026-02-30", 0, false},
        {"2026-12-24 24:00:00", 0, false}, {"", 0, false},              {"2026-1a-24", 0, false},
    };
    Launch();
    for (const Case& c : cases) {
        world.Settings().SetString("RegDayKey", c.stored);
        // A new capture for each case, so the line count belongs to this launch alone.
        Vestrel::Engine::LogCapture log(world.Log());
        Analytics* publisher = nullptr;
        EXPECT_NO_THROW(publisher = &Launch()) << c.stored;
        EXPECT_EQ(publisher->DaysInGame(), c.days) << c.stored;
        EXPECT_EQ(world.Settings().GetString("RegDayKey"), c.stored) << "never rewritten";
        EXPECT_EQ(log.Lines().size(), c.readable ? 0u : 1u) << c.stored;
    }
}

// The play time starts again with each scene load and is cut to whole seconds: 3.9 s is sent as 3,
// although 11.42 s have passed since the start.
TEST_F(PublisherTest, LevelFinishReportsPlayTimeSinceTheSceneLoadAndRaisesTheLevelWinOrLose) {
    Analytics& publisher = Launch();
    Vestrel::Game::RunFrames(world, 7.5f);
    world.LoadScene(0);
    Vestrel::Game::RunFrames(world, 3.9f);  // 3.9 s since this load, 11.42 s since start
    // The load has built a new facade, so the instance must be fetched again.
    Analytics& reloaded = *Analytics::Instance(world);
    EXPECT_NE(&reloaded, &publisher);
    sent.clear();
    reloaded.SendLevelFinish(false);
    reloaded.SendLevelFinish(true);
    reloaded.SendLevelStart();
    // A finish reports the current level and then raises it, whatever the result: the loss is sent
    // as level 1, the win as level 2, and the next start as level 3.
    EXPECT_EQ(sent, (std::vector<SentEvent>{{"level_finish", "level_number:1,result:lose,play_time:3", false},
                                            {"level_finish", "level_number:2,result:win,play_time:3", false},
                                            {"level_start", "level_start:3", false}}));
    EXPECT_EQ(world.Settings().GetInt("LevelKey"), 3);
}

// A good rating is sent as 5 and a bad one as 1. The soft_spend event has the type, name and
// amount, but not the currency passed as third argument.
TEST_F(PublisherTest, TheOtherBuildersShapeTheirEvents) {
    Analytics& publisher = Launch();
    sent.clear();
    publisher.SendRateUs(true);
    publisher.SendRateUs(false);
    publisher.SendSoftSpent("upgrade", "speed", "coins", 8);
    publisher.SendVideoAdsAvailable("rewarded", "shop", "success");
    // The connection is read at each send, so the event before this line says true and the two
    // after it say false.
    world.Sdk().SetReachability(Vestrel::Engine::NetworkReachability::NotReachable);
    publisher.SendVideoAdsStarted("rewarded", "shop", "start");
    publisher.SendVideoAdsWatch("rewarded", "shop", "watched");
    EXPECT_EQ(sent, (std::vector<SentEvent>{
                        {"rate_us", "show_reason:new_player,rate_result:5", false},
                        {"rate_us", "show_reason:new_player,rate_result:1", false},
                        {"soft_spend", "type:upgrade,name:speed,amount:8", false},
                        {"video_ads_available", "ad_type:rewarded,placement:shop,result:success,connection:true", false},
                        {"video_ads_started", "ad_type:rewarded,placement:shop,result:start,connection:false", false},
                        {"video_ads_watch",
                         "ad_type:rewarded,placement:shop,result:watched,connection:false,level_number:1", false},
                    }));
}

// The counters are set before the launch because the launch itself counts a session. One more than
// 2147483647 does not fit an int, so both must stay there.
TEST_F(PublisherTest, CountersStopAtTheIntMaximum) {
    world.Settings().SetInt("SessionCountKey", 2147483647);
    world.Settings().SetInt("LevelKey", 2147483647);
    Analytics& publisher = Launch();
    publisher.SendLevelFinish(true);
    EXPECT_EQ(world.Settings().GetInt("SessionCountKey"), 2147483647);
    EXPECT_EQ(world.Settings().GetInt("LevelKey"), 2147483647);
}

// No frame is run, so creating the component is enough to replace the instance. The level event
// sink does the opposite and keeps its first facade.
TEST_F(PublisherTest, InstanceIsTheFacadeCreatedLast) {
    Analytics& first = world.CreateObject("first").AddComponent<Analytics>();
    EXPECT_EQ(Analytics::Instance(world), &first);
    Analytics& second = world.CreateObject("second").AddComponent<Analytics>();
    EXPECT_EQ(Analytics::Instance(world), &second);
}

}  // namespace
}  // namespace Tolvane::Analytics
