// The world's one seeded random generator (PCG32): the same seed gives the
// same sequence on every machine.
#pragma once

#include <cstdint>

namespace Vestrel::Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextUInt32();
    // A uniform integer from min up to but not including max; min when max <= min.
    int Range(int min, int maxExclusive);
    // A uniform float from min to max, both included.
    float Range(float min, float maxInclusive);
    // A uniform float in [0, 1], both ends included.
    float Value();

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

}  // namespace Vestrel::Engine
