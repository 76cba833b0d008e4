// Four SoftFloat lanes added, subtracted or multiplied at once, each lane the
// bits of the scalar operator (soft_float_add.h, soft_float_mul.h).
//
// On x86-64 the lanes go through 128-bit integer instructions (SSE2, which
// every x86-64 processor has): each step of the scalar kernel for two normal
// operands is done in all four lanes without a branch, with per-lane shifts
// built from fixed shifts and selects. A lane the scalar kernel would send
// elsewhere (a zero, subnormal, infinity or NaN operand, a result that
// overflows or leaves the normal range) is marked in a lane mask; when any lane
// is marked, those lanes are recomputed with the scalar operator. On other
// processors, and in constant expressions, every lane is the scalar operator.
//
// Internal to the vector folder: the vector operators call these.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

#include "mathematics/softfloat/soft_float.h"

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vestrel::Mathematics::FourLaneKernels {

// The raw patterns of four lanes, x first.
using LaneBits = std::array<std::uint32_t, 4>;

// The scalar operators on raw patterns: the reference every lane must match,
// and the path of lanes the lane kernels do not take.
struct ScalarAdd {
    constexpr std::uint32_t operator()(std::uint32_t a, std::uint32_t b) const {
        return (SoftFloat::FromRaw(a) + SoftFloat::FromRaw(b)).RawValue();
    }
};
struct ScalarMultiply {
    constexpr std::uint32_t operator()(std::uint32_t a, std::uint32_t b) const {
        return (SoftFloat::FromRaw(a) * SoftFloat::FromRaw(b)).RawValue();
    }
};

template <class Op>
constexpr LaneBits EachLane(Op op, const LaneBits& a, const LaneBits& b) {
    return {op(a[0], b[0]), op(a[1], b[1]), op(a[2], b[2]), op(a[3], b[3])};
}

// b with every sign bit flipped: a - b is a + (-b), lane by lane as for the
// scalar operator.
constexpr LaneBits Negated(const LaneBits& b) {
    constexpr std::uint32_t sign = SoftFloatBits::SignBit;
    return {b[0] ^ sign, b[1] ^ sign, b[2] ^ sign, b[3] ^ sign};
}

#if defined(__x86_64__) && defined(__SSE2__)
inline constexpr bool HasLanePath = true;

namespace Sse2 {

using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using I32x4 = std::int32_t __attribute__((vector_size(16)));
using U64x2 = std::uint64_t __attribute__((vector_size(16)));

inline I32x4 AsSigned(U32x4 v) { return std::bit_cast<I32x4>(v); }
inline U32x4 AsUnsigned(I32x4 v) { return std::bit_cast<U32x4>(v); }

// Per lane: ifSet where the mask lane is all ones, ifClear where it is zero.
template <class V>
inline V Select(I32x4 mask, V ifSet, V ifClear) {
    const V m = std::bit_cast<V>(mask);
    return (ifSet & m) | (ifClear & ~m);
}

// The lanes' results, and bit i of scalarLanes set when lane i is to be
// recomputed with the scalar operator (it then holds anything).
struct LaneResult {
    U32x4 bits;
    int scalarLanes;
};

// The results, with the lanes whose mask lane is clear marked for the scalar
// operator.
inline LaneResult WithScalarLanes(U32x4 bits, I32x4 exact) {
    return {bits, _mm_movemask_ps(std::bit_cast<__m128>(exact)) ^ 0xF};
}

// Per lane: the field less one at bit 23 in 0..253 (the rest of the lane
// clear), that is a result field in 1..254. One signed compare after moving
// the unsigned range down by 2^31.
inline I32x4 InsideNormalFields(U32x4 fieldBits) {
    constexpr std::uint32_t bias = 0x80000000u;
    return AsSigned(fieldBits ^ bias) < static_cast<std::int32_t>((254u << SoftFloatBits::FractionBits) ^ bias);
}

// v >> amount arithmetically in every lane, amount (below 2^32) read whole:
// 32 and more fill the lane with its sign. The processor shifts all lanes by
// one count, so lane i is taken from v shifted by lane i's amount.
inline I32x4 ShiftRightArithmetic(I32x4 v, U32x4 amount) {
    const __m128i x = std::bit_cast<__m128i>(v);
    const __m128i count = std::bit_cast<__m128i>(amount);
    // Each count moved alone into the low 64 bits, the rest zero.
    const __m128i byLane0 = _mm_sra_epi32(x, _mm_and_si128(count, _mm_set_epi32(0, 0, 0, -1)));
    const __m128i byLane1 = _mm_sra_epi32(x, _mm_srli_epi64(count, 32));
    const __m128i byLane2 = _mm_sra_epi32(x, _mm_unpackhi_epi32(count, _mm_setzero_si128()));
    const __m128i byLane3 = _mm_sra_epi32(x, _mm_srli_si128(count, 12));
    // Lane i of byLane i: (0, 0, 1, 1) and (2, 2, 3, 3), then every other one.
    const __m128 low = _mm_shuffle_ps(_mm_castsi128_ps(byLane0), _mm_castsi128_ps(byLane1), _MM_SHUFFLE(1, 1, 0, 0));
    const __m128 high = _mm_shuffle_ps(_mm_castsi128_ps(byLane2), _mm_castsi128_ps(byLane3), _MM_SHUFFLE(3, 3, 2, 2));
    return std::bit_cast<I32x4>(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
}

// A sum's magnitude (below 2^31) shifted left until its top bit is bit 30,
// and the field at bit 23 lowered by one for each place it moved: the same
// as the scalar NormalizeSum, one halving step of the distance at a time.
struct Normalized {
    U32x4 magnitude;  // top bit at 30, or 0
    U32x4 exponentBits;
};
template <int Shift>
inline Normalized NormalizeStep(Normalized v) {
    // A signed compare is exact: the magnitude is below 2^31.
    const I32x4 highEnough = AsSigned(v.magnitude) > (1 << (31 - Shift)) - 1;
    return {Select(highEnough, v.magnitude, v.magnitude << Shift),
            v.exponentBits - (~AsUnsigned(highEnough) & (static_cast<std::uint32_t>(Shift) << SoftFloatBits::FractionBits))};
}
inline Normalized Normalize(U32x4 magnitude, U32x4 exponentBits) {
    Normalized v{magnitude, exponentBits};
    v = NormalizeStep<16>(v);
    v = NormalizeStep<8>(v);
    v = NormalizeStep<4>(v);
    v = NormalizeStep<2>(v);
    return NormalizeStep<1>(v);
}

// InternalAdd for two normal operands, in four lanes: the operands ordered by
// magnitude, the smaller one's signed significand with its guard bits shifted
// arithmetically by the exponent gap, the sum normalised with its low bits
// dropped; an exact zero is +0. Past AddMaxExponentGap q's term is taken as 0,
// which normalises back to p unchanged, as the scalar kernel returns it. A
// lane is left to the scalar operator when p's field is 255 or q's is 0 (as
// the scalar kernel tests it), or when the result field of a non-zero sum
// leaves 1..254.
inline LaneResult AddNormalLanes(U32x4 a, U32x4 b) {
    using namespace SoftFloatBits;
    using SoftFloatKernels::AddGuardBits;
    const U32x4 swap = (a ^ b) & AsUnsigned(AsSigned(a & MagnitudeMask) < AsSigned(b & MagnitudeMask));
    const U32x4 p = a ^ swap;
    const U32x4 q = b ^ swap;
    const U32x4 pExponent = p & ExponentFieldMask;
    const U32x4 qExponent = q & ExponentFieldMask;
    const U32x4 gap = (pExponent - qExponent) >> FractionBits;
    const I32x4 farApart = AsSigned(gap) > static_cast<std::int32_t>(SoftFloatKernels::AddMaxExponentGap);

    const I32x4 qSign = AsSigned(q) >> 31;
    const I32x4 pSign = AsSigned(p) >> 31;
    const I32x4 qScaled = AsSigned(((q & FractionMask) | HiddenBit) << AddGuardBits);
    const I32x4 qTerm = ShiftRightArithmetic((qScaled ^ qSign) - qSign, gap) & ~farApart;
    const U32x4 magnitude = (((p & FractionMask) | HiddenBit) << AddGuardBits) + AsUnsigned((qTerm ^ pSign) - pSign);

    // The result field less one, at bit 23: p's field less the places moved.
    const Normalized sum = Normalize(magnitude, pExponent);
    const U32x4 packed = (p & SignBit) + sum.exponentBits + (sum.magnitude >> 7);
    const I32x4 zero = AsSigned(magnitude) == 0;

    const I32x4 special = (pExponent == ExponentFieldMask) | (qExponent == 0u);
    return WithScalarLanes(packed & ~AsUnsigned(zero), ~special & (InsideNormalFields(sum.exponentBits) | zero));
}

// The scalar operator* for two normal operands, in four lanes: the 48-bit
// product of the significands plus 2^23 - 1 when the sign is negative, shifted
// down 23 bits, one more bit dropped when it reaches 2^24. A lane is left to
// the scalar operator when an operand is not normal or the result field leaves
// 1..254.
inline LaneResult MultiplyNormalLanes(U32x4 a, U32x4 b) {
    using namespace SoftFloatBits;
    const U32x4 sign = a ^ b;
    const __m128i left = std::bit_cast<__m128i>((a & FractionMask) | HiddenBit);
    const __m128i right = std::bit_cast<__m128i>((b & FractionMask) | HiddenBit);
    const U64x2 evenProducts = std::bit_cast<U64x2>(_mm_mul_epu32(left, right));
    const U64x2 oddProducts = std::bit_cast<U64x2>(_mm_mul_epu32(_mm_srli_epi64(left, 32), _mm_srli_epi64(right, 32)));
    const U64x2 roundUp = std::bit_cast<U64x2>(AsUnsigned(AsSigned(sign) >> 31) & ((1u << 23) - 1u));
    const U64x2 even = (evenProducts + (roundUp & 0xFFFFFFFFu)) >> 23;
    const U64x2 odd = (oddProducts + (roundUp >> 32)) >> 23;
    const U32x4 magnitude = std::bit_cast<U32x4>(even | (odd << 32));  // below 2^25

    const U32x4 carry = magnitude >> 24;
    const U32x4 significand = Select(AsSigned(0u - carry), magnitude >> 1, magnitude);
    // The result field less one at bit 23, as in the scalar operator; it
    // wraps to a huge value when it is negative.
    const U32x4 fieldBits =
        (a & ExponentFieldMask) + (b & ExponentFieldMask) + (carry << FractionBits) - (128u << FractionBits);
    // A field plus one has bits 1-7 clear only for 0 and 255.
    const I32x4 special = (((a + HiddenBit) & 0x7F000000u) == 0u) | (((b + HiddenBit) & 0x7F000000u) == 0u);
    return WithScalarLanes((sign & SignBit) + fieldBits + significand, ~special & InsideNormalFields(fieldBits));
}

// The lane kernel of each scalar operator.
inline LaneResult NormalLanes(ScalarAdd, U32x4 a, U32x4 b) { return AddNormalLanes(a, b); }
inline LaneResult NormalLanes(ScalarMultiply, U32x4 a, U32x4 b) { return MultiplyNormalLanes(a, b); }

}  // namespace Sse2

// The lanes whose bit in scalarLanes is set, recomputed with the scalar
// operator; out of line, since special lanes are rare.
template <class Op>
[[gnu::cold, gnu::noinline]] LaneBits FixLanes(Sse2::LaneResult lanes, Sse2::U32x4 left, Sse2::U32x4 right, Op op) {
    // The operands come as vectors, in registers, so that the common path
    // keeps no copy of them in memory.
    const auto a = std::bit_cast<LaneBits>(left);
    const auto b = std::bit_cast<LaneBits>(right);
    LaneBits result = std::bit_cast<LaneBits>(lanes.bits);
    for (int lane = 0; lane < 4; ++lane) {
        const auto i = static_cast<std::size_t>(lane);
        if ((lanes.scalarLanes & (1 << lane)) != 0) result[i] = op(a[i], b[i]);
    }
    return result;
}
#else
inline constexpr bool HasLanePath = false;
#endif

// op in every lane: its lane kernel where there is one, outside constant
// expressions, with the lanes it leaves recomputed by op itself.
template <class Op>
constexpr LaneBits OnEveryLane(Op op, const LaneBits& a, const LaneBits& b) {
#if defined(__x86_64__) && defined(__SSE2__)
    if (!std::is_constant_evaluated()) {
        const auto left = std::bit_cast<Sse2::U32x4>(a);
        const auto right = std::bit_cast<Sse2::U32x4>(b);
        const Sse2::LaneResult lanes = Sse2::NormalLanes(op, left, right);
        if (lanes.scalarLanes != 0) [[unlikely]] return FixLanes(lanes, left, right, op);
        return std::bit_cast<LaneBits>(lanes.bits);
    }
#endif
    return EachLane(op, a, b);
}

constexpr LaneBits Add(const LaneBits& a, const LaneBits& b) { return OnEveryLane(ScalarAdd{}, a, b); }
constexpr LaneBits Subtract(const LaneBits& a, const LaneBits& b) { return Add(a, Negated(b)); }
constexpr LaneBits Multiply(const LaneBits& a, const LaneBits& b) { return OnEveryLane(ScalarMultiply{}, a, b); }

}  // namespace Vestrel::Mathematics::FourLaneKernels
