// SoftFloat: an IEEE-754 single-precision number held as its 32-bit pattern
// and computed by integer code alone, so every result is the same bits on
// every processor. The scalar of the whole math package.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/format_provider.h"
#include "core/object.h"
#include "mathematics/softfloat/soft_float_bits.h"
#include "mathematics/softfloat/soft_float_exceptional_operands.h"

namespace Vestrel::Mathematics {

// Bits: 31 sign, 23-30 biased exponent (bias 127), 0-22 mantissa. Every one
// of the 2^32 patterns is a valid value and is kept unchanged, NaN payloads
// and signs included, until an operation replaces it. Every NaN an operation
// creates is RawNaN (0xFFC00000), defined with the rest of the special-value
// policy in soft_float_exceptional_operands.h.
//
// Arithmetic (+, *, /) does not round to nearest: it drops the bits below the
// last mantissa place by fixed integer rules (see soft_float_add.h,
// soft_float_mul.h, soft_float_div.h), and it is not associative, so callers
// fix the grouping of every sum and product.
//
// Comparison: ==, <, >, <=, >= are false when either operand is a NaN (!= is
// the negation of ==), and +0 == -0. CompareTo orders every value by a key
// that puts NaNs with the sign bit set below -infinity, NaNs with it clear
// above +infinity, and calls any two NaNs equal.
// WARNING: neither is a strict weak ordering once NaNs of both signs are
// present. Under CompareTo a negative and a positive NaN compare 0 with each
// other, yet one sorts below every number and the other above; < is false
// against any NaN, so a NaN is "equivalent" to every number. Never hand
// CompareTo or < to std::sort, std::map, std::set or anything else that needs
// a strict weak ordering.
class SoftFloat {
public:
    static constexpr std::uint32_t SignMask = 0x80000000u;
    static constexpr int MantissaBits = 23;
    static constexpr int ExponentBits = 8;
    static constexpr int ExponentBias = 127;
    static constexpr std::uint32_t RawZero = 0x00000000u;
    static constexpr std::uint32_t RawNaN = SoftFloatExceptionalOperands::CanonicalNaN;
    static constexpr std::uint32_t RawPositiveInfinity = 0x7F800000u;
    static constexpr std::uint32_t RawNegativeInfinity = 0xFF800000u;
    static constexpr std::uint32_t RawOne = 0x3F800000u;
    static constexpr std::uint32_t RawMinusOne = 0xBF800000u;
    static constexpr std::uint32_t RawMaxValue = 0x7F7FFFFFu;
    static constexpr std::uint32_t RawMinValue = 0xFF7FFFFFu;
    static constexpr std::uint32_t RawEpsilon = 0x00000001u;

    // +0.
    constexpr SoftFloat() = default;

    // The int rule: exact up to 2^24 in magnitude, larger magnitudes
    // truncated toward zero.
    explicit constexpr SoftFloat(std::int32_t value) : _rawValue(FromInt32Bits(value)) {}

    // The float with the same bits, copied unchanged.
    explicit constexpr SoftFloat(float value) : _rawValue(std::bit_cast<std::uint32_t>(value)) {}

    // No double: the narrowing would round on the processor.
    SoftFloat(double) = delete;
    // Unsigned values become a SoftFloat through the int rule of the same 32
    // bits, so 2^31 and above become negative: write
    // SoftFloat(static_cast<std::int32_t>(u)) to say so.
    SoftFloat(std::uint32_t) = delete;

    static constexpr SoftFloat FromRaw(std::uint32_t raw) { return SoftFloat(RawTag{}, raw); }
    static constexpr SoftFloat FromParts(bool sign, std::uint32_t exponent, std::uint32_t mantissa) {
        return FromRaw((sign ? SignMask : 0u) | ((exponent & 0xFFu) << MantissaBits) | (mantissa & 0x7FFFFFu));
    }
    constexpr std::uint32_t RawValue() const { return _rawValue; }

    static constexpr SoftFloat Zero() { return FromRaw(RawZero); }
    static constexpr SoftFloat One() { return FromRaw(RawOne); }
    static constexpr SoftFloat MinusOne() { return FromRaw(RawMinusOne); }
    static constexpr SoftFloat MaxValue() { return FromRaw(RawMaxValue); }
    static constexpr SoftFloat MinValue() { return FromRaw(RawMinValue); }
    static constexpr SoftFloat Epsilon() { return FromRaw(RawEpsilon); }
    static constexpr SoftFloat NaN() { return FromRaw(RawNaN); }
    static constexpr SoftFloat PositiveInfinity() { return FromRaw(RawPositiveInfinity); }
    static constexpr SoftFloat NegativeInfinity() { return FromRaw(RawNegativeInfinity); }

