// Fmod, Remquo and Remainder: exact remainders by binary long division of the
// two significands.
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/softfloat/soft_float_math_bits.h"

namespace Vestrel::Mathematics::SoftFloatMath {

using namespace Bits;

namespace {


// A finite non-zero operand as significand and exponent, with value
// significand * 2^(exponent - 150): normal numbers get the hidden bit,
// subnormals are shifted up until bit 23 is set (their exponent going below 1).
struct Unpacked {
    std::int32_t significand;
    std::int32_t exponent;
};

Unpacked Unpack(std::uint32_t bits) {
    std::int32_t exponent = static_cast<std::int32_t>(ExponentFieldOf(bits));
    if (exponent != 0) {
        return {static_cast<std::int32_t>(HiddenBit | FractionOf(bits)), exponent};
    }
    for (std::uint32_t probe = bits << 9; (probe >> 31) == 0; probe <<= 1) --exponent;
    // The shift (1 - exponent is 1..23) also drops the sign bit.
    return {static_cast<std::int32_t>(bits << (1 - exponent)), exponent};
}

// Packs a significand in [2^23, 2^24) (or 0) with its exponent; exponents
// below 1 give a subnormal. Remainders are multiples of 2^-149, so a non-zero
// significand never needs a shift above 23 here.
std::uint32_t Pack(std::int32_t significand, std::int32_t exponent) {
    const auto s = static_cast<std::uint32_t>(significand);
    if (exponent >= 1) return (s - HiddenBit) | (static_cast<std::uint32_t>(exponent) << 23);
    return s >> (1 - exponent);
}

bool IsInvalidDivision(std::uint32_t x, std::uint32_t y) {
    return IsZeroBits(y) || ExponentFieldOf(x) == MaxExponentField || IsNaNBits(y);
}

}  // namespace

SoftFloat Fmod(SoftFloat x, SoftFloat y) {
    const std::uint32_t xBits = Of(x);
    const std::uint32_t yBits = Of(y);
    if (IsInvalidDivision(xBits, yBits)) return (x * y) / (x * y);
    // Compare magnitudes with the sign bits shifted out.
    if ((xBits << 1) <= (yBits << 1)) {
        if ((xBits << 1) == (yBits << 1)) return Value(0);
        return x;
    }
    auto [X, E] = Unpack(xBits);
    const auto [Y, F] = Unpack(yBits);
    for (; E > F; --E) {
        const std::int32_t t = X - Y;
        if (t >= 0) {
            if (t == 0) return Value(0);
            X = t;
        }
        X <<= 1;
    }
    const std::int32_t t = X - Y;
    if (t >= 0) {
        if (t == 0) return Value(0);
        X = t;
    }
    for (; X < static_cast<std::int32_t>(HiddenBit); X <<= 1) --E;
    return Value(Pack(X, E) | (xBits & SignBit));
}

void Remquo(SoftFloat x, SoftFloat y, SoftFloat& remainder, std::int32_t& quotient) {
    const std::uint32_t xBits = Of(x);
    const std::uint32_t yBits = Of(y);
    if (IsInvalidDivision(xBits, yBits)) {
        remainder = (x * y) / (x * y);
        quotient = 0;
        return;
    }
    if ((xBits & MagnitudeMask) == 0) {
        remainder = x;
        quotient = 0;
        return;
    }
    auto [X, E] = Unpack(xBits);
    const auto [Y, F] = Unpack(yBits);
    std::uint32_t q = 0;
    if (E + 1 != F) {
        if (E < F) {  // |x| < |y| / 2: x is its own remainder
            remainder = x;
            quotient = 0;
            return;
        }
        std::int32_t t = X - Y;
        if (t >= 0) {
            X = t;
            q = 1;
        }
        while (E > F) {
            X <<= 1;
            t = X - Y;
            --E;
            if (t >= 0) {
                X = t;
                q = (q << 1) | 1u;
            } else {
                q <<= 1;
            }
        }
        if (X == 0) {
            E = -30;
        } else {
            for (; X < static_cast<std::int32_t>(HiddenBit); X <<= 1) --E;
        }
    }
    SoftFloat r = Value(Pack(X, E));
    const SoftFloat b = Magnitude(y);
    // Round the quotient to nearest, ties to even: take one more |y| when the
    // remainder is above |y| / 2, or exactly half with an odd quotient.
    if (E == F || (E + 1 == F && ((Two * r) > b || ((Two * r) == b && (q & 1u) != 0)))) {
        r = r - b;
        ++q;
    }
    q &= MagnitudeMask;
    const bool signsDiffer = SignOf(xBits) != SignOf(yBits);
    const auto magnitude = static_cast<std::int32_t>(q);
    quotient = signsDiffer ? -magnitude : magnitude;
    remainder = SignOf(xBits) != 0 ? FlipSign(r) : r;
}

SoftFloat Remainder(SoftFloat x, SoftFloat y) {
    SoftFloat remainder;
    std::int32_t quotient = 0;
    Remquo(x, y, remainder, quotient);
    return remainder;
}

}  // namespace Vestrel::Mathematics::SoftFloatMath
