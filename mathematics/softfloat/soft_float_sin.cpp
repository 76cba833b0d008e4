// Sin, Cos and Tan from one rational approximation of the sine over a period.
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

SoftFloat Sin(SoftFloat x) {
    constexpr SoftFloat Sixteen = Value(0x41800000u);
    constexpr SoftFloat Four = Value(0x40800000u);
    constexpr SoftFloat FivePISquared = Value(0x42456460u);  // 49.3480225
    SoftFloat r = Fmod(x, TwoPI);
    if (SignOf(Of(r)) != 0) r = r + TwoPI;  // any negative r, -0 and negative NaNs included
    bool negative = false;
    if (!r.IsNaN() && r > PI) {  // the second half-period is the first one mirrored
        r = TwoPI - r;
        negative = true;
    }
    // Bhaskara: 16 r (pi - r) / (5 pi^2 - 4 r (pi - r)) on [0, pi].
    const SoftFloat p = PI - r;
    const SoftFloat result = ((Sixteen * r) * p) / (FivePISquared - ((Four * r) * p));
    return negative ? FlipSign(result) : result;
}

SoftFloat Cos(SoftFloat x) { return Sin(x + HalfPI); }

SoftFloat Tan(SoftFloat x) { return Sin(x) / Cos(x); }

}  // namespace Vestrel::Mathematics::SoftFloatMath
