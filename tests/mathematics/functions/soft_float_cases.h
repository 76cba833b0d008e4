// Helpers of the Math function tests: SoftFloat values from float literals or
// raw patterns, and tables of results checked bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "mathematics/softfloat/soft_float.h"

namespace Vestrel::Mathematics::Testing {

inline SoftFloat F(float value) { return SoftFloat(value); }
inline SoftFloat R(std::uint32_t raw) { return SoftFloat::FromRaw(raw); }

// One row: what was computed, its result, and the bits it must have.
struct BitsCase {
    const char* what;
    SoftFloat actual;
    std::uint32_t expected;
};

inline void ExpectBits(std::initializer_list<BitsCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual.RawValue(), c.expected)
            << c.what << ": got 0x" << std::hex << c.actual.RawValue() << ", want 0x" << c.expected;
    }
}

}  // namespace Vestrel::Mathematics::Testing
