// Floor, Ceil, Trunc and Round: integer steps on the bit pattern (Round uses
// three truncating additions to split off the fraction).
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

namespace {

constexpr SoftFloat Two23 = Value(0x4B000000u);       // 2^23
constexpr SoftFloat MinusTwo23 = Value(0xCB000000u);  // -2^23

}  // namespace

SoftFloat Floor(SoftFloat x) {
    std::uint32_t bits = Of(x);
    const int k = static_cast<int>(ExponentFieldOf(bits)) - 127;
    if (k > 22) return x;  // already an integer, or an infinity or NaN
    if (k < 0) {
        if (SignOf(bits) == 0) return Value(0);
        if (bits == SignBit) return x;  // -0
        return MinusOne;
    }
    const std::uint32_t fraction = FractionMask >> k;
    if ((bits & fraction) == 0) return x;
    if (SignOf(bits) != 0) bits += fraction;  // carries into the integer part
    return Value(bits & ~fraction);
}

SoftFloat Ceil(SoftFloat x) {
    std::uint32_t bits = Of(x);
    const int k = static_cast<int>(ExponentFieldOf(bits)) - 127;
    if (k > 22) return x;
    if (k < 0) {
        if (SignOf(bits) != 0) return Value(SignBit);  // -0, also for -0 itself
        if (bits == 0) return x;
        return One;
    }
    const std::uint32_t fraction = FractionMask >> k;
    if ((bits & fraction) == 0) return x;
    if (SignOf(bits) == 0) bits += fraction;
    return Value(bits & ~fraction);
}

SoftFloat Trunc(SoftFloat x) {
    const std::uint32_t bits = Of(x);
    const int k = static_cast<int>(ExponentFieldOf(bits)) - 118;
    if (k >= 32) return x;
    // Below 1 the mask keeps only the sign bit.
    const std::uint32_t fraction = k > 8 ? 0xFFFFFFFFu >> k : MagnitudeMask;
    if ((bits & fraction) == 0) return x;
    return Value(bits & ~fraction);
}

SoftFloat Round(SoftFloat x) {
    const std::uint32_t bits = Of(x);
    const std::uint32_t exponent = ExponentFieldOf(bits);
    if (exponent >= 150) return x;
    if (exponent < 126) return Value(0);
    const SoftFloat a = Magnitude(x);
    // The first addition truncates to an integer, so y = -(fraction of a).
    const SoftFloat y = ((a + Two23) + MinusTwo23) + (-a);
    SoftFloat r;
    if (!y.IsNaN() && y > Half) {
        r = (y + a) + MinusOne;
    } else if (!y.IsNaN() && y <= MinusHalf) {
        r = (y + a) + One;
    } else {
        r = y + a;
    }
    return Value((Of(r) & MagnitudeMask) | (bits & SignBit));
}

}  // namespace Vestrel::Mathematics::SoftFloatMath
