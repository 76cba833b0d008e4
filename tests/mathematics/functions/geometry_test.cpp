#include "mathematics/functions/geometry.h"

#include <gtest/gtest.h>

#include "tests/mathematics/functions/soft_float_cases.h"

namespace {

namespace Math = Vestrel::Mathematics::Math;
using Vestrel::Mathematics::SoftFloat;
using Vestrel::Mathematics::Testing::ExpectBits;
using Vestrel::Mathematics::Testing::F;
using Vestrel::Mathematics::Testing::R;

TEST(MathGeometrySoftFloat, LengthsAndDistances) {
    ExpectBits({
        {"Length(-3)", Math::Length(F(-3)), 0x40400000u},
        {"Length(-NaN) keeps the sign", Math::Length(R(0xFFC00000u)), 0xFFC00000u},
        {"LengthSqr(-3)", Math::LengthSqr(F(-3)), 0x41100000u},
        {"Distance(1, 1)", Math::Distance(F(1), F(1)), 0x00000000u},
        // Truncating subtraction: x - y would give 0x3901A40E.
        {"Distance(x, y) forms y - x", Math::Distance(R(0x347D380Du), R(0x3901E35Cu)), 0x3901A40Du},
        {"DistanceSqr(1, 4)", Math::DistanceSqr(F(1), F(4)), 0x41100000u},
    });
}

}  // namespace
