// A unit that upgrade stations improve.
#pragma once

#include "engine/render/particle_system.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class IUpgradable {
public:
    virtual ~IUpgradable() = default;

    // Played when an upgrade is bought; may be unset.
    virtual Engine::Ref<Engine::ParticleSystem> UpgradeFX() = 0;
    virtual void OnSpeedUpgrade(float value) = 0;
    virtual void OnDamageUpgrade(float value) = 0;
    // An armour (health) increase.
    virtual void OnArmorUpgrade(float value) = 0;
    // Resumes the unit after the upgrade screen.
    virtual void Play() = 0;
    // Pauses the unit while the upgrade screen is open.
    virtual void Stop() = 0;
    // Plays UpgradeFX when it is set; shared by every implementer.
    void PlayUpgradeFX();
};

}  // namespace Vestrel::Game
