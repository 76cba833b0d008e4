// Atan and Atan2: reduction to |t| < 0.4375 around atan(0.5), atan(1),
// atan(1.5) or atan(inf), and an odd series for the rest.
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

namespace {

// High and low parts of atan 0.5, atan 1, atan 1.5 and atan inf.
constexpr SoftFloat s_atanHi[4] = {Value(0x3EED6338u), Value(0x3F490FDAu), Value(0x3F7B985Eu),
                                   Value(0x3FC90FDAu)};
constexpr SoftFloat s_atanLO[4] = {Value(0x31AC3769u), Value(0x33222168u), Value(0x33140FB4u),
                                   Value(0x33A22168u)};
// The series coefficients aT0..aT4.
constexpr SoftFloat s_aT[5] = {Value(0x3EAAAAA9u), Value(0xBE4CCA98u), Value(0x3E11F50Du),
                               Value(0xBDDA1247u), Value(0x3D7CAC25u)};

constexpr SoftFloat Two120Inverse = Value(0x03800000u);  // 2^-120
constexpr SoftFloat PiCorrection = Value(0x33BBBD2Eu);  // 8.74227766e-08, by which PI exceeds pi
constexpr SoftFloat OneAndHalf = Value(0x3FC00000u);

}  // namespace

SoftFloat Atan(SoftFloat x) {
    const std::uint32_t hx = Of(x);
    const std::uint32_t ix = hx & MagnitudeMask;
    const std::uint32_t e = ExponentFieldOf(hx);
    if (e >= 153) {  // |x| >= 2^26, infinities, NaNs
        if (IsNaNBits(hx)) return x;
        // The exponent fields are 127 and 7, further apart than the 25 that addition takes in, so
        // z is exactly s_atanHi[3]; the sign of x is then set in its bits.
        const SoftFloat z = s_atanHi[3] + Two120Inverse;
        return Value(Of(z) | (hx & SignBit));
    }
    int id = -1;
    SoftFloat t = x;
    if (ix < 0x3EE00000u) {  // |x| < 0.4375
        // The first series term changes x by about x^2 / 3 of itself, here under 2^-25, too little
        // for a 24-bit significand to show.
        if (e < 115) return x;  // |x| < 2^-12
    } else {
        // With c the point reduced to, atan(a) = atan(c) + atan((a - c) / (1 + c * a)). For c =
        // 0.5 both halves of the fraction are doubled, so a = 0.5 gives t = 0 and the result is
        // atan 0.5 itself. As c goes to infinity the fraction becomes -1 / a.
        const SoftFloat a = Magnitude(x);
        if (ix < 0x3F300000u) {         // 0.4375 <= |x| < 0.6875
            id = 0;
            t = ((Two * a) - One) / (Two + a);
        } else if (ix < 0x3F980000u) {  // 0.6875 <= |x| < 1.1875
            id = 1;
            t = (a - One) / (a + One);
        } else if (ix < 0x401C0000u) {  // 1.1875 <= |x| < 2.4375
            id = 2;
            t = (a - OneAndHalf) / (One + (OneAndHalf * a));
        } else {                        // 2.4375 <= |x| < 2^26
            id = 3;
            t = MinusOne / a;
        }
    }
    const SoftFloat z = t * t;
    const SoftFloat w = z * z;
    // s1 takes the odd powers of z and s2 the even ones, so atan(t) is t - t * (s1 + s2).
    const SoftFloat s1 = z * (s_aT[0] + (w * (s_aT[2] + (w * s_aT[4]))));
    const SoftFloat s2 = w * (s_aT[1] + (w * s_aT[3]));
    if (id < 0) return t - (t * (s1 + s2));
    // The small terms are combined before they meet the high part, which would otherwise swallow
    // the low part. The reduction used |x|, so the sign goes back on afterwards.
    const SoftFloat result = s_atanHi[id] - (((t * (s1 + s2)) - s_atanLO[id]) - t);
    return SignOf(hx) != 0 ? Value(Of(result) | SignBit) : result;
}

SoftFloat Atan2(SoftFloat y, SoftFloat x) {
    const std::uint32_t hx = Of(x);
    const std::uint32_t hy = Of(y);
    if (IsNaNBits(hx) || IsNaNBits(hy)) return x + y;
    if (hx == SoftFloat::RawOne) return Atan(y);
    const std::uint32_t m = 2 * SignOf(hx) + SignOf(hy);  // quadrant: x's sign, then y's
    const std::uint32_t ix = hx & MagnitudeMask;
    const std::uint32_t iy = hy & MagnitudeMask;
    const SoftFloat minusPI = Value(0xC0490FDBu);

    // Tested before a zero x, so that two zeros give a signed zero or PI by the sign of x, not
    // HalfPI.
    if (IsZeroBits(hy)) {
        if (m <= 1) return y;
        return m == 2 ? PI : minusPI;
    }
    if (IsInfinityBits(hx)) {
        if (IsInfinityBits(hy)) {
            constexpr SoftFloat corners[4] = {PIOver4, Value(0xBF490FDBu), PITimes3Over4, Value(0xC016CBE4u)};
            return corners[m];
        }
        const SoftFloat edges[4] = {Value(0), Value(SignBit), PI, minusPI};
        return edges[m];
    }
    // 0x0D000000 is 26 in the exponent field. x is finite here, so the sum cannot wrap.
    if (IsZeroBits(hx) || IsInfinityBits(hy) || ix + 0x0D000000u < iy) {  // |y / x| > 2^26
        return SignOf(hy) != 0 ? Value(0xBFC90FDBu) : HalfPI;
    }
    SoftFloat z;  // +0 when x < 0 and |y / x| < 2^-26
    // z is the angle for the magnitudes alone; the switch places it in its quadrant. For y = -1, x
    // = -1, z is about 0.785, m is 3 and the result about -2.356.
    if (!(SignOf(hx) != 0 && iy + 0x0D000000u < ix)) z = Atan(Magnitude(y / x));
    switch (m) {
        case 0: return z;
        case 1: return -z;
        case 2: return PI - (z + PiCorrection);
        default: return (z + PiCorrection) - PI;
    }
}

}  // namespace Vestrel::Mathematics::SoftFloatMath
