// Log and Log2: reduction x = 2^k m with m in [sqrt(2)/2, sqrt(2)), and the
// series in s = (m - 1) / (m + 1).
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

namespace {

constexpr SoftFloat Ln2Hi = Value(0x3F317180u);    // 0.693138123
constexpr SoftFloat Ln2Lo = Value(0x3717F7D1u);    // 9.05800061e-06
constexpr SoftFloat Lg1 = Value(0x3F2AAAAAu);      // 0.666666627
constexpr SoftFloat Lg2 = Value(0x3ECCCE13u);      // 0.400009722
constexpr SoftFloat Lg3 = Value(0x3E91E9EEu);      // 0.284987867
constexpr SoftFloat Lg4 = Value(0x3E789E26u);      // 0.242790788
constexpr SoftFloat InvLn2Hi = Value(0x3FB8B000u); // 1.44287109
constexpr SoftFloat InvLn2Lo = Value(0xB9389AD4u); // -0.000176052854
constexpr SoftFloat Two25 = Value(0x4C000000u);

// x = 2^k * m, or the final result when x needs no series.
struct Reduced {
    bool done;
    SoftFloat result;
    std::int32_t k;
    SoftFloat m;
};

Reduced Reduce(SoftFloat x) {
    std::uint32_t r = Of(x);
    std::int32_t base = -127;
    if (ExponentFieldOf(r) == 0 || SignOf(r) != 0) {  // zeros, subnormals, negative numbers
        if (IsZeroBits(r)) return {true, SoftFloat::NegativeInfinity(), 0, x};  // log(+-0) = -inf
        if (SignOf(r) != 0) return {true, SoftFloat::NaN(), 0, x};
        x = x * Two25;  // positive subnormal: scale into the normal range
        base = -152;
    } else {
        if (ExponentFieldOf(r) == MaxExponentField) return {true, x, 0, x};  // +inf, or a NaN with the sign bit clear
        if (r == SoftFloat::RawOne) return {true, Value(0), 0, x};
    }
    r = Of(x);
    // Adding 1 - sqrt(2)/2 to the fraction moves the exponent up exactly when
    // m would reach sqrt(2).
    const std::uint32_t u = r + 0x004AFB0Du;
    return {false, x, base + static_cast<std::int32_t>(u >> 23), Value((u & FractionMask) + 0x3F3504F3u)};
}

// The terms shared by Log and Log2 for f = m - 1.
struct Series {
    SoftFloat s;
    SoftFloat R;
    SoftFloat hfsq;
};

Series Kernel(SoftFloat f) {
    const SoftFloat s = f / (Two + f);
    const SoftFloat z = s * s;
    const SoftFloat w = z * z;
    const SoftFloat t1 = w * (Lg2 + (w * Lg4));
    const SoftFloat R = (z * (Lg1 + (w * Lg3))) + t1;
    const SoftFloat hfsq = (Half * f) * f;
    return {s, R, hfsq};
}

}  // namespace

SoftFloat Log(SoftFloat x) {
    const Reduced reduced = Reduce(x);
    if (reduced.done) return reduced.result;
    const SoftFloat f = reduced.m - One;
    const auto [s, R, hfsq] = Kernel(f);
    const auto dk = SoftFloat(reduced.k);
    return ((((s * (hfsq + R)) + (dk * Ln2Lo)) - hfsq) + f) + (dk * Ln2Hi);
}

SoftFloat Log2(SoftFloat x) {
    const Reduced reduced = Reduce(x);
    if (reduced.done) return reduced.result;
    const SoftFloat f = reduced.m - One;
    const auto [s, R, hfsq] = Kernel(f);
    const SoftFloat hi = High20(f - hfsq);
    const SoftFloat lo = ((f - hi) - hfsq) + (s * (hfsq + R));
    return ((((lo + hi) * InvLn2Lo) + (lo * InvLn2Hi)) + (hi * InvLn2Hi)) + SoftFloat(reduced.k);
}

}  // namespace Vestrel::Mathematics::SoftFloatMath
