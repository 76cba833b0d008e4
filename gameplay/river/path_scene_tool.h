// The base of tools that build something along a path (the road mesh): they
// rebuild on request, and tell whoever listens when they are destroyed.
#pragma once

#include "engine/events/delegate.h"
#include "engine/paths/path_creator.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class PathSceneTool : public Engine::Component {
public:
    Engine::Delegate<> onDestroyed;
    Engine::Ref<Engine::PathCreator> pathCreator;
    // Kept for the scene; no game code reads it.
    bool autoUpdate = true;

    // pathCreator's vertex path; pathCreator must be set.
    const Engine::VertexPath& path() const { return pathCreator->Path(); }

    void TriggerUpdate() { PathUpdated(); }
    // The rebuild each tool provides.
    virtual void PathUpdated() = 0;

    void OnDestroy() override;
};

}  // namespace Vestrel::Game
