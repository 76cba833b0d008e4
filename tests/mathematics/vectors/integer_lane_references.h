// The independent references the integer vector and matrix tests compare
// with: an edge grid of 32-bit patterns, shift counts, and every lane rule
// computed in 64-bit arithmetic from the exact values, then reduced modulo
// 2^32 (Low32).
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace Vestrel::Mathematics::Testing {

// As 32-bit patterns: 0, +-1, +-7, INT_MIN (= 2^31), INT_MAX, 2^32 - 1 (= -1)
// and one ordinary large value.
inline constexpr std::array<std::uint32_t, 8> s_grid = {
    0u, 1u, 0xFFFFFFFFu, 7u, 0xFFFFFFF9u, 0x80000000u, 0x7FFFFFFFu, 0x9E3779B9u,
};

inline constexpr std::array<int, 10> s_shiftCounts = {0, 1, 7, 31, 32, 33, 63, -1, -31, -32};

// The exact value of a lane: signed for Int lanes, unsigned for UInt lanes.
template <class S>
std::int64_t Exact(S lane) {
    return static_cast<std::int64_t>(lane);
}

inline std::uint32_t Low32(std::int64_t value) { return static_cast<std::uint32_t>(value); }

// The 64-bit product of two 32-bit magnitudes can pass 2^63: multiply the
// two's complement patterns, which keeps the low 64 bits exact.
template <class S>
std::int64_t ReferenceProduct(S a, S b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(Exact(a)) * static_cast<std::uint64_t>(Exact(b)));
}

// Division truncates toward zero; a zero divisor gives quotient 0 and
// remainder a.
template <class S>
std::int64_t ReferenceQuotient(S a, S b) {
    return b == 0 ? 0 : Exact(a) / Exact(b);
}
template <class S>
std::int64_t ReferenceRemainder(S a, S b) {
    return Exact(a) - ReferenceQuotient(a, b) * Exact(b);
}
template <class S>
std::int64_t ReferenceShiftRight(S a, int n) {
    const int count = ((n % 32) + 32) % 32;
    if constexpr (std::is_signed_v<S>) {
        // Floor division by 2^count: arithmetic shift.
        const std::int64_t power = std::int64_t{1} << count;
        const std::int64_t value = Exact(a);
        return value >= 0 ? value / power : -((-value + power - 1) / power);
    } else {
        return Exact(a) / (std::int64_t{1} << count);
    }
}
template <class S>
std::int64_t ReferenceShiftLeft(S a, int n) {
    const int count = ((n % 32) + 32) % 32;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << count) & 0xFFFFFFFFu);
}

}  // namespace Vestrel::Mathematics::Testing
