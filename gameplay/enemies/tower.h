// An enemy tower: it never moves (no agent, so its group's release and stop
// reach nothing) and keeps its own mesh when it dies.
#pragma once

#include "gameplay/enemies/enemy.h"

namespace Vestrel::Game {

class Tower : public Enemy {
protected:
    bool ShowsWreck() const override { return false; }
};

}  // namespace Vestrel::Game
