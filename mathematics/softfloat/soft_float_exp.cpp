// Exp: reduction x = k ln2 + r (r in two parts), a rational kernel for e^r,
// and Scalbn by k.
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

namespace {

constexpr SoftFloat InvLn2 = Value(0x3FB8AA3Bu);  // 1.44269502
constexpr SoftFloat Ln2Hi = Value(0x3F317200u);   // 0.693145752
constexpr SoftFloat Ln2Lo = Value(0x35BFBE8Eu);   // 1.42860677e-06
constexpr SoftFloat E1 = Value(0x3E2AAA8Fu);      // 0.166666254
constexpr SoftFloat E2 = Value(0xBB355215u);      // -0.00276673329
constexpr SoftFloat Two127 = Value(0x7F000000u);

}  // namespace

SoftFloat Exp(SoftFloat x) {
    const std::uint32_t h = Of(x) & MagnitudeMask;
    const bool negative = SignOf(Of(x)) != 0;
    if (h >= 0x42AEAC50u) {                                   // |x| >= 87.3365479, or not finite
        if (IsNaNBits(Of(x))) return x;
        if (h >= 0x42B17218u && !negative) return x * Two127;  // x >= 88.7228394: overflows to +inf
        if (negative && h >= 0x42CFF1B5u) return Value(0);     // x <= -103.972084
        // else the far reduction below; Scalbn takes the result into the subnormals
    }

    std::int32_t k = 0;
    SoftFloat hi = x;
    SoftFloat nlo = Value(SignBit);  // -0
    if (h >= 0x3EB17219u) {
        if (h >= 0x3F851593u) {  // |x| > 1.5 ln2: k is the integer nearest x / ln2
            k = static_cast<std::int32_t>((InvLn2 * x) + (negative ? MinusHalf : Half));
        } else {
            k = negative ? -1 : 1;
        }
        const auto kf = SoftFloat(k);
        hi = x - (kf * Ln2Hi);
        nlo = -(kf * Ln2Lo);
        x = hi + nlo;
    } else if (h < 0x39000001u) {  // |x| <= 2^-14
        return One + x;
    }

    const SoftFloat xx = x * x;
    const SoftFloat c = x - (xx * (E1 + (xx * E2)));
    const SoftFloat y = One + ((((x * c) / (Two - c)) + nlo) + hi);
    return k == 0 ? y : Scalbn(y, k);
}

}  // namespace Vestrel::Mathematics::SoftFloatMath
