/*
 * Flies the helicopter with position tweens and uses two flags to choose what each frame does.
 * _canFollow pins it to the holding point and takes precedence; otherwise _canMove turns the body
 * toward that point. The tweens' completions change the flags, so a flight's end is what switches
 * the behaviour.
 */
#include "gameplay/stations/heliopter.h"

#include "core/errors.h"
#include "engine/world/world.h"

namespace Vestrel::Game {

float Heliopter::Health() const { throw Core::NotImplementedException(); }

float Heliopter::Armor() const { throw Core::NotImplementedException(); }

std::int32_t Heliopter::BulletLayer() const { throw Core::NotImplementedException(); }

void Heliopter::Start() {
    _shooting->Init(*this, _bulletLayer);
    _canFollow = false;
}

void Heliopter::Init() {
    _canMove = true;
    Engine::Ref<Heliopter> self(*this);
    // The tween's end is computed once here. If the target moves during the flight, the first
    // following Update closes the gap in one step.
    GetWorld().Tweens().Move(GetTransform(), HoldingPoint(), FlightSeconds).OnComplete([self] {
        if (!self) return;
        self->_canFollow = true;
        self->_canMove = false;
        self->GetWorld().Tweens().Rotate(self->GetTransform(), Engine::Vector3::Zero(), LevelOutSeconds);
    });
}

void Heliopter::SetNewTarget(Engine::Transform& target) {
    Engine::Ref<Heliopter> self(*this);
    const Engine::Vector3 parking = target.Position() + Engine::Vector3{0.0f, -ParkingDepth, 0.0f};
    GetWorld().Tweens().Move(GetTransform(), parking, FlightSeconds).OnComplete([self] {
        if (!self) return;
        self->_canFollow = false;
        self->_canMove = false;
        self->_helicopter->SetEulerAngles(Engine::Vector3::Zero());
    });
}

void Heliopter::Update() {
    if (_canFollow) {
        GetTransform().SetPosition(HoldingPoint());
        return;
    }
    if (!_canMove) return;
    // The mask takes the full aim, pitch included, and the body copies just its yaw: mask angles
    // of (20, 90, 0) give the body (0, 90, 0).
    _mask->LookAt(HoldingPoint(), Engine::Vector3::Up());
    _helicopter->SetEulerAngles({0.0f, _mask->EulerAngles().y, 0.0f});
}

}  // namespace Vestrel::Game
