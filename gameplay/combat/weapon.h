// The part of a gun skin that carries its spawn points and muzzle effects;
// the skins hand them to the gun when the skin is picked.
#pragma once

#include <vector>

#include "engine/render/particle_system.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class Weapon : public Engine::Component {
public:
    const std::vector<Engine::Ref<Engine::Transform>>& SpawnPoints() const { return _spawnPoints; }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& ParticleSystems() const { return _particleSystems; }

    // Scene fields.
    std::vector<Engine::Ref<Engine::Transform>> _spawnPoints;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particleSystems;
};

}  // namespace Vestrel::Game
