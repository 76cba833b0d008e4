// The scene's support helicopter. Called, it flies 3 s to its target's
// position + _offset (the body heading for it without pitch or roll), levels
// out in 0.5 s and holds that point over its target while its gun fights on
// its own; sent back, it flies 3 s to the helipad point 7.5 units down and
// parks there level.
//
// The position and level-out tweens drive the helicopter's own transform;
// the body (_helicopter) only takes the yaw. While flying back it still
// holds over its target in its frame hook, but tweens advance after frame
// hooks, so the flight back is what shows.
//
// It is an IUnit only to own its gun: hits do nothing, Die does nothing, and
// Health, Armor and BulletLayer throw NotImplementedException.
#pragma once

#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"
#include "gameplay/combat/shooting.h"
#include "gameplay/interfaces/i_unit.h"

namespace Vestrel::Game {

class Heliopter : public Engine::Component, public IUnit {
public:
    static constexpr float FlightSeconds = 3.0f;
    static constexpr float LevelOutSeconds = 0.5f;
    // How far below the helipad point the flight back ends.
    static constexpr float ParkingDepth = 7.5f;

    // The flight in, toward _target's position + _offset as it is now.
    void Init();
    // The flight back, toward target's position 7.5 units down as it is now.
    void SetNewTarget(Engine::Transform& target);

    // IUnit
    float Health() const override;
    float Armor() const override;
    std::int32_t BulletLayer() const override;
    Action OnShooting() override { return {}; }
    Action OnEndShooting() override { return {}; }
    void Damaged(float /*damage*/) override {}
    void Die() override {}

    // Arms the gun for the helicopter.
    void Start() override;
    // Holds over the target, or turns the body toward the flight's end.
    void Update() override;

    // Scene fields.
    Engine::Ref<Engine::Transform> _target;
    Engine::Vector3 _offset;
    Engine::Ref<Shooting> _shooting;
    std::int32_t _bulletLayer = 0;
    // Invisible, aimed at the flight's end during the flight in.
    Engine::Ref<Engine::Transform> _mask;
    // The visible body.
    Engine::Ref<Engine::Transform> _helicopter;
    bool _canFollow = false;
    bool _canMove = false;

private:
    Engine::Vector3 HoldingPoint() const { return _target->Position() + _offset; }
};

}  // namespace Vestrel::Game
