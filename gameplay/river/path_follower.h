// Moves its object (the barge) along a path at a constant speed while it may
// move and is not shooting, and picks up from where it stands whenever the
// path is replaced.
#pragma once

#include "engine/events/delegate.h"
#include "engine/paths/end_of_path_instruction.h"
#include "engine/paths/path_creator.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class PathFollower : public Engine::Component {
public:
    Engine::Ref<Engine::PathCreator> pathCreator;
    Engine::EndOfPathInstruction endOfPathInstruction = Engine::EndOfPathInstruction::Stop;
    // World units per second.
    float speed = 5.0f;
    bool CanMove = false;
    // While the barge's gun fires the follower waits.
    bool isShooting = false;
    float distanceTravelled = 0.0f;

    // The distance along the current path nearest to where the follower stands.
    void OnPathChanged();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Delegate<> _subscription;
    Engine::Ref<Engine::PathCreator> _subscribedTo;
};

}  // namespace Vestrel::Game
