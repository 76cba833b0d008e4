/*
 * Turns each gameplay level event into two outgoing reports by way of one table, indexed by the
 * event type, that holds the progression status, the name prefix and the function sending the
 * named report. Awake publishes the component as the level event sink, and Start brings up the
 * SDKs.
 */
#include "analytics/analytics.h"

#include <cstdint>
#include <string>
#include <typeinfo>

#include "analytics/whole_seconds.h"

namespace Vestrel::Game {

namespace {

// The prefixes are sent as spelled, so editing one changes the reported event name.
struct LevelEventRow {
    Engine::ProgressionStatus status;
    const char* namePrefix;
    void (*report)(AppMerticaEvents& events, int level, int timeSpent);
};

// Indexed by EventType.
const LevelEventRow levelEventRows[] = {
    {Engine::ProgressionStatus::Start, "start_level_",
     [](AppMerticaEvents& events, int level, int) { events.SendLevelStart(level); }},
    {Engine::ProgressionStatus::Complete, "complite_level_",
     [](AppMerticaEvents& events, int level, int timeSpent) { events.SendLevelComplite(level, timeSpent); }},
    {Engine::ProgressionStatus::Fail, "fail_level_",
     [](AppMerticaEvents& events, int level, int timeSpent) { events.SendLevelFail(level, timeSpent, "Death"); }},
    {Engine::ProgressionStatus::Undefined, "restart_level_",
     [](AppMerticaEvents& events, int level, int) { events.SendLevelRestart(level); }},
};

}  // namespace

void Analytics::Awake() {
    Singleton<Analytics>::Awake();
    Engine::World& world = GetWorld();
    // Checked after the base Awake, so an instance that is not the recorded one leaves the sink
    // untouched.
    if (world.SingletonRecord(typeid(Analytics)).Get() == this) {
        world.SingletonRecord(typeid(ILevelEventSink)) = Engine::Ref<Engine::Component>(this);
    }
}

void Analytics::Start() {
    _faceBookSDK->InitFaceBookSDK();
    InitGASDK();
    _appMerticaEvents->SendGameStart();
}

void Analytics::TrackEvent(EventType type, int level) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(levelEventRows))) return;
    const LevelEventRow& row = levelEventRows[index];
    // In 64 bits: the largest level still gets its successor's number.
    TrackEvent(row.status, row.namePrefix + std::to_string(static_cast<std::int64_t>(level) + 1));
    // For a completed level stored as 4, the progression event is "complite_level_5" while this
    // report carries 4. The start and restart rows ignore the seconds.
    row.report(*_appMerticaEvents, level, WholeSeconds(GetWorld().Time().TimeTicks()));
}

void Analytics::TrackEvent(Engine::ProgressionStatus status, std::string_view eventName) {
    GetWorld().Sdk().Progression().Event(status, eventName);
}

void Analytics::InitGASDK() { GetWorld().Sdk().Progression().Initialize(); }

}  // namespace Vestrel::Game
