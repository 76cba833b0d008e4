/*
 * Forwards both calls directly to the world's progression SDK, holding no state of its own.
 */
#include "analytics/ga.h"

#include "engine/world/world.h"

namespace Vestrel::Game {

void GA::Start() { GetWorld().Sdk().Progression().Initialize(); }

void GA::TrackEvent(Engine::ProgressionStatus status, std::string_view eventName) {
    GetWorld().Sdk().Progression().Event(status, eventName);
}

}  // namespace Vestrel::Game
