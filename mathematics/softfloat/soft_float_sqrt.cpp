// Sqrt: the exactly rounded square root by integer arithmetic.
//
// The significand M (in [2^23, 2^25) once the exponent is made even) has the
// root significand R = round(sqrt(M * 2^23)), in [2^23, 2^24). Any method
// giving that integer gives the same bits; this one is quick: a 192-entry
// table of reciprocal square roots (8 good bits), one Newton step for the
// reciprocal root (15 bits), the root from it, one Newton step on the root
// through its exact residual (then the floor of the root or one below it),
// and a last exact step from the residual N - R^2. No root is ever halfway
// between two integers, so "nearest" needs no tie rule.
#include <array>
#include <bit>

#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

namespace {

constexpr std::uint64_t FloorSqrt(std::uint64_t n) {
    std::uint64_t root = 0;
    for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 2) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return root;
}

// Entry i: 1/sqrt of the midpoint (2i + 129) / 128 of [(i + 64) / 64, (i + 65) / 64),
// in units of 2^-16.
constexpr std::array<std::uint16_t, 192> s_reciprocalRoot = [] {
    std::array<std::uint16_t, 192> table{};
    for (std::uint64_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<std::uint16_t>(FloorSqrt((std::uint64_t{1} << 39) / (2 * i + 129)));
    }
    return table;
}();

// round(sqrt(significand * 2^23)) for a significand in [2^23, 2^25).
std::uint32_t RootSignificand(std::uint32_t significand) {
    const std::uint64_t x = std::uint64_t{significand} << 7;  // the value in [1, 4), units of 2^-30
    // Reciprocal root y in units of 2^-31: y' = y (3 - x y^2) / 2.
    std::uint64_t y = std::uint64_t{s_reciprocalRoot[(significand >> 17) - 64]} << 15;
    const std::uint64_t xyy = (x * ((y * y) >> 31)) >> 30;
    y = (y * ((std::uint64_t{3} << 31) - xyy)) >> 32;

    const auto n = static_cast<std::int64_t>(std::uint64_t{significand} << 23);
    auto root = static_cast<std::int64_t>((x * y) >> 38);
    // Newton on the root: root + (n - root^2) / (2 root), with 1 / root = y * 2^-54.
    std::int64_t residual = n - root * root;
    root += ((residual >> 4) * static_cast<std::int64_t>(y)) >> 51;

    // The estimate is never above the rounded root and at most one below it
    // (the square-root tests run every significand through this): step up
    // when n - root^2 > root, i.e. when n is above (root + 1/2)^2.
    residual = n - root * root;
    root += residual > root ? 1 : 0;
    return static_cast<std::uint32_t>(root);
}

}  // namespace

SoftFloat Sqrt(SoftFloat x) {
    std::uint32_t r = Of(x);
    if (ExponentFieldOf(r) == MaxExponentField) {
        return r == SoftFloat::RawPositiveInfinity ? x : SoftFloat::NaN();
    }
    if (static_cast<std::int32_t>(r) <= 0) {
        return IsZeroBits(r) ? x : SoftFloat::NaN();
    }
    auto m = static_cast<std::int32_t>(r >> 23);
    if (m == 0) {  // subnormal: shift the leading one up to bit 23
        const int shift = std::countl_zero(r) - 8;
        r <<= shift;
        m = 1 - shift;
    }
    m -= 127;
    const std::uint32_t significand = (HiddenBit | FractionOf(r)) << (m & 1);
    // (m << 22) masked is floor(m / 2) << 23; the root significand's hidden
    // bit plus 0x3F000000 supplies the bias.
    return Value(((static_cast<std::uint32_t>(m) << 22) & 0xFF800000u) + RootSignificand(significand) +
                 0x3F000000u);
}

}  // namespace Vestrel::Mathematics::SoftFloatMath
