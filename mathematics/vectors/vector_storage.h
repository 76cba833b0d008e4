// The fields of the vector types and the constructors that fill them from a
// list of lanes, written once per lane count: VectorStorage4<Int4> gives Int4
// its fields x, y, z, w and the constructors (x, y, z, w), (x, y, zw),
// (x, yz, w), (x, yzw), (xy, z, w), (xy, zw), (xyz, w) and (v), which sets
// every lane to v. A vector type inherits them with `using`. The lanes of
// the parameters fill x, y, z, w in turn, in parameter order.
//
// A lane is stored as its value type, except a bool lane, which is one byte
// holding 1 or 0. (Bool2, with its upper-case fields, has its own.)
//
// A float or integer vector is built from a bool only when asked to:
// Float4(true) compiles, Float4 f = true; and v * true do not. Each type
// declares its own explicit constructor from bool; the deleted converting
// constructor below is what a bool meets everywhere else, where it would
// otherwise promote to int and take the type's implicit int conversion.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics {

template <class V>
using StoredLane = std::conditional_t<BoolVector<V>, std::uint8_t, LaneType<V>>;

template <class V>
constexpr StoredLane<V> StoreLane(LaneType<V> lane) {
    if constexpr (BoolVector<V>) return BoolLaneByte(lane);
    else return lane;
}

template <class V>
class VectorStorage2 {
    using L = LaneType<V>;

public:
    StoredLane<V> x{};
    StoredLane<V> y{};

    constexpr VectorStorage2() = default;
    constexpr VectorStorage2(L x, L y) : x(StoreLane<V>(x)), y(StoreLane<V>(y)) {}
    constexpr VectorStorage2(L v) : VectorStorage2(v, v) {}
    template <std::same_as<bool> B>
        requires(!BoolVector<V>)
    VectorStorage2(B) = delete;
};

template <class V>
class VectorStorage3 {
    using L = LaneType<V>;
    using V2 = VectorOf<L, 2>;

public:
    StoredLane<V> x{};
    StoredLane<V> y{};
    StoredLane<V> z{};

    constexpr VectorStorage3() = default;
    constexpr VectorStorage3(L x, L y, L z) : x(StoreLane<V>(x)), y(StoreLane<V>(y)), z(StoreLane<V>(z)) {}
    constexpr VectorStorage3(L x, V2 yz) : VectorStorage3(x, Lane<0>(yz), Lane<1>(yz)) {}
    constexpr VectorStorage3(V2 xy, L z) : VectorStorage3(Lane<0>(xy), Lane<1>(xy), z) {}
    constexpr VectorStorage3(L v) : VectorStorage3(v, v, v) {}
    template <std::same_as<bool> B>
        requires(!BoolVector<V>)
    VectorStorage3(B) = delete;
};

template <class V>
class VectorStorage4 {
    using L = LaneType<V>;
    using V2 = VectorOf<L, 2>;
    using V3 = VectorOf<L, 3>;

public:
    StoredLane<V> x{};
    StoredLane<V> y{};
    StoredLane<V> z{};
    StoredLane<V> w{};

    constexpr VectorStorage4() = default;
    constexpr VectorStorage4(L x, L y, L z, L w)
        : x(StoreLane<V>(x)), y(StoreLane<V>(y)), z(StoreLane<V>(z)), w(StoreLane<V>(w)) {}
    constexpr VectorStorage4(L x, L y, V2 zw) : VectorStorage4(x, y, Lane<0>(zw), Lane<1>(zw)) {}
    constexpr VectorStorage4(L x, V2 yz, L w) : VectorStorage4(x, Lane<0>(yz), Lane<1>(yz), w) {}
    constexpr VectorStorage4(L x, V3 yzw) : VectorStorage4(x, Lane<0>(yzw), Lane<1>(yzw), Lane<2>(yzw)) {}
    constexpr VectorStorage4(V2 xy, L z, L w) : VectorStorage4(Lane<0>(xy), Lane<1>(xy), z, w) {}
    constexpr VectorStorage4(V2 xy, V2 zw) : VectorStorage4(Lane<0>(xy), Lane<1>(xy), Lane<0>(zw), Lane<1>(zw)) {}
    constexpr VectorStorage4(V3 xyz, L w) : VectorStorage4(Lane<0>(xyz), Lane<1>(xyz), Lane<2>(xyz), w) {}
    constexpr VectorStorage4(L v) : VectorStorage4(v, v, v, v) {}
    template <std::same_as<bool> B>
        requires(!BoolVector<V>)
    VectorStorage4(B) = delete;
};

}  // namespace Vestrel::Mathematics
