/*
 * Draws every number from one 64-bit state that NextUInt32 advances, so results depend on the
 * order of calls.
 */
#include "engine/random/random.h"

namespace Vestrel::Engine {

void Random::Seed(std::uint64_t seed) {
    _state = 0;
    // An odd increment lets the state visit all 2^64 values before repeating.
    _increment = (seed << 1u) | 1u;
    NextUInt32();
    _state += 0x853c49e6748fea9bULL ^ seed;
    NextUInt32();
}

std::uint32_t Random::NextUInt32() {
    std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps a rotation of 0 from shifting by 32, which is undefined.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Reject the top values that would make the remainder uneven.
    std::uint32_t limit = static_cast<std::uint32_t>(0u - span) % span;
    std::uint32_t value;
    // For span 10 the limit is 2^32 mod 10 = 6, so draws 0 to 5 are repeated and every remainder
    // stays equally likely.
    do {
        value = NextUInt32();
    } while (value < limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + value % span);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out exactly.
    return static_cast<float>(NextUInt32() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value(); }

}  // namespace Vestrel::Engine
