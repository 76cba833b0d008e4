// Acos and Asin: a rational kernel around 0, and half-angle reductions
// through Sqrt beyond |x| = 0.5.
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

namespace {

constexpr SoftFloat PIO2Hi = Value(0x3FC90FDAu);
constexpr SoftFloat PIO2Lo = Value(0x33A22168u);
constexpr SoftFloat Two120Inverse = Value(0x03800000u);  // 2^-120
constexpr SoftFloat PS0 = Value(0x3E2AAA75u);
constexpr SoftFloat PS1 = Value(0xBD2F13BAu);
constexpr SoftFloat PS2 = Value(0xBC0DD36Bu);
constexpr SoftFloat QS1 = Value(0xBF34E5AEu);

// (asin(sqrt z) / sqrt z - 1) / z, approximately.
SoftFloat R(SoftFloat z) {
    return (z * (PS0 + (z * (PS1 + (z * PS2))))) / (One + (z * QS1));
}

}  // namespace

SoftFloat Acos(SoftFloat x) {
    const std::uint32_t hx = Of(x);
    const std::uint32_t ix = hx & MagnitudeMask;
    if (ExponentFieldOf(hx) >= 127) {  // |x| >= 1, infinities, NaNs
        if (hx == SoftFloat::RawOne) return Value(0);
        if (hx == SoftFloat::RawMinusOne) return (Two * PIO2Hi) + Two120Inverse;
        return SoftFloat::NaN();
    }
    if (ix < 0x3F000000u) {  // |x| < 0.5
        if (ix <= 0x32800000u) return PIO2Hi + Two120Inverse;
        return PIO2Hi - (x - (PIO2Lo - (x * R(x * x))));
    }
    // |x| >= 0.5: the sign bit picks the branch, so -0.5 takes the first.
    if (SignOf(hx) != 0) {
        const SoftFloat z = (One + x) * Half;
        const SoftFloat s = Sqrt(z);
        const SoftFloat w = (R(z) * s) - PIO2Lo;
        return Two * (PIO2Hi - (s + w));
    }
    const SoftFloat z = (One - x) * Half;
    const SoftFloat s = Sqrt(z);
    const SoftFloat df = High20(s);
    const SoftFloat c = (z - (df * df)) / (s + df);
    const SoftFloat w = (R(z) * s) + c;
    return Two * (df + w);
}

SoftFloat Asin(SoftFloat x) { return HalfPI - Acos(x); }

}  // namespace Vestrel::Mathematics::SoftFloatMath
