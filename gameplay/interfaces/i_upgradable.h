// A unit that upgrade stations improve.
#pragma once

namespace Vestrel::Engine {
class ParticleSystem;
}

namespace Vestrel::Game {

class IUpgradable {
public:
    virtual ~IUpgradable() = default;

    // Played when an upgrade is bought.
    virtual Engine::ParticleSystem& UpgradeFX() = 0;
    virtual void OnSpeedUpgrade(float value) = 0;
    virtual void OnDamageUpgrade(float value) = 0;
    // An armour (health) increase.
    virtual void OnArmorUpgrade(float value) = 0;
    // Resumes the unit after the upgrade screen.
    virtual void Play() = 0;
    // Pauses the unit while the upgrade screen is open.
    virtual void Stop() = 0;
    // Plays UpgradeFX; shared by every implementer.
    void PlayUpgradeFX();
};

}  // namespace Vestrel::Game
