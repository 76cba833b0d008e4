/*
 * Keeps each layer's ignored partners as one 32-bit row and writes every change into both rows of
 * the pair, so a lookup needs to read just one row whichever way round the layers come. Layer
 * numbers are checked before they serve as an index or a shift count.
 */
#include "engine/physics/layer_collision_matrix.h"

#include <string>

#include "core/errors.h"

namespace Vestrel::Engine {

void LayerCollisionMatrix::Check(int layer) {
    if (layer < 0 || layer >= LayerCount) {
        throw Core::ArgumentException("Layer numbers must be between 0 and 31, got " + std::to_string(layer) + ".");
    }
}

void LayerCollisionMatrix::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Check(layerA);
    Check(layerB);
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    if (ignore) {
        _ignored[a] |= 1u << b;
        _ignored[b] |= 1u << a;
    } else {
        _ignored[a] &= ~(1u << b);
        _ignored[b] &= ~(1u << a);
    }
}

bool LayerCollisionMatrix::GetIgnoreLayerCollision(int layerA, int layerB) const {
    Check(layerA);
    Check(layerB);
    return (_ignored[static_cast<std::size_t>(layerA)] >> static_cast<unsigned>(layerB) & 1u) != 0;
}

std::uint32_t LayerCollisionMatrix::CollisionMask(int layer) const {
    Check(layer);
    // Rows hold the ignored layers, so an untouched row of 0 inverts to all 32 layers.
    return ~_ignored[static_cast<std::size_t>(layer)];
}

}  // namespace Vestrel::Engine
