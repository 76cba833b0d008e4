// Anything that takes hits: the player boat, the barge, the helicopter and
// every enemy kind. Guns read its callbacks; bullets call Damaged.
#pragma once

#include <cstdint>

#include "gameplay/core/action.h"

namespace Vestrel::Game {

class IUnit {
public:
    virtual ~IUnit() = default;

    virtual float Health() const = 0;
    virtual float Armor() const = 0;
    // The physics layer of the bullets this unit's guns fire.
    virtual std::int32_t BulletLayer() const = 0;
    // Read by a gun each time it fires; raised when not empty.
    virtual Action OnShooting() = 0;
    // Read by a gun when a volley ends or its target is lost; raised when not empty.
    virtual Action OnEndShooting() = 0;
    virtual void Damaged(float damage) = 0;
    // Starts the unit's death sequence at once.
    virtual void Die() = 0;
};

}  // namespace Vestrel::Game
