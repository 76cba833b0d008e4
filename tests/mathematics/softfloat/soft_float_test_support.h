// Helpers shared by the SoftFloat tests: bit copies to and from the
// processor's float, a fixed-seed random source, and operand generators for
// the distributions the oracle sweeps use.
#pragma once

#include <bit>
#include <cstdint>

#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics::Testing {

inline float ToFloat(std::uint32_t raw) { return std::bit_cast<float>(raw); }
inline std::uint32_t ToBits(float value) { return std::bit_cast<std::uint32_t>(value); }
inline SoftFloat Raw(std::uint32_t raw) { return SoftFloat::FromRaw(raw); }

// SplitMix64: small, fast and the same sequence on every platform.
class RandomBits {
public:
    explicit RandomBits(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next64() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t Next32() { return static_cast<std::uint32_t>(Next64() >> 32); }
    // Uniform in [low, high] (the tiny modulo bias does not matter here).
    std::uint32_t Between(std::uint32_t low, std::uint32_t high) {
        return low + static_cast<std::uint32_t>(Next64() % (std::uint64_t{high} - low + 1));
    }

    // Random sign and fraction with the exponent field in [low, high];
    // never a zero (an exponent-0 draw with a zero fraction is redrawn).
    std::uint32_t FiniteWithExponent(std::uint32_t low, std::uint32_t high) {
        for (;;) {
            const std::uint32_t raw = (Next32() & 0x807FFFFFu) | (Between(low, high) << 23);
            if ((raw & 0x7FFFFFFFu) != 0) return raw;
        }
    }

private:
    std::uint64_t _state;
};

}  // namespace Vestrel::Mathematics::Testing
