// Math::Shuffle: a lane, or a new vector of up to four lanes, picked from the
// lanes of two vectors a and b of one type by ShuffleComponent values. The
// result is of the operands' family with one lane per component given.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics::Math {

// Bit 2 picks the operand (0: a, 1: b), the two low bits the lane (0 x,
// 1 y, 2 z, 3 w). A component naming a lane the operands lack, or any value
// above 7, is invalid.
enum class ShuffleComponent : std::uint8_t {
    LeftX = 0,
    LeftY = 1,
    LeftZ = 2,
    LeftW = 3,
    RightX = 4,
    RightY = 5,
    RightZ = 6,
    RightW = 7,
};

// The component's name ("LeftZ"), or its decimal number when it has none.
std::string ToString(ShuffleComponent component);

namespace Detail {

// Throws Core::ArgumentException: "Invalid shuffle component: " and the
// component's text, or the bare "Invalid shuffle component" when bare is set
// (the Float4 functions say no more).
[[noreturn]] void ThrowInvalidShuffleComponent(ShuffleComponent component, bool bare);

// The lane that component picks from a or b, unchanged; throws for a
// component invalid for V. Internal to the package: callers use Shuffle.
template <Vector V>
constexpr LaneType<V> SelectShuffleComponent(const V& a, const V& b, ShuffleComponent component) {
    const auto value = static_cast<unsigned>(component);
    const int lane = static_cast<int>(value & 3u);
    if (value > 7u || lane >= LaneCount<V>) {
        ThrowInvalidShuffleComponent(component, std::same_as<V, Mathematics::Float4>);
    }
    return value < 4u ? LaneAt(a, lane) : LaneAt(b, lane);
}

}  // namespace Detail

// The components are examined x first; the first invalid one throws
// Core::ArgumentException and the ones after it are not looked at.
template <Vector V>
constexpr LaneType<V> Shuffle(const V& a, const V& b, ShuffleComponent x) {
    return Detail::SelectShuffleComponent(a, b, x);
}
template <Vector V>
constexpr VectorOf<LaneType<V>, 2> Shuffle(const V& a, const V& b, ShuffleComponent x, ShuffleComponent y) {
    // A braced list evaluates in order: x, then y.
    return {Detail::SelectShuffleComponent(a, b, x), Detail::SelectShuffleComponent(a, b, y)};
}
template <Vector V>
constexpr VectorOf<LaneType<V>, 3> Shuffle(const V& a, const V& b, ShuffleComponent x, ShuffleComponent y,
                                           ShuffleComponent z) {
    return {Detail::SelectShuffleComponent(a, b, x), Detail::SelectShuffleComponent(a, b, y),
            Detail::SelectShuffleComponent(a, b, z)};
}
template <Vector V>
constexpr VectorOf<LaneType<V>, 4> Shuffle(const V& a, const V& b, ShuffleComponent x, ShuffleComponent y,
                                           ShuffleComponent z, ShuffleComponent w) {
    return {Detail::SelectShuffleComponent(a, b, x), Detail::SelectShuffleComponent(a, b, y),
            Detail::SelectShuffleComponent(a, b, z), Detail::SelectShuffleComponent(a, b, w)};
}

}  // namespace Vestrel::Mathematics::Math
