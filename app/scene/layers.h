// The physics layers of the default scene and the matrix of which of them
// touch. Layer 0 holds the knocked-out boat and the dead: zones still see
// it, bullets and finders never do.
#pragma once

#include <cstdint>

namespace Vestrel::Engine {
class LayerCollisionMatrix;
}

namespace Vestrel::Scene::Layers {

inline constexpr int Default = 0;
inline constexpr int PlayerSide = 8;
inline constexpr int EnemySide = 9;
inline constexpr int PlayerBullets = 10;
inline constexpr int EnemyBullets = 11;
inline constexpr int Obstacles = 12;
inline constexpr int Zones = 13;
inline constexpr int Coins = 14;

inline constexpr std::uint32_t MaskOf(int layer) { return 1u << layer; }

// Bullets hit only the other side; zones touch only layer 0 and the player
// side; coins only the player side; obstacles block nothing but the grid.
void ApplyLayerMatrix(Engine::LayerCollisionMatrix& matrix);

}  // namespace Vestrel::Scene::Layers