    // Truncates toward zero below 2^31 in magnitude. |x| < 1, zeros,
    // subnormals, infinities and NaNs give 0. From 2^31 up the magnitude wraps:
    // the left shift keeps only 32 bits and its count is taken modulo 32
    // (2^31 gives -2^31, 2^32 gives 0).
    explicit constexpr operator std::int32_t() const { return ToInt32(_rawValue); }
    // The float with the same bits.
    explicit constexpr operator float() const { return std::bit_cast<float>(_rawValue); }

    constexpr bool IsNaN() const { return SoftFloatBits::IsNaNBits(_rawValue); }
    constexpr bool IsInfinity() const { return SoftFloatBits::IsInfinityBits(_rawValue); }
    constexpr bool IsPositiveInfinity() const { return _rawValue == RawPositiveInfinity; }
    constexpr bool IsNegativeInfinity() const { return _rawValue == RawNegativeInfinity; }
    constexpr bool IsFinite() const { return SoftFloatBits::ExponentFieldOf(_rawValue) != SoftFloatBits::MaxExponentField; }
    constexpr bool IsZero() const { return SoftFloatBits::IsZeroBits(_rawValue); }
    // By the sign bit alone: zeros, infinities and NaNs count by their sign.
    constexpr bool IsPositive() const { return (_rawValue & SignMask) == 0; }
    constexpr bool IsNegative() const { return (_rawValue & SignMask) != 0; }

    // 0 for zeros and NaNs, otherwise -1 or 1 by the sign bit.
    constexpr int Sign() const {
        if (IsZero() || IsNaN()) return 0;
        return IsNegative() ? -1 : 1;
    }

    // A NaN comes back unchanged, sign included; otherwise the sign is cleared.
    static constexpr SoftFloat Abs(SoftFloat x) {
        return x.IsNaN() ? x : FromRaw(x._rawValue & ~SignMask);
    }
    // A NaN operand comes back (a before b); equal operands, +0 and -0
    // included, give b.
    static constexpr SoftFloat Min(SoftFloat a, SoftFloat b) {
        if (a.IsNaN()) return a;
        if (b.IsNaN()) return b;
        return a.CompareTo(b) < 0 ? a : b;
    }
    static constexpr SoftFloat Max(SoftFloat a, SoftFloat b) {
        if (a.IsNaN()) return a;
        if (b.IsNaN()) return b;
        return a.CompareTo(b) > 0 ? a : b;
    }

    // Like ==, except that every NaN equals every NaN (any sign or payload).
    constexpr bool Equals(SoftFloat other) const {
        if (IsNaN() || other.IsNaN()) return IsNaN() && other.IsNaN();
        return EqualBits(_rawValue, other._rawValue);
    }
    // False for the null object and for a boxed value of another type.
    bool Equals(const Core::Object& obj) const;

    // -1, 0 or 1 by the ordering key; any two NaNs compare 0. Not a strict
    // weak ordering when NaNs are present (see the class comment).
    constexpr int CompareTo(SoftFloat other) const {
        if (IsNaN() && other.IsNaN()) return 0;
        const std::int32_t mine = OrderingKey(_rawValue);
        const std::int32_t theirs = OrderingKey(other._rawValue);
        return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
    }
    // Throws Core::ArgumentException("obj") unless obj is a boxed SoftFloat.
    int CompareTo(const Core::Object& obj) const;

    // Equal under Equals gives equal hashes: -0 hashes as +0, every NaN as
    // the canonical NaN.
    constexpr std::int32_t GetHashCode() const {
        if (_rawValue == SignMask) return 0;
        if (IsNaN()) return std::bit_cast<std::int32_t>(RawNaN);
        return std::bit_cast<std::int32_t>(_rawValue);
    }

    // The text of the float with the same bits, in the given format and
    // culture (the calling thread's current culture when none is given).
    std::string ToString() const;
    std::string ToString(std::string_view format) const;
    std::string ToString(const Core::FormatProvider& provider) const;
    std::string ToString(std::string_view format, const Core::FormatProvider& provider) const;
    // The general format in the invariant culture.
    std::string ToStringInv() const;

