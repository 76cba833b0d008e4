// Benchmark operands: fixed-seed normal floats as raw patterns, and two such
// arrays as SoftFloat and as the processor's float side by side.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mathematics/softfloat/soft_float.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Bench {

// `count` patterns of normal numbers from the tests' fixed-seed SplitMix64
// source: random fraction, the exponent field in [lowExponent, highExponent]
// and, with bothSigns, a random sign (else positive). Keeping clear of zeros,
// subnormals, infinities and overflow keeps every column on its ordinary path.
inline std::vector<std::uint32_t> NormalPatterns(std::uint64_t seed, std::size_t count, std::uint32_t lowExponent,
                                                 std::uint32_t highExponent, bool bothSigns) {
    Mathematics::Testing::RandomBits random(seed);
    std::vector<std::uint32_t> raw(count);
    for (std::uint32_t& value : raw) {
        const std::uint32_t bits = random.Next32();
        const std::uint32_t sign = bothSigns ? bits & 0x80000000u : 0u;
        value = sign | (bits & 0x007FFFFFu) | ((lowExponent + (bits >> 23) % (highExponent - lowExponent + 1)) << 23);
    }
    return raw;
}

// Two operand arrays as the processor's floats and as SoftFloats, the same bits.
struct FloatOperands {
    std::vector<float> floatA, floatB;
    std::vector<Mathematics::SoftFloat> softA, softB;
};

inline FloatOperands MakeFloatOperands(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    FloatOperands built;
    for (const std::uint32_t raw : a) {
        built.floatA.push_back(std::bit_cast<float>(raw));
        built.softA.push_back(Mathematics::SoftFloat::FromRaw(raw));
    }
    for (const std::uint32_t raw : b) {
        built.floatB.push_back(std::bit_cast<float>(raw));
        built.softB.push_back(Mathematics::SoftFloat::FromRaw(raw));
    }
    return built;
}

}  // namespace Vestrel::Bench
