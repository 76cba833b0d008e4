// Addition. Both mantissas get six guard bits; the smaller operand's is
// shifted into place with an arithmetic shift, which floors it toward minus
// infinity when it is negative; the sum is then normalised with its low bits
// dropped. One sign: the exact sum truncated toward zero. Opposite signs: the
// floored intermediate can differ in the last bit from truncating the exact
// difference. An exact zero sum is +0 whatever the signs.
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/softfloat/soft_float_bits.h"
#include "mathematics/softfloat/soft_float_special_cases.h"

namespace Vestrel::Mathematics {
namespace {

constexpr int GuardBits = 6;
// Past this exponent difference the smaller operand is ignored entirely.
constexpr std::uint32_t MaxExponentGap = 25;

// p is the operand with the larger (or equal) exponent field.
std::uint32_t InternalAdd(std::uint32_t p, std::uint32_t q) {
    using namespace SoftFloatBits;
    if (const auto special = SoftFloatSpecialCases::Add(p, q)) return *special;

    const std::uint32_t pField = ExponentFieldOf(p);
    const std::uint32_t qField = ExponentFieldOf(q);
    const std::uint32_t gap = pField - qField;
    if (gap > MaxExponentGap) return p;

    // Signed mantissas with the hidden bit where the field is non-zero. A
    // subnormal q is scaled as exponent 1, and so is a subnormal p.
    const std::int32_t pMantissa = Mantissa(p);
    const std::int32_t qMantissa = Mantissa(q);
    std::int32_t exponent;
    std::uint32_t shift;
    if (qField != 0) {
        exponent = static_cast<std::int32_t>(pField);
        shift = gap;
    } else {
        exponent = pField != 0 ? static_cast<std::int32_t>(pField) : 1;
        shift = static_cast<std::uint32_t>(exponent - 1);
    }

    // |sum| < 2^31: each term is below 2^30.
    const std::int32_t sum = pMantissa * (1 << GuardBits) + ((qMantissa * (1 << GuardBits)) >> shift);
    if (sum == 0) return 0;

    const std::uint32_t sign = sum < 0 ? 1u : 0u;
    const std::uint32_t magnitude = sign != 0 ? 0u - static_cast<std::uint32_t>(sum) : static_cast<std::uint32_t>(sum);
    // Bring the top bit into bits 23..30 by whole bytes, then down to bit 23.
    const int byteShift = s_normalizeAmounts[static_cast<std::size_t>(Clz(magnitude))];
    const std::uint32_t widened = magnitude << byteShift;
    const int bitShift = BitScanReverse8(static_cast<int>(widened >> 23));
    const std::uint32_t mantissa = widened >> bitShift;
    const std::int32_t field = exponent - GuardBits - byteShift + bitShift;

    if (field >= 255) return SignedInfinity(sign);
    if (field >= 1) return Pack(sign, static_cast<std::uint32_t>(field), mantissa & FractionMask);
    if (field >= -24) return Pack(sign, 0, mantissa >> (1 - field));
    return 0;
}

}  // namespace

// Equal exponent fields keep a first (it matters only for which NaN comes
// back, and the special cases give the created NaN for two different ones).
SoftFloat operator+(SoftFloat a, SoftFloat b) {
    using SoftFloatBits::ExponentFieldOf;
    const std::uint32_t ra = a.RawValue();
    const std::uint32_t rb = b.RawValue();
    return SoftFloat::FromRaw(ExponentFieldOf(ra) >= ExponentFieldOf(rb) ? InternalAdd(ra, rb) : InternalAdd(rb, ra));
}

}  // namespace Vestrel::Mathematics
