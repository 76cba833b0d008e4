/*
 * Moves the mark along with the finder's choice.
 */
#include "gameplay/enemies/target_mark.h"

namespace Vestrel::Game {

void TargetMark::Update() {
    const Engine::Ref<Engine::Transform> target = _targetFinder->GetTarget();
    if (!target) return;
    Enemy* enemy = target->GetGameObject().GetComponent<Enemy>();
    // The pair shifts only on a change: going from A to B leaves A in _lastTarget to be hidden.
    if (_currentTarget.Get() != enemy) {
        _lastTarget = _currentTarget;
        _currentTarget = Engine::Ref<Enemy>(enemy);
    }
    if (_lastTarget) _lastTarget->HideMark();
    if (_currentTarget) _currentTarget->ShowMark();
}

}  // namespace Vestrel::Game
