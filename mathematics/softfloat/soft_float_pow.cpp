// Pow: log2 |x| in two parts (a near-one series, or a table-split rational
// kernel), the product with y kept in two parts, range checks, and 2^z by a
// rational kernel and Scalbn.
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

namespace {

constexpr SoftFloat L1 = Value(0x3F19999Au);      // 0.600000024
constexpr SoftFloat L2 = Value(0x3EDB6DB7u);      // 0.428571433
constexpr SoftFloat L3 = Value(0x3EAAAAABu);      // 0.333333343
constexpr SoftFloat L4 = Value(0x3E8BA305u);      // 0.272728115
constexpr SoftFloat L5 = Value(0x3E6C3255u);      // 0.230660751
constexpr SoftFloat L6 = Value(0x3E53F142u);      // 0.206975013
constexpr SoftFloat P1 = Value(0x3E2AAAABu);      // 0.166666672
constexpr SoftFloat P2 = Value(0xBB360B61u);      // -0.00277777785
constexpr SoftFloat P3 = Value(0x388AB355u);      // 6.61375598e-05
constexpr SoftFloat P4 = Value(0xB5DDEA0Eu);      // -1.6533902e-06
constexpr SoftFloat P5 = Value(0x3331BB4Cu);      // 4.13813694e-08
constexpr SoftFloat Lg2 = Value(0x3F317218u);     // 0.693147182
constexpr SoftFloat Lg2H = Value(0x3F317200u);    // 0.693145752
constexpr SoftFloat Lg2L = Value(0x35BFBE8Cu);    // 1.42860654e-06
constexpr SoftFloat Cp = Value(0x3F76384Fu);      // 0.961796701 = 2 / (3 ln2)
constexpr SoftFloat CpH = Value(0x3F764000u);     // 0.961914062
constexpr SoftFloat CpL = Value(0xB8F623C6u);     // -0.000117368574
constexpr SoftFloat InvLn2 = Value(0x3FB8AA3Bu);  // 1.44269502
constexpr SoftFloat InvLn2H = Value(0x3FB8AA00u); // 1.44268799
constexpr SoftFloat InvLn2L = Value(0x36ECA570u); // 7.05260754e-06
constexpr SoftFloat DpH[2] = {Value(0x00000000u), Value(0x3F15C000u)};  // log2(1.5) in two parts
constexpr SoftFloat DpL[2] = {Value(0x00000000u), Value(0x35D1CFDCu)};
constexpr SoftFloat Bp[2] = {Value(0x3F800000u), Value(0x3FC00000u)};   // 1, 1.5
constexpr SoftFloat Ovt = Value(0x3338AA3Cu);     // 4.29956657e-08
constexpr SoftFloat Huge = Value(0x7149F2CAu);    // 1e+30
constexpr SoftFloat Tiny = Value(0x0DA24260u);    // 1e-30
constexpr SoftFloat Third = Value(0x3EAAAAABu);   // 0.333333343
constexpr SoftFloat Two24 = Value(0x4B800000u);

// Shift counts of the split step are taken modulo 32.
constexpr std::uint32_t ShiftRight(std::uint32_t v, std::int32_t count) {
    return v >> (static_cast<std::uint32_t>(count) & 31u);
}

// 0 when y is not an integer, 1 when it is odd, 2 when it is even.
int IntegerKind(std::uint32_t iy) {
    if (iy >= 0x4B800000u) return 2;  // |y| >= 2^24: even
    if (iy < SoftFloat::RawOne) return 0;
    const std::uint32_t shift = 23u - ((iy >> 23) - 127u);
    const std::uint32_t j = iy >> shift;
    return (j << shift) == iy ? 2 - static_cast<int>(j & 1u) : 0;
}

// log2(x) = t1 + t2, t1 holding the high bits.
struct TwoPart {
    SoftFloat t1;
    SoftFloat t2;
};

// For x close to 1: the series of log(1 + t) times 1/ln2.
TwoPart Log2NearOne(SoftFloat ax) {
    const SoftFloat t = ax - One;
    const SoftFloat w = (t * t) * (Half - (t * (Third - (t * Quarter))));
    const SoftFloat u = InvLn2H * t;
    const SoftFloat v = (t * InvLn2L) - (w * InvLn2);
    const SoftFloat t1 = High20(u + v);
    return {t1, v - (t1 - u)};
}

// For any positive finite x: x = 2^n * m with m in [1, 1.5) or [1.5, 3)
// around bp[k], then log2(m) from s = (m - bp) / (m + bp).
TwoPart Log2General(SoftFloat ax, std::uint32_t ix) {
    std::int32_t n = 0;
    if (ExponentFieldOf(ix) == 0) {  // subnormal
        ax = ax * Two24;
        n = -24;
        ix = Of(ax);
    }
    n += static_cast<std::int32_t>(ix >> 23) - 127;
    const std::uint32_t j = ix & FractionMask;
    ix = j | 0x3F800000u;
    int k = 0;
    if (j < 0x1CC472u) {         // m < sqrt(3/2)
        k = 0;
    } else if (j < 0x5DB3D7u) {  // m < sqrt(3)
        k = 1;
    } else {
        k = 0;
        n += 1;
        ix -= 0x00800000u;
    }
    ax = Value(ix);

    SoftFloat u = ax - Bp[k];
    SoftFloat v = One / (ax + Bp[k]);
    const SoftFloat s = u * v;
    const SoftFloat sH = High20(s);
    SoftFloat tH = Value(((((ix >> 1) & 0xFFFFF000u) | 0x20000000u) + 0x00400000u) +
                         (static_cast<std::uint32_t>(k) << 21));
    SoftFloat tL = ax - (tH - Bp[k]);
    const SoftFloat sL = v * ((u - (sH * tH)) - (sH * tL));

    SoftFloat s2 = s * s;
    SoftFloat r = (s2 * s2) * (L1 + (s2 * (L2 + (s2 * (L3 + (s2 * (L4 + (s2 * (L5 + (s2 * L6))))))))));
    r = r + (sL * (sH + s));
    s2 = sH * sH;
    tH = High20((Three + s2) + r);
    tL = r - ((tH - Three) - s2);

    u = sH * tH;
    v = (sL * tH) + (tL * s);
    const SoftFloat pH = High20(u + v);
    const SoftFloat pL = v - (pH - u);

    const SoftFloat zH = CpH * pH;
    const SoftFloat zL = ((CpL * pH) + (pL * Cp)) + DpL[k];
    const auto t = SoftFloat(n);
    const SoftFloat t1 = High20(((zH + zL) + DpH[k]) + t);
    const SoftFloat t2 = zL - (((t1 - t) - DpH[k]) - zH);
    return {t1, t2};
}

}  // namespace

