/*
 * Forwards a station's start and end signals to layer switches on the PlayerBehavior.
 */
#include "gameplay/economy/player_trigger.h"

#include "gameplay/units/player_behavior.h"

namespace Vestrel::Game {

void PlayerTrigger::OnUpgrade() { _playerBehavior->DisableLayer(); }

void PlayerTrigger::OnEndUpgrade() { _playerBehavior->ResetLayer(); }

}  // namespace Vestrel::Game
