// The player boat's coin pickup: a coin entering the boat's trigger volume
// pays one coin into the wallet, is hidden (not destroyed) and the pickup
// effect plays. The wallet, when the scene leaves it unset, is found once by
// its tag.
#pragma once

#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class Wallet;

class PlayerCollider : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;

    // Scene fields.
    Engine::Ref<Wallet> _wallet;
    Engine::Ref<Engine::ParticleSystem> _particleSystem;
};

}  // namespace Vestrel::Game
