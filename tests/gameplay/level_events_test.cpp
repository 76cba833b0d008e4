// Level events reach the recorded sink, else the first live component that
// implements the sink, else one warning line.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/world/world.h"
#include "gameplay/core/level_events.h"

namespace Vestrel::Game {
namespace {

using Engine::World;

// Being both a component and a sink, it can be found in the world by its interface. It keeps the
// events in order of arrival, so tests can check the count as well as the content.
struct RecordingSink : Engine::Component, ILevelEventSink {
    std::vector<std::pair<EventType, int>> events;
    void TrackEvent(EventType type, int level) override { events.emplace_back(type, level); }
};

class LevelEventsTest : public ::testing::Test {
protected:
    RecordingSink& AddSink(const char* name) { return world.CreateObject(name).AddComponent<RecordingSink>(); }
    World world;
};

TEST_F(LevelEventsTest, TheRecordedSinkIsPreferredOverOtherLiveSinks) {
    RecordingSink& first = AddSink("first");
    // The recorded sink is created second on purpose: a search for the first live sink would pick
    // the other one, so the result shows that the record is asked first.
    RecordingSink& recorded = AddSink("recorded");
    RecordLevelEventSink(world, recorded);
    TrackLevelEvent(world, EventType::loseLevel, 4);
    EXPECT_TRUE(first.events.empty());
    ASSERT_EQ(recorded.events.size(), 1u);
    EXPECT_EQ(recorded.events[0], std::make_pair(EventType::loseLevel, 4));
}

TEST_F(LevelEventsTest, WithoutARecordTheFirstLiveSinkTakesTheEvent) {
    // The disabled sink is created ahead of the live one, so it has to be skipped for the event to
    // reach the second. The third shows that the search stops at the first match.
    RecordingSink& disabled = AddSink("disabled");
    disabled.SetEnabled(false);
    RecordingSink& live = AddSink("live");
    RecordingSink& later = AddSink("later");
    TrackLevelEvent(world, EventType::startLevel, 0);
    EXPECT_TRUE(disabled.events.empty());
    EXPECT_EQ(live.events.size(), 1u);
    EXPECT_TRUE(later.events.empty());
}

TEST_F(LevelEventsTest, ADestroyedRecordFallsBackToTheLiveSinks) {
    RecordingSink& gone = AddSink("gone");
    RecordLevelEventSink(world, gone);
    world.Destroy(gone.GetGameObject());
    // The step lets the destruction finish, so the record points at an object that is gone. The
    // replacement is created afterwards and was not recorded, hence it can only be found by the
    // search.
    world.Step(0.01f);
    RecordingSink& live = AddSink("live");
    TrackLevelEvent(world, EventType::restartLevel, 2);
    EXPECT_EQ(live.events.size(), 1u);
}

TEST_F(LevelEventsTest, WithNoSinkOneWarningIsWrittenAndTheEventDropped) {
    Engine::LogCapture log(world.Log());
    TrackLevelEvent(world, EventType::compliteLevel, 7);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
    // The warning has to name the event, so that the log tells which one was dropped.
    EXPECT_NE(log.Lines()[0].text.find("compliteLevel"), std::string::npos);
}

// The table's order is the expected numbering, from startLevel at 0 to restartLevel at 3.
// Reordering the enum, inserting a value before the end or respelling a name fails here.
TEST(EventTypeTest, ValuesAndNamesAreFixed) {
    const std::vector<std::pair<EventType, const char*>> table = {{EventType::startLevel, "startLevel"},
                                                                  {EventType::compliteLevel, "compliteLevel"},
                                                                  {EventType::loseLevel, "loseLevel"},
                                                                  {EventType::restartLevel, "restartLevel"}};
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(static_cast<int>(table[i].first), static_cast<int>(i));
        EXPECT_STREQ(EventTypeName(table[i].first), table[i].second);
    }
}

}  // namespace
}  // namespace Vestrel::Game
