// Integer bit operations of Math over int, uint, long, ulong and the integer
// vectors: population count, leading and trailing zero counts, bit reversal,
// rotations, rounding up to a power of two, integer logarithms, and the
// compression of a four-lane vector's masked lanes into a buffer.
// Branch-light, loop-free, exact.
// Signed arguments are handled as their two's-complement bit pattern; all
// arithmetic that could overflow runs on unsigned words.
#pragma once

#include <cstdint>
#include <cstring>

#include "mathematics/functions/de_bruijn_tables.h"
#include "mathematics/functions/lane_families.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics::Math {

// ---- CountBits: parallel bit sums, then one multiplication adds the bytes.

constexpr std::int32_t CountBits(std::uint32_t x) {
    std::uint32_t v = x - ((x >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return static_cast<std::int32_t>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}
constexpr std::int32_t CountBits(std::uint64_t x) {
    std::uint64_t v = x - ((x >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    return static_cast<std::int32_t>((((v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full) * 0x0101010101010101ull) >> 56);
}
constexpr std::int32_t CountBits(std::int32_t x) { return CountBits(static_cast<std::uint32_t>(x)); }
constexpr std::int32_t CountBits(std::int64_t x) { return CountBits(static_cast<std::uint64_t>(x)); }

// ---- LeadingZeroesCount: smear the highest set bit downward, then look up.

constexpr std::int32_t LeadingZeroesCount(std::uint32_t x) {
    if (x == 0) {
        return 32;
    }
    std::uint32_t v = x;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    // v = 2^(k+1) - 1, so v + 1 is 2^(k+1), wrapping to 0 for k = 31.
    return BitTables::s_debruijn32[((v + 1) * BitTables::DeBruijnLeading32) >> 27];
}
constexpr std::int32_t LeadingZeroesCount(std::uint64_t x) {
    if (x == 0) {
        return 64;
    }
    std::uint64_t v = x;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    v |= v >> 32;
    const std::uint64_t topBit = v - (v >> 1);
    return 63 - BitTables::s_debruijn64[(topBit * BitTables::DeBruijnLeading64) >> 58];
}
constexpr std::int32_t LeadingZeroesCount(std::int32_t x) { return LeadingZeroesCount(static_cast<std::uint32_t>(x)); }
constexpr std::int32_t LeadingZeroesCount(std::int64_t x) { return LeadingZeroesCount(static_cast<std::uint64_t>(x)); }

// ---- TrailingZeroesCount: isolate the lowest set bit, then look up. Zero
// isolates to 0, which reads the last entry (W - 1); adding 1 gives W.

constexpr std::int32_t TrailingZeroesCount(std::uint32_t x) {
    const std::uint32_t lowestBit = x & (0u - x);
    return BitTables::s_debruijnCtz32[(lowestBit * BitTables::DeBruijnTrailing32) >> 27] + (x == 0 ? 1 : 0);
}
constexpr std::int32_t TrailingZeroesCount(std::uint64_t x) {
    const std::uint64_t lowestBit = x & (0ull - x);
    return BitTables::s_debruijnCtz64[(lowestBit * BitTables::DeBruijnTrailing64) >> 58] + (x == 0 ? 1 : 0);
}
constexpr std::int32_t TrailingZeroesCount(std::int32_t x) { return TrailingZeroesCount(static_cast<std::uint32_t>(x)); }
constexpr std::int32_t TrailingZeroesCount(std::int64_t x) { return TrailingZeroesCount(static_cast<std::uint64_t>(x)); }

// ---- ReverseBits: swap neighbouring bits, pairs, nibbles, bytes, halves.

constexpr std::uint32_t ReverseBits(std::uint32_t x) {
    x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
    x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
    x = ((x >> 4) & 0x0F0F0F0Fu) | ((x & 0x0F0F0F0Fu) << 4);
    x = ((x >> 8) & 0x00FF00FFu) | ((x & 0x00FF00FFu) << 8);
    return (x >> 16) | (x << 16);
}
constexpr std::uint64_t ReverseBits(std::uint64_t x) {
    const auto low = static_cast<std::uint32_t>(x);
    const auto high = static_cast<std::uint32_t>(x >> 32);
    return (static_cast<std::uint64_t>(ReverseBits(low)) << 32) | ReverseBits(high);
}
constexpr std::int32_t ReverseBits(std::int32_t x) {
    return static_cast<std::int32_t>(ReverseBits(static_cast<std::uint32_t>(x)));
}
constexpr std::int64_t ReverseBits(std::int64_t x) {
    return static_cast<std::int64_t>(ReverseBits(static_cast<std::uint64_t>(x)));
}

// ---- RotateBitsLeft / RotateBitsRight: only the low 5 (64 bits: 6) bits of n
// count, so any n, negative or INT_MIN included, is a valid count.

constexpr std::uint32_t RotateBitsLeft(std::uint32_t x, std::int32_t n) {
    const auto count = static_cast<std::uint32_t>(n);
    return (x << (count & 31u)) | (x >> ((0u - count) & 31u));
}
constexpr std::uint64_t RotateBitsLeft(std::uint64_t x, std::int32_t n) {
    const auto count = static_cast<std::uint32_t>(n);
    return (x << (count & 63u)) | (x >> ((0u - count) & 63u));
}
constexpr std::uint32_t RotateBitsRight(std::uint32_t x, std::int32_t n) {
    const auto count = static_cast<std::uint32_t>(n);
    return (x >> (count & 31u)) | (x << ((0u - count) & 31u));
}
constexpr std::uint64_t RotateBitsRight(std::uint64_t x, std::int32_t n) {
    const auto count = static_cast<std::uint32_t>(n);
    return (x >> (count & 63u)) | (x << ((0u - count) & 63u));
}
constexpr std::int32_t RotateBitsLeft(std::int32_t x, std::int32_t n) {
    return static_cast<std::int32_t>(RotateBitsLeft(static_cast<std::uint32_t>(x), n));
}
constexpr std::int64_t RotateBitsLeft(std::int64_t x, std::int32_t n) {
    return static_cast<std::int64_t>(RotateBitsLeft(static_cast<std::uint64_t>(x), n));
}
constexpr std::int32_t RotateBitsRight(std::int32_t x, std::int32_t n) {
    return static_cast<std::int32_t>(RotateBitsRight(static_cast<std::uint32_t>(x), n));
}
constexpr std::int64_t RotateBitsRight(std::int64_t x, std::int32_t n) {
    return static_cast<std::int64_t>(RotateBitsRight(static_cast<std::uint64_t>(x), n));
}

// ---- CeilPow2: v = x - 1, smear, v + 1. The smear shifts are arithmetic
// (sign-filling) for signed types and logical for unsigned ones, so negative
// inputs give 0 and signed inputs past the top power of two give the minimum.

namespace BitDetail {
template <typename Word>
constexpr Word SmearDown(Word v) {
    v |= static_cast<Word>(v >> 1);
    v |= static_cast<Word>(v >> 2);
    v |= static_cast<Word>(v >> 4);
    v |= static_cast<Word>(v >> 8);
    v |= static_cast<Word>(v >> 16);
    if constexpr (sizeof(Word) == 8) {
        v |= static_cast<Word>(v >> 32);
    }
    return v;
}

// x - 1, smeared, + 1, with the wrapping steps done on the unsigned word.
template <typename Word, typename UnsignedWord>
constexpr Word CeilPow2(Word x) {
    const auto decremented = static_cast<Word>(static_cast<UnsignedWord>(x) - 1u);
    const Word smeared = SmearDown(decremented);
    return static_cast<Word>(static_cast<UnsignedWord>(smeared) + 1u);
}
}  // namespace BitDetail

constexpr std::int32_t CeilPow2(std::int32_t x) { return BitDetail::CeilPow2<std::int32_t, std::uint32_t>(x); }
constexpr std::uint32_t CeilPow2(std::uint32_t x) { return BitDetail::CeilPow2<std::uint32_t, std::uint32_t>(x); }
constexpr std::int64_t CeilPow2(std::int64_t x) { return BitDetail::CeilPow2<std::int64_t, std::uint64_t>(x); }
constexpr std::uint64_t CeilPow2(std::uint64_t x) { return BitDetail::CeilPow2<std::uint64_t, std::uint64_t>(x); }

// ---- CeilLog2 / FloorLog2 (32-bit only). CeilLog2 gives 32 for 0, for
// unsigned values above 2^31 and for negative ints except INT_MIN (31).
// FloorLog2 gives -1 for 0 and 31 for every negative int.

constexpr std::int32_t CeilLog2(std::uint32_t x) { return 32 - LeadingZeroesCount(x - 1u); }
constexpr std::int32_t CeilLog2(std::int32_t x) { return CeilLog2(static_cast<std::uint32_t>(x)); }
constexpr std::int32_t FloorLog2(std::uint32_t x) { return x == 0 ? -1 : 31 - LeadingZeroesCount(x); }
constexpr std::int32_t FloorLog2(std::int32_t x) { return FloorLog2(static_cast<std::uint32_t>(x)); }

// ---- Vector forms: the 32-bit rule on every lane, x first. Counts and
// logarithms give an Int vector of the same width; a rotation turns every
// lane by the same n.

template <IntegerVector V> constexpr auto CountBits(V x) { return MapLanes([](auto a) { return CountBits(a); }, x); }
template <IntegerVector V> constexpr auto LeadingZeroesCount(V x) {
    return MapLanes([](auto a) { return LeadingZeroesCount(a); }, x);
}
template <IntegerVector V> constexpr auto TrailingZeroesCount(V x) {
    return MapLanes([](auto a) { return TrailingZeroesCount(a); }, x);
}
template <IntegerVector V> constexpr V ReverseBits(V x) { return MapLanes([](auto a) { return ReverseBits(a); }, x); }
template <IntegerVector V> constexpr V RotateBitsLeft(V x, std::int32_t n) {
    return MapLanes([](auto a, std::int32_t count) { return RotateBitsLeft(a, count); }, x, n);
}
template <IntegerVector V> constexpr V RotateBitsRight(V x, std::int32_t n) {
    return MapLanes([](auto a, std::int32_t count) { return RotateBitsRight(a, count); }, x, n);
}
template <IntegerVector V> constexpr V CeilPow2(V x) { return MapLanes([](auto a) { return CeilPow2(a); }, x); }
template <IntegerVector V> constexpr auto CeilLog2(V x) { return MapLanes([](auto a) { return CeilLog2(a); }, x); }
template <IntegerVector V> constexpr auto FloorLog2(V x) { return MapLanes([](auto a) { return FloorLog2(a); }, x); }

// ---- Compress: the lanes of val whose mask lane is true, x first, go to
// output[index], output[index + 1], ...; the next free index is returned.
// The caller provides room for every element written; nothing is checked.

namespace BitDetail {
template <class Element, class V>
inline std::int32_t Compress(Element* output, std::int32_t index, V val, Mathematics::Bool4 mask) {
    static_assert(sizeof(Element) == 4 && sizeof(LaneType<V>) == 4);
    auto next = static_cast<std::uint32_t>(index);
    auto store = [&](bool selected, LaneType<V> lane) {
        if (selected) {
            // A raw 32-bit copy: a SoftFloat lane reaches a float buffer with
            // its bits unchanged, never through a float conversion.
            std::memcpy(output + static_cast<std::int32_t>(next), &lane, sizeof lane);
            ++next;
        }
    };
    store(Lane<0>(mask), Lane<0>(val));
    store(Lane<1>(mask), Lane<1>(val));
    store(Lane<2>(mask), Lane<2>(val));
    store(Lane<3>(mask), Lane<3>(val));
    return static_cast<std::int32_t>(next);
}
}  // namespace BitDetail

inline std::int32_t Compress(std::int32_t* output, std::int32_t index, Mathematics::Int4 val, Mathematics::Bool4 mask) {
    return BitDetail::Compress(output, index, val, mask);
}
inline std::int32_t Compress(std::uint32_t* output, std::int32_t index, Mathematics::UInt4 val,
                             Mathematics::Bool4 mask) {
    return BitDetail::Compress(output, index, val, mask);
}
inline std::int32_t Compress(float* output, std::int32_t index, Mathematics::Float4 val, Mathematics::Bool4 mask) {
    return BitDetail::Compress(output, index, val, mask);
}

}  // namespace Vestrel::Mathematics::Math
