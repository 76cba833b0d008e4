// SoftFloat addition. Both significands get six guard bits; the one of the
// operand with the smaller exponent is shifted into place with an arithmetic
// shift, which floors it toward minus infinity when it is negative; the sum
// is then normalised with its low bits dropped. Two positive operands: the
// exact sum truncated toward zero. Two negative operands: the floor rounds
// the shifted magnitude up, so the result can be one unit in the last place
// larger in magnitude than the exact sum truncated (0xBDEDFFFF + 0xC1EFFF00
// gives 0xC1F0ED00, the exact sum truncated is 0xC1F0ECFF, and their
// positive counterparts give 0x41F0ECFF). Opposite signs: the floored
// intermediate can differ in the last bit from truncating the exact
// difference (1 - 2^-25 gives 0x3F7FFFFF). An exact zero sum is +0 whatever
// the signs. Operands more than 25 exponent fields apart give the larger one
// unchanged.
//
// Included by soft_float.h. The path for two normal operands is inline so it
// can be expanded at every call site; zeros, subnormals, infinities and NaNs
// take an out-of-line path through the same kernel.
#pragma once

#include <bit>
#include <cstdint>

#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_bits.h"
#include "mathematics/softfloat/soft_float_exceptional_operands.h"

namespace Vestrel::Mathematics {
namespace SoftFloatKernels {

inline constexpr int AddGuardBits = 6;
// Past this exponent-field difference the smaller operand is ignored entirely
// (1 + 2^-26 is 1).
inline constexpr std::uint32_t AddMaxExponentGap = 25;

// A sum's magnitude (1 to 2^31 - 1) with its top set bit moved to bit 23,
// the bits shifted out below dropped, and the change of exponent that moving
// it means (the top bit's old position less 23).
struct NormalizedSum {
    std::uint32_t significand;  // in [2^23, 2^24)
    std::int32_t exponentChange;
};
constexpr NormalizedSum NormalizeSum(std::uint32_t magnitude) {
    // The same bits as walking the tables (Clz, then s_normalizeAmounts to
    // shift by whole bytes, then s_msb for the rest), in fewer steps: the top
    // bit moves to bit 30 without loss, then down to bit 23.
    const int leadingZeros = std::countl_zero(magnitude);  // 1..31
    return {(magnitude << (leadingZeros - 1)) >> 7, 8 - leadingZeros};
}

// The sum of p and q, where |p| >= |q| and both significands (hidden bit
// included where the field is non-zero) are scaled as at exponent field
// `field`, q's shifted right by `shift` (at most 25).
//
// The signed sum S = ±P * 2^6 + ((±Q * 2^6) >> shift) has p's sign, or is 0,
// because |q| <= |p|; its magnitude is computed directly. Each term is below
// 2^30, so nothing overflows 32 bits.
constexpr std::uint32_t AddSignificands(std::uint32_t p, std::uint32_t q, std::uint32_t pSignificand,
                                        std::uint32_t qSignificand, std::uint32_t field, std::uint32_t shift) {
    using namespace SoftFloatBits;
    const std::int32_t qSignMask = static_cast<std::int32_t>(q) >> 31;  // 0 or -1
    const std::int32_t pSignMask = static_cast<std::int32_t>(p) >> 31;
    const std::int32_t qTerm =
        (((static_cast<std::int32_t>(qSignificand) ^ qSignMask) - qSignMask) * (1 << AddGuardBits)) >> shift;
    const auto magnitude = static_cast<std::uint32_t>(static_cast<std::int32_t>(pSignificand) * (1 << AddGuardBits) +
                                                      ((qTerm ^ pSignMask) - pSignMask));
    if (magnitude == 0) return 0;

    const NormalizedSum normalized = NormalizeSum(magnitude);
    const std::uint32_t significand = normalized.significand;
    const std::int32_t resultField = static_cast<std::int32_t>(field) - AddGuardBits + normalized.exponentChange;
    const std::uint32_t sign = SignOf(p);

    if (static_cast<std::uint32_t>(resultField) - 1u < 254u) [[likely]] {
        // The hidden bit of the significand carries into the field.
        return (sign << 31) + ((static_cast<std::uint32_t>(resultField) - 1u) << 23) + significand;
    }
    if (resultField >= 255) return SignedInfinity(sign);
    if (resultField >= -24) return Pack(sign, 0, significand >> (1 - resultField));
    return 0;
}

// Every case but two normal operands: an exponent-255 p, or a zero or
// subnormal q (and with it possibly p).
[[gnu::cold, gnu::noinline]] constexpr std::uint32_t AddGeneral(std::uint32_t p, std::uint32_t q) {
    using namespace SoftFloatBits;
    const std::uint32_t pField = ExponentFieldOf(p);
    const std::uint32_t qField = ExponentFieldOf(q);
    if (pField == MaxExponentField) return SoftFloatExceptionalOperands::AddInfinityOrNaN(p, q);
    const std::uint32_t gap = pField - qField;
    if (gap > AddMaxExponentGap) return p;
    // q is a zero or subnormal here: both are scaled as at p's exponent (1
    // when p is a subnormal too), q shifted by that exponent less one.
    if (pField == 0) return AddSignificands(p, q, FractionOf(p), FractionOf(q), 1, 0);
    return AddSignificands(p, q, HiddenBit | FractionOf(p), FractionOf(q), pField, pField - 1);
}

// p is the operand of larger (or equal) magnitude. That is the order by
// exponent field, with equal fields in either order: with equal fields the
// sum does not depend on which operand comes first, nor does the rule for
// two exponent-255 operands.
constexpr std::uint32_t InternalAdd(std::uint32_t p, std::uint32_t q) {
    using namespace SoftFloatBits;
    const std::uint32_t pField = ExponentFieldOf(p);
    const std::uint32_t qField = ExponentFieldOf(q);
    if (pField == MaxExponentField || qField == 0) [[unlikely]] return AddGeneral(p, q);
    const std::uint32_t gap = pField - qField;
    if (gap > AddMaxExponentGap) return p;
    return AddSignificands(p, q, HiddenBit | FractionOf(p), HiddenBit | FractionOf(q), pField, gap);
}

}  // namespace SoftFloatKernels

constexpr SoftFloat operator+(SoftFloat a, SoftFloat b) {
    using SoftFloatBits::MagnitudeOf;
    const std::uint32_t ra = a.RawValue();
    const std::uint32_t rb = b.RawValue();
    // Swapped without a branch: which operand is larger is data-dependent.
    const std::uint32_t swap = (ra ^ rb) & (0u - static_cast<std::uint32_t>(MagnitudeOf(ra) < MagnitudeOf(rb)));
    return SoftFloat::FromRaw(SoftFloatKernels::InternalAdd(ra ^ swap, rb ^ swap));
}

}  // namespace Vestrel::Mathematics
