// The player's boat, the barge and the support helicopter of the default
// scene, built from their real components.
#pragma once

#include "app/scene/scene_tunables.h"
#include "engine/ui/joystick.h"
#include "engine/world/world.h"
#include "gameplay/economy/wallet.h"
#include "gameplay/river/path_follower.h"
#include "gameplay/stations/heliopter.h"
#include "gameplay/units/barge_behavior.h"
#include "gameplay/units/player_behavior.h"
#include "gameplay/upgrades/upgrader.h"

namespace Vestrel::Scene {

// The boat at the tunables' start, one root collider (bullets, zones and
// coins all meet it), its mover on `joystick`, its guns with skins, its face
// toward the stations and its coin pickup into `wallet`.
Game::PlayerBehavior& BuildBoat(Engine::World& world, const SceneTunables& tunables, Engine::Joystick& joystick,
                                Game::Wallet& wallet);

// The barge at `start` on the barge's path, its gun with skins, the gold
// display, its camera post and its own upgrade zone (inactive until play)
// opening `upgrader`.
Game::BargeBehavior& BuildBarge(Engine::World& world, const SceneTunables& tunables, Engine::Vector3 start,
                                Engine::PathCreator& path, Game::Upgrader& upgrader);

// The helicopter parked at the first piece's helipad, escorting `barge`, its
// gun's may-shoot flag as the tunables set it.
Game::Heliopter& BuildHelicopter(Engine::World& world, const SceneTunables& tunables, Engine::Transform& barge);

}  // namespace Vestrel::Scene