SoftFloat Pow(SoftFloat x, SoftFloat y) {
    const std::int32_t hx = SignedOf(x);
    const std::int32_t hy = SignedOf(y);
    const std::uint32_t ix = Of(x) & MagnitudeMask;
    const std::uint32_t iy = Of(y) & MagnitudeMask;

    if (IsZeroBits(iy)) return One;
    if (Of(x) == SoftFloat::RawOne) return One;  // 1^y = 1, even for a NaN y
    if (IsNaNBits(ix) || IsNaNBits(iy)) return SoftFloat::NaN();

    const int yIsInt = hx < 0 ? IntegerKind(iy) : 0;

    if (iy == SoftFloat::RawOne) return hy >= 0 ? x : One / x;
    if (IsInfinityBits(iy)) {
        if (ix == SoftFloat::RawOne) return One;               // (-1)^+-inf
        if (ix > SoftFloat::RawOne) return hy >= 0 ? y : Value(0);  // |x| > 1
        return hy >= 0 ? Value(0) : -y;                  // |x| < 1
    }
    if (hy == 0x3F000000 && hx >= 0) return Sqrt(x);
    if (hy == 0x40000000) return x * x;

    const SoftFloat ax = Magnitude(x);
    if (IsZeroBits(ix) || IsInfinityBits(ix) || ix == SoftFloat::RawOne) {  // +-0, +-inf, -1
        SoftFloat z = ax;
        if (hy < 0) z = One / z;
        if (hx >= 0) return z;
        if (ix == SoftFloat::RawOne && yIsInt == 0) return (z - z) / (z - z);
        return yIsInt == 1 ? -z : z;
    }

    SoftFloat sn = One;
    if (hx < 0) {
        if (yIsInt == 0) return SoftFloat::NaN();
        if (yIsInt == 1) sn = MinusOne;
    }
    const auto overflow = [&] { return (sn * Huge) * Huge; };
    const auto underflow = [&] { return (sn * Tiny) * Tiny; };

    TwoPart logX{};
    if (iy > 0x4D000000u) {  // |y| > 2^27
        // Here |y| log2|x| exceeds 150 in magnitude, so the result is certainly
        // out of range, once |x| <= 1 - 13 * 2^-24 or |x| >= 1 + 2^-20. Closer
        // to 1 the near-one series decides (and the range checks below still
        // catch everything out of range).
        if (ix < 0x3F7FFFF4u) return hy < 0 ? overflow() : underflow();
        if (ix >= 0x3F800008u) return hy > 0 ? overflow() : underflow();
        logX = Log2NearOne(ax);
    } else {
        logX = Log2General(ax, ix);
    }
    const auto [t1, t2] = logX;

    // y * log2|x| = pL + pH.
    const SoftFloat y1 = High20(y);
    const SoftFloat pL = ((y - y1) * t1) + (y * t2);
    SoftFloat pH = y1 * t1;
    SoftFloat z = pL + pH;
    const std::int32_t j = SignedOf(z);

    if (j > 0x43000000) return overflow();  // z > 128
    if (j == 0x43000000) {
        if ((pL + Ovt) > (z - pH)) return overflow();
    } else if ((static_cast<std::uint32_t>(j) & MagnitudeMask) >= 0x43160001u) {  // z < -150
        return underflow();
    } else if (static_cast<std::uint32_t>(j) == 0xC3160000u) {                      // z = -150
        if (!(pL > (z - pH))) return underflow();
    }

    // z = n + p with n the integer nearest z and |p| <= 1/2.
    const std::uint32_t i = static_cast<std::uint32_t>(j) & MagnitudeMask;
    std::int32_t n = 0;
    if (i > 0x3F000000u) {
        const std::int32_t e = static_cast<std::int32_t>(i >> 23) - 127;
        const std::uint32_t q = static_cast<std::uint32_t>(j) + ShiftRight(0x00800000u, e + 1);
        const std::int32_t e2 = static_cast<std::int32_t>((q & MagnitudeMask) >> 23) - 127;
        const SoftFloat t = Value(q & ~ShiftRight(0x007FFFFFu, e2));
        n = static_cast<std::int32_t>(ShiftRight((q & 0x007FFFFFu) | 0x00800000u, 23 - e2));
        if (j < 0) n = -n;
        pH = pH - t;
    }

    // 2^p = e^(p ln2).
    SoftFloat t = High17(pL + pH);
    const SoftFloat u = t * Lg2H;
    const SoftFloat v = ((pL - (t - pH)) * Lg2) + (t * Lg2L);
    z = u + v;
    const SoftFloat w = v - (z - u);
    t = z * z;
    const SoftFloat t1p = z - (t * (P1 + (t * (P2 + (t * (P3 + (t * (P4 + (t * P5)))))))));
    const SoftFloat r = ((z * t1p) / (t1p - Two)) - (w + (z * w));
    z = One - (r - z);

    const std::uint32_t scaled = Of(z) + (static_cast<std::uint32_t>(n) << 23);
    if (static_cast<std::int32_t>(scaled) < 0x00800000) {
        z = Scalbn(z, n);
    } else {
        z = Value(scaled);
    }
    return sn * z;
}

}  // namespace Vestrel::Mathematics::SoftFloatMath
