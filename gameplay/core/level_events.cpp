/*
 * Routes a level event to one sink: FindSink tries the recorded component, then searches the
 * world, and TrackLevelEvent logs a warning when both fail.
 */
#include "gameplay/core/level_events.h"

#include <string>
#include <typeinfo>

#include "engine/world/world.h"

namespace Vestrel::Game {

namespace {

ILevelEventSink* FindSink(Engine::World& world) {
    const Engine::Ref<Engine::Component>& record = world.SingletonRecord(typeid(ILevelEventSink));
    // The record holds an Engine::Component, which is unrelated to ILevelEventSink by type, so a
    // dynamic_cast has to cross over. It gives null for an empty record, which leads on to the
    // search.
    if (auto* recorded = dynamic_cast<ILevelEventSink*>(record.Get())) return recorded;
    // A sink found here is not recorded, so the search runs again at the next event unless
    // RecordLevelEventSink is called.
    for (ILevelEventSink* candidate : world.FindObjectsByType<ILevelEventSink>()) {
        auto* component = dynamic_cast<Engine::Component*>(candidate);
        if (component != nullptr && component->IsActiveAndEnabled()) return candidate;
    }
    return nullptr;
}

}  // namespace

void RecordLevelEventSink(Engine::World& world, ILevelEventSink& sink) {
    world.SingletonRecord(typeid(ILevelEventSink)) = Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(&sink));
}

const char* EventTypeName(EventType type) {
    switch (type) {
        case EventType::startLevel: return "startLevel";
        case EventType::compliteLevel: return "compliteLevel";
        case EventType::loseLevel: return "loseLevel";
        case EventType::restartLevel: return "restartLevel";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "unknown";
}

void TrackLevelEvent(Engine::World& world, EventType type, int level) {
    if (ILevelEventSink* sink = FindSink(world)) {
        sink->TrackEvent(type, level);
        return;
    }
    world.Log().Warning(std::string("No level event sink: ") + EventTypeName(type) + " of level " +
                        std::to_string(level) + " dropped");
}

}  // namespace Vestrel::Game
