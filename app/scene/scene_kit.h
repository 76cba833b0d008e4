// The small object builders every part of the default scene is made of: a
// child at a local position, a trigger zone volume, an effect, a health bar,
// a gun turret with its skins and a bullet template, and the UI pieces
// (panel, button, label).
#pragma once

#include <string>

#include "app/scene/scene_tunables.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world/game_object.h"
#include "engine/world/object_template.h"
#include "engine/world/world.h"
#include "gameplay/combat/shooting.h"
#include "gameplay/combat/skins.h"
#include "gameplay/screens/ui_controller.h"
#include "gameplay/units/damage_feedback.h"
#include "gameplay/units/health_bar.h"

namespace Vestrel::Scene {

Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name,
                          Engine::Vector3 localPosition = Engine::Vector3::Zero());
// A trigger sphere on the zones layer.
void AddZoneVolume(Engine::GameObject& object, float radius);
Engine::ParticleSystem& AddEffect(Engine::GameObject& parent, const std::string& name, float seconds = 0.5f);
Game::HealthBar& AddHealthBar(Engine::GameObject& parent);
Game::DamageFeedback& AddDamageFeedback(Engine::GameObject& object);

// A bullet: body, sphere, hit effect.
Engine::ObjectTemplate BulletTemplate(const BulletTunables& tunables);

struct GunSpec {
    GunTunables gun;
    std::uint32_t targetMask = 0;
    std::int32_t bulletLayer = 0;
    Engine::ObjectTemplate bullet;
    // Skin objects made under the gun, each a Weapon with the gun's spawn
    // points; none for 0.
    int skins = 0;
};

// A turret under `parent`: its finder, then its gun, with the visible gun
// and the aim mask as children. The gun is armed by its owner.
Game::Shooting& AddGun(Engine::GameObject& parent, const std::string& name, Engine::Vector3 localPosition,
                 const GunSpec& spec);
// The skins of `guns`, each gun's skin objects in order; _maxLevel is the
// upgrade top.
Game::Skins& AddSkins(Engine::GameObject& object, const std::vector<Game::Shooting*>& guns, int skinCount, int maxLevel);

// UI.
Game::UIController& AddPanel(Engine::GameObject& parent, const std::string& name);
Engine::Button& AddButton(Engine::GameObject& parent, const std::string& name);
Engine::Text& AddText(Engine::GameObject& parent, const std::string& name);

}  // namespace Vestrel::Scene
