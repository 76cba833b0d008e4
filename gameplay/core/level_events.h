// The seam through which gameplay reports level events (start, completion,
// loss, restart) without knowing who reports them onward. The analytics
// facade implements ILevelEventSink; gameplay calls TrackLevelEvent.
#pragma once

#include <cstdint>

namespace Vestrel::Engine {
class World;
}

namespace Vestrel::Game {

enum class EventType : std::int32_t { startLevel = 0, compliteLevel = 1, loseLevel = 2, restartLevel = 3 };

class ILevelEventSink {
public:
    virtual ~ILevelEventSink() = default;

    virtual void TrackEvent(EventType type, int level) = 0;
};

// Hands the event to the sink recorded as the scene singleton of
// ILevelEventSink (World::SingletonRecord(typeid(ILevelEventSink))), else to
// the first live component implementing ILevelEventSink, else writes one
// warning line and drops it. Callers pass the stored "Level" read at the
// moment of the call.
void TrackLevelEvent(Engine::World& world, EventType type, int level);

// Records `sink` (a component) as the scene's level event sink.
void RecordLevelEventSink(Engine::World& world, ILevelEventSink& sink);

// The event's name as it is spelled in EventType ("loseLevel").
const char* EventTypeName(EventType type);

}  // namespace Vestrel::Game
