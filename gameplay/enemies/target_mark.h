// Shows the mark of the enemy a finder has picked and hides the mark of the
// enemy picked before it, every frame. Without a target nothing changes (the
// mark shown last stays shown); a target that is no enemy hides the last
// mark and shows none.
#pragma once

#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/combat/target_finder.h"
#include "gameplay/enemies/enemy.h"

namespace Vestrel::Game {

class TargetMark : public Engine::Component {
public:
    void Update() override;

    // Scene field.
    Engine::Ref<TargetFinder> _targetFinder;
    Engine::Ref<Enemy> _currentTarget;
    Engine::Ref<Enemy> _lastTarget;
};

}  // namespace Vestrel::Game
