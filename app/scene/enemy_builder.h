// The enemies of the default scene: one builder for every kind, which differ
// only in their tunables and in whether a steering agent moves them.
#pragma once

#include <string>

#include "app/scene/scene_tunables.h"
#include "engine/math/vector3.h"
#include "engine/world/game_object.h"
#include "gameplay/enemies/enemy.h"

namespace Vestrel::Scene {

enum class EnemyKind { Boat, Ship, Quadro, Tower };

const char* EnemyKindName(EnemyKind kind);

// An enemy of `kind` under `parent` (its group) at `localPosition`: body
// sphere, wreck mesh, mark, guns aimed at the player side, health bar, hit
// flicker, view model and, beside it, the death effect.
Game::Enemy& BuildEnemy(Engine::GameObject& parent, EnemyKind kind, Engine::Vector3 localPosition,
                        const SceneTunables& tunables);

}  // namespace Vestrel::Scene
