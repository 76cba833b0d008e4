// Hypot: sqrt(a^2 + b^2) from a kernel that keeps the squares' low parts, for
// operands between 2^-50 and 2^50; others are scaled into that range first.
#include <bit>

#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

namespace {

// The kernel for 2^-50 <= b <= a <= 2^50 (bits of a >= bits of b).
SoftFloat Kernel(SoftFloat a, SoftFloat b) {
    const SoftFloat w = a - b;
    if (w > b) {
        const SoftFloat t1 = High20(a);
        const SoftFloat t2 = a - t1;
        return Sqrt((t1 * t1) - ((b * (-b)) - (t2 * (a + t1))));
    }
    const SoftFloat a2 = a + a;
    const SoftFloat y1 = High20(b);
    const SoftFloat y2 = b - y1;
    const SoftFloat t1 = Value(Of(a) + 0x00800000u);  // 2a with its low bits kept
    const SoftFloat t2 = a2 - t1;
    return Sqrt((t1 * y1) - ((w * (-w)) - ((t1 * y2) + (t2 * b))));
}

}  // namespace

SoftFloat Hypot(SoftFloat x, SoftFloat y) {
    SoftFloat a = Magnitude(x);
    SoftFloat b = Magnitude(y);
    if (Of(b) > Of(a)) {
        const SoftFloat larger = b;
        b = a;
        a = larger;
    }
    const std::uint32_t ha = Of(a);
    const std::uint32_t hb = Of(b);
    if (ha - hb > 0x0F000000u) return a + b;  // b is below 2^-30 a: a + b is a (or a NaN)
    if (ExponentFieldOf(ha) == MaxExponentField) {
        if (IsInfinityBits(ha) || IsInfinityBits(hb)) return SoftFloat::PositiveInfinity();
        return a + b;  // a NaN
    }
    if (IsZeroBits(hb)) return a;
    if (hb >= 0x26800000u && ha <= 0x58800000u) return Kernel(a, b);

    // Out of the kernel's range: either a > 2^50, or 0 < b < 2^-50 (and then
    // a < 2^-19 by the ratio test). Both operands are scaled by 2^-ea, where
    // ea is a's binary exponent, so that a lands in [1, 2). The ratio test
    // leaves b at least 2^-31 a when b is normal and at least 2^-53 a when it
    // is subnormal, so every square and product in the kernel stays finite
    // and normal. Multiplying by a power of two whose product stays normal is
    // exact (Scalbn takes factors beyond 2^127 in two steps and normalises
    // subnormal operands), so the result is the kernel's value for the scaled
    // operands times 2^ea: exact unless it overflows to infinity or is
    // subnormal (low bits dropped).
    std::int32_t ea = static_cast<std::int32_t>(ExponentFieldOf(ha)) - 127;
    if (ExponentFieldOf(ha) == 0) ea = -126 - (std::countl_zero(ha) - 8);
    a = Scalbn(a, -ea);
    b = Scalbn(b, -ea);
    return Scalbn(Kernel(a, b), ea);
}

}  // namespace Vestrel::Mathematics::SoftFloatMath