    // +0 == -0; a NaN is equal to nothing, itself included.
    friend constexpr bool operator==(SoftFloat a, SoftFloat b) { return EqualBits(a._rawValue, b._rawValue); }
    friend constexpr bool operator!=(SoftFloat a, SoftFloat b) { return !(a == b); }
    friend constexpr bool operator<(SoftFloat a, SoftFloat b) { return !EitherNaN(a, b) && a.CompareTo(b) < 0; }
    friend constexpr bool operator>(SoftFloat a, SoftFloat b) { return !EitherNaN(a, b) && a.CompareTo(b) > 0; }
    friend constexpr bool operator<=(SoftFloat a, SoftFloat b) { return !EitherNaN(a, b) && a.CompareTo(b) <= 0; }
    friend constexpr bool operator>=(SoftFloat a, SoftFloat b) { return !EitherNaN(a, b) && a.CompareTo(b) >= 0; }

private:
    struct RawTag {};
    constexpr SoftFloat(RawTag, std::uint32_t raw) : _rawValue(raw) {}

    static constexpr bool EitherNaN(SoftFloat a, SoftFloat b) { return a.IsNaN() || b.IsNaN(); }

    // The rule of ==: finite values by their bits, with +0 equal to -0; of
    // the exponent-255 patterns only an infinity equals itself.
    static constexpr bool EqualBits(std::uint32_t a, std::uint32_t b) {
        if (SoftFloatBits::ExponentFieldOf(a) != SoftFloatBits::MaxExponentField) {
            return a == b || (SoftFloatBits::IsZeroBits(a) && SoftFloatBits::IsZeroBits(b));
        }
        return a == b && SoftFloatBits::IsInfinityBits(a);
    }

    // Increases with the numeric value; -0 and +0 both key 0.
    static constexpr std::int32_t OrderingKey(std::uint32_t raw) {
        const auto magnitude = static_cast<std::int32_t>(SoftFloatBits::MagnitudeOf(raw));
        return (raw & SignMask) != 0 ? -magnitude : magnitude;
    }

    static constexpr std::uint32_t FromInt32Bits(std::int32_t value) {
        if (value == 0) return RawZero;
        if (value == INT32_MIN) return 0xCF000000u;  // -2^31
        const bool negative = value < 0;
        const std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        const int leadingZeros = SoftFloatBits::Clz(magnitude);  // 1..31
        const std::uint32_t mantissa = leadingZeros < 8 ? magnitude >> (8 - leadingZeros) : magnitude << (leadingZeros - 8);
        return FromParts(negative, static_cast<std::uint32_t>(158 - leadingZeros), mantissa)._rawValue;
    }

    static constexpr std::int32_t ToInt32(std::uint32_t raw) {
        const int exponent = SoftFloatBits::Exponent(raw);
        if (exponent < 0) return 0;
        const std::uint32_t mantissa = SoftFloatBits::HiddenBit | SoftFloatBits::FractionOf(raw);
        const std::uint32_t magnitude = exponent <= 23
            ? mantissa >> (23 - exponent)
            : mantissa << ((exponent - 23) % 32);
        return std::bit_cast<std::int32_t>((raw & SignMask) != 0 ? 0u - magnitude : magnitude);
    }

    std::uint32_t _rawValue = 0;
};

static_assert(sizeof(SoftFloat) == 4);

// Defined in soft_float_add.h, soft_float_mul.h and soft_float_div.h,
// included at the end of this header.
constexpr SoftFloat operator+(SoftFloat a, SoftFloat b);
constexpr SoftFloat operator*(SoftFloat a, SoftFloat b);
constexpr SoftFloat operator/(SoftFloat a, SoftFloat b);

// The sign bit flipped; nothing else changes (-(+0) is -0, a NaN keeps its
// payload with the other sign).
constexpr SoftFloat operator-(SoftFloat a) { return SoftFloat::FromRaw(a.RawValue() ^ SoftFloat::SignMask); }
// a + (-b): everything about + holds after the flip.
constexpr SoftFloat operator-(SoftFloat a, SoftFloat b) { return a + -b; }

namespace SoftFloatMath {
SoftFloat Fmod(SoftFloat x, SoftFloat y);
}
// The remainder with the sign of a; an exact zero remainder is +0.
inline SoftFloat operator%(SoftFloat a, SoftFloat b) { return SoftFloatMath::Fmod(a, b); }

constexpr SoftFloat& operator+=(SoftFloat& a, SoftFloat b) { return a = a + b; }
constexpr SoftFloat& operator-=(SoftFloat& a, SoftFloat b) { return a = a - b; }
constexpr SoftFloat& operator*=(SoftFloat& a, SoftFloat b) { return a = a * b; }
constexpr SoftFloat& operator/=(SoftFloat& a, SoftFloat b) { return a = a / b; }
inline SoftFloat& operator%=(SoftFloat& a, SoftFloat b) { return a = a % b; }

}  // namespace Vestrel::Mathematics

#include "mathematics/softfloat/soft_float_add.h"
#include "mathematics/softfloat/soft_float_div.h"
#include "mathematics/softfloat/soft_float_mul.h"
