/*
 * Fills in which physics layers touch, one restricted layer at a time.
 */
#include "app/scene/layers.h"

#include "engine/physics/layer_collision_matrix.h"

namespace Vestrel::Scene::Layers {

namespace {

// `layer` touches only the layers of `mask`.
void TouchOnly(Engine::LayerCollisionMatrix& matrix, int layer, std::uint32_t mask) {
    // Rewrites the layer's pair with every layer, so earlier permissions go too. For PlayerBullets
    // the mask is 1 << 9, and only other = 9 stays enabled.
    for (int other = 0; other < Engine::LayerCollisionMatrix::LayerCount; ++other) {
        matrix.IgnoreLayerCollision(layer, other, (mask & MaskOf(other)) == 0);
    }
}

}  // namespace

void ApplyLayerMatrix(Engine::LayerCollisionMatrix& matrix) {
    // Pairs among Default, PlayerSide and EnemySide aren't set here and keep their previous state.
    TouchOnly(matrix, PlayerBullets, MaskOf(EnemySide));
    TouchOnly(matrix, EnemyBullets, MaskOf(PlayerSide));
    TouchOnly(matrix, Zones, MaskOf(Default) | MaskOf(PlayerSide));
    TouchOnly(matrix, Coins, MaskOf(PlayerSide));
    TouchOnly(matrix, Obstacles, 0);
}

}  // namespace Vestrel::Scene::Layers
