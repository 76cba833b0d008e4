// Which pairs of the 32 object layers make contact. Every pair does until it
// is told otherwise; the matrix is symmetric.
#pragma once

#include <array>
#include <cstdint>

namespace Vestrel::Engine {

class LayerCollisionMatrix {
public:
    static constexpr int LayerCount = 32;

    // Layers outside 0..31 raise an invalid-argument error.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool Collides(int layerA, int layerB) const { return !GetIgnoreLayerCollision(layerA, layerB); }
    // The layers that make contact with `layer`, one bit each.
    std::uint32_t CollisionMask(int layer) const;

    friend bool operator==(const LayerCollisionMatrix&, const LayerCollisionMatrix&) = default;

private:
    static void Check(int layer);

    // Bit b of row a is set when layers a and b ignore each other.
    std::array<std::uint32_t, LayerCount> _ignored{};
};

}  // namespace Vestrel::Engine
