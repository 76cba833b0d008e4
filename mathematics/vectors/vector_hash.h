// Math::Hash and Math::HashWide of the twelve vector types: integer
// arithmetic on the lanes' bit patterns with fixed per-type constants from
// the hash constant pool, so every platform computes the same values. Each
// type's GetHashCode is its Math::Hash read as a signed int.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "mathematics/vectors/hash_constant_pool.h"
#include "mathematics/vectors/lanes.h"

namespace Vestrel::Mathematics {

// The start of each vector type's windows in the hash constant pool: the
// type's constants are read from there in the layout of its family (numbers
// or bools), each vector being a one-column matrix.
constexpr int HashStartOf(std::type_identity<Bool2>) { return 0; }
constexpr int HashStartOf(std::type_identity<Int2>) { return 8; }
constexpr int HashStartOf(std::type_identity<UInt2>) { return 14; }
constexpr int HashStartOf(std::type_identity<Float2>) { return 20; }
constexpr int HashStartOf(std::type_identity<Bool3>) { return 24; }
constexpr int HashStartOf(std::type_identity<Int3>) { return 36; }
constexpr int HashStartOf(std::type_identity<UInt3>) { return 44; }
constexpr int HashStartOf(std::type_identity<Float3>) { return 52; }
constexpr int HashStartOf(std::type_identity<Bool4>) { return 170; }
constexpr int HashStartOf(std::type_identity<Int4>) { return 186; }
constexpr int HashStartOf(std::type_identity<UInt4>) { return 196; }
constexpr int HashStartOf(std::type_identity<Float4>) { return 206; }

// The 32 bits a number lane enters the hash with: a SoftFloat's pattern as
// stored (no canonical -0 or NaN), an int's two's complement bits.
constexpr std::uint32_t HashBits(SoftFloat lane) { return lane.RawValue(); }
constexpr std::uint32_t HashBits(std::int32_t lane) { return static_cast<std::uint32_t>(lane); }
constexpr std::uint32_t HashBits(std::uint32_t lane) { return lane; }

namespace VectorHashDetail {
// The lanes as the hash windows take them, x first.
template <Vector V>
constexpr std::array<std::uint32_t, LaneCount<V>> Bits(const V& v) {
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return std::array<std::uint32_t, LaneCount<V>>{HashBits(Lane<I>(v))...};
    }(std::make_integer_sequence<int, LaneCount<V>>{});
}
template <Vector V>
constexpr std::array<bool, LaneCount<V>> Truths(const V& v) {
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return std::array<bool, LaneCount<V>>{Lane<I>(v)...};
    }(std::make_integer_sequence<int, LaneCount<V>>{});
}
}  // namespace VectorHashDetail

// The per-row hashes of a HashWide as the UInt vector it returns, row 0 in x.
template <std::size_t N>
constexpr VectorOf<std::uint32_t, static_cast<int>(N)> WideHashVector(const std::array<std::uint32_t, N>& rows) {
    return std::apply([](auto... row) { return VectorOf<std::uint32_t, static_cast<int>(N)>{row...}; }, rows);
}

namespace Math {

template <Vector V>
constexpr std::uint32_t Hash(const V& v) {
    constexpr int start = HashStartOf(std::type_identity<V>{});
    if constexpr (BoolVector<V>) {
        return HashWindow::BoolHash<start, LaneCount<V>>(VectorHashDetail::Truths(v));
    } else {
        return HashWindow::NumberHash<start>(VectorHashDetail::Bits(v));
    }
}

// One hash per lane, each depending on that lane alone.
template <Vector V>
constexpr VectorOf<std::uint32_t, LaneCount<V>> HashWide(const V& v) {
    constexpr int start = HashStartOf(std::type_identity<V>{});
    if constexpr (BoolVector<V>) {
        return WideHashVector(HashWindow::BoolHashWide<start, LaneCount<V>>(VectorHashDetail::Truths(v)));
    } else {
        return WideHashVector(HashWindow::NumberHashWide<start, LaneCount<V>>(VectorHashDetail::Bits(v)));
    }
}

}  // namespace Math

}  // namespace Vestrel::Mathematics
