// The bit fields of a single-precision pattern, given names, and the
// leading-zero and highest-bit tables the arithmetic normalises with.
// Internal to the softfloat folder: callers use SoftFloat itself.
#pragma once

#include <array>
#include <cstdint>

namespace Vestrel::Mathematics::SoftFloatBits {

inline constexpr std::uint32_t SignBit = 0x80000000u;
inline constexpr std::uint32_t MagnitudeMask = 0x7FFFFFFFu;
inline constexpr std::uint32_t ExponentFieldMask = 0x7F800000u;
inline constexpr std::uint32_t FractionMask = 0x007FFFFFu;
inline constexpr std::uint32_t HiddenBit = 0x00800000u;
inline constexpr int FractionBits = 23;
inline constexpr std::uint32_t MaxExponentField = 255;  // infinities and NaNs

constexpr std::uint32_t SignOf(std::uint32_t raw) { return raw >> 31; }
constexpr std::uint32_t ExponentFieldOf(std::uint32_t raw) { return (raw >> FractionBits) & 0xFFu; }
constexpr std::uint32_t FractionOf(std::uint32_t raw) { return raw & FractionMask; }
constexpr std::uint32_t MagnitudeOf(std::uint32_t raw) { return raw & MagnitudeMask; }

// The named fields of a value: the mantissa field (bits 0-22), the exponent
// field (bits 23-30), the unbiased exponent taken to 8 bits (field 0 gives
// -127, field 255 gives -128) and the signed mantissa (hidden bit added for a
// non-zero exponent field, negated when the sign bit is set).
constexpr std::uint32_t RawMantissa(std::uint32_t raw) { return FractionOf(raw); }
constexpr std::uint8_t RawExponent(std::uint32_t raw) { return static_cast<std::uint8_t>(ExponentFieldOf(raw)); }
constexpr std::int8_t Exponent(std::uint32_t raw) {
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(RawExponent(raw) - 127));
}
constexpr std::int32_t Mantissa(std::uint32_t raw) {
    const auto magnitude = static_cast<std::int32_t>(FractionOf(raw) | (ExponentFieldOf(raw) != 0 ? HiddenBit : 0u));
    return SignOf(raw) != 0 ? -magnitude : magnitude;
}

// sign (0 or 1) in bit 31, exponent field and fraction in place; the caller
// keeps the exponent field in 0..255 and the fraction below 2^23.
constexpr std::uint32_t Pack(std::uint32_t sign, std::uint32_t exponentField, std::uint32_t fraction) {
    return (sign << 31) | (exponentField << FractionBits) | fraction;
}
constexpr std::uint32_t SignedZero(std::uint32_t sign) { return sign << 31; }
constexpr std::uint32_t SignedInfinity(std::uint32_t sign) { return (sign << 31) | ExponentFieldMask; }

constexpr bool IsNaNBits(std::uint32_t raw) { return MagnitudeOf(raw) > ExponentFieldMask; }
constexpr bool IsInfinityBits(std::uint32_t raw) { return MagnitudeOf(raw) == ExponentFieldMask; }
constexpr bool IsZeroBits(std::uint32_t raw) { return MagnitudeOf(raw) == 0; }

// The de Bruijn-style leading-zero table: for k = 0..32 the entry at index
// ((2^k - 1) * 0x8C0B2891 mod 2^32) >> 26 is 32 - k. The other 31 entries are
// -1; a smeared value (all ones below its top bit) never reaches them.
inline constexpr std::uint32_t DeBruijnMultiplier = 0x8C0B2891u;
inline constexpr std::array<std::int8_t, 64> s_debruijn32 = [] {
    std::array<std::int8_t, 64> table{};
    table.fill(-1);
    for (int k = 0; k <= 32; ++k) {
        const auto smeared = static_cast<std::uint32_t>((std::uint64_t{1} << k) - 1);
        table[(smeared * DeBruijnMultiplier) >> 26] = static_cast<std::int8_t>(32 - k);
    }
    return table;
}();

// Indexed by a leading-zero count: the left shift, in whole bytes, that
// brings the top set bit into bits 23..30 (0 for 0-8, 8 for 9-16, 16 for
// 17-24, 24 for 25-31).
inline constexpr std::array<std::int8_t, 32> s_normalizeAmounts = [] {
    std::array<std::int8_t, 32> table{};
    for (int count = 0; count < 32; ++count) {
        table[static_cast<std::size_t>(count)] = static_cast<std::int8_t>(count <= 8 ? 0 : ((count - 1) / 8) * 8);
    }
    return table;
}();

// The index of the highest set bit of a byte; -1 for 0.
inline constexpr std::array<std::int8_t, 256> s_msb = [] {
    std::array<std::int8_t, 256> table{};
    table[0] = -1;
    for (int value = 1; value < 256; ++value) {
        int bit = 0;
        while ((value >> (bit + 1)) != 0) ++bit;
        table[static_cast<std::size_t>(value)] = static_cast<std::int8_t>(bit);
    }
    return table;
}();

// Number of leading zero bits; 32 for 0.
constexpr int Clz(std::uint32_t x) {
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    return s_debruijn32[(x * DeBruijnMultiplier) >> 26];
}

// The highest set bit of b, for b in 0..255 (-1 for 0).
constexpr int BitScanReverse8(int b) { return s_msb[static_cast<std::size_t>(b)]; }

}  // namespace Vestrel::Mathematics::SoftFloatBits
