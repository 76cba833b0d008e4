/*
 * Checks the elementary functions on SoftFloat scalars and on vectors of them. The scalar tests
 * pin results as exact bit patterns, including signed zeros, infinities and the rounding left by
 * the formulas, so a change in the order of operations can fail them. The vector tests check a few
 * literal lanes and then compare lanes with the scalar overload for the whole family. Functions
 * with output parameters are also called with an output that is the input itself.
 */
#include "mathematics/functions/elementary.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "mathematics/functions/constants.h"
#include "tests/mathematics/functions/lane_wise.h"
#include "tests/mathematics/functions/soft_float_cases.h"

namespace {

namespace Math = Vestrel::Mathematics::Math;
namespace SoftFloatMath = Vestrel::Mathematics::SoftFloatMath;
using Vestrel::Mathematics::Float2;
using Vestrel::Mathematics::Float3;
using Vestrel::Mathematics::SoftFloat;
using Vestrel::Mathematics::Testing::ExpectLaneWise;
using Vestrel::Mathematics::Testing::ExpectBits;
using Vestrel::Mathematics::Testing::F;
using Vestrel::Mathematics::Testing::R;

TEST(MathElementarySoftFloat, FormulasOverSoftFloatMath) {
    // Sign gives +0 for both zeros and for NaN, while the reciprocal of a zero keeps its sign in
    // the infinity. Exp10(2) is one float step above 100 and Log10(100) two steps below 2: these
    // are the expected results, so a more accurate formula would fail here. Frac subtracts the
    // floor, so -1.25 gives -1.25 + 2 = 0.75 and not a negative fraction.
    ExpectBits({
        {"Sign(-0)", Math::Sign(R(0x80000000u)), 0x00000000u},
        {"Sign(+0)", Math::Sign(R(0x00000000u)), 0x00000000u},
        {"Sign(NaN)", Math::Sign(R(0x7FC00001u)), 0x00000000u},
        {"Sign(-inf)", Math::Sign(SoftFloat::NegativeInfinity()), 0xBF800000u},
        {"Sign(smallest subnormal)", Math::Sign(R(0x00000001u)), 0x3F800000u},
        {"Sign(-2)", Math::Sign(F(-2)), 0xBF800000u},
        {"Rcp(+0)", Math::Rcp(R(0x00000000u)), 0x7F800000u},
        {"Rcp(-0)", Math::Rcp(R(0x80000000u)), 0xFF800000u},
        {"Rcp(4)", Math::Rcp(F(4)), 0x3E800000u},
        {"Rsqrt(4)", Math::Rsqrt(F(4)), 0x3F000000u},
        {"Rsqrt(0)", Math::Rsqrt(F(0)), 0x7F800000u},
        {"Exp2(0)", Math::Exp2(F(0)), 0x3F800000u},
        {"Exp2(1)", Math::Exp2(F(1)), 0x40000000u},
        {"Exp2(3)", Math::Exp2(F(3)), 0x41000000u},
        {"Exp10(0)", Math::Exp10(F(0)), 0x3F800000u},
        {"Exp10(2)", Math::Exp10(F(2)), 0x42C80001u},
        {"Log10(1)", Math::Log10(F(1)), 0x00000000u},
        {"Log10(100)", Math::Log10(F(100)), 0x3FFFFFFEu},
        {"Frac(2)", Math::Frac(F(2)), 0x00000000u},
        {"Frac(-1.25)", Math::Frac(F(-1.25f)), 0x3F400000u},
    });
    // For these only the class is checked, since the payload of the NaN is not part of the
    // expectation.
    EXPECT_TRUE(Math::Rsqrt(F(-1)).IsNaN());
    EXPECT_TRUE(Math::Frac(SoftFloat::NaN()).IsNaN());
}

TEST(MathElementarySoftFloat, ModfSplitsWithTheSignOfX) {
    SoftFloat whole;
    // The whole part is cut toward zero, so both parts carry the sign of the input: -1.25 splits
    // into -1 and -0.25, where Frac would give 0.75.
    EXPECT_EQ(Math::Modf(F(-1.25f), whole).RawValue(), F(-0.25f).RawValue());
    EXPECT_EQ(whole.RawValue(), F(-1).RawValue());
    // Infinity has no fractional part to compute, and the result is NaN with one fixed pattern,
    // while the whole part stays infinite.
    EXPECT_EQ(Math::Modf(SoftFloat::PositiveInfinity(), whole).RawValue(), 0xFFC00000u);
    EXPECT_EQ(whole.RawValue(), 0x7F800000u);
}

// The outputs may be the very variable the input came from.
TEST(MathElementarySoftFloat, OutputsMayAliasTheInput) {
    SoftFloat value = F(-1.25f);
    // If the whole part were stored before the input was last read, the fraction would come out as
    // -1 minus -1, which is 0.
    const SoftFloat fraction = Math::Modf(value, value);
    EXPECT_EQ(fraction.RawValue(), F(-0.25f).RawValue());
    EXPECT_EQ(value.RawValue(), F(-1).RawValue());

    SoftFloat angle = Math::PIHalf();
    SoftFloat cosine;
    // The sine goes into the variable that holds the angle. Storing it before the cosine is
    // computed would yield the cosine of 1.
    Math::SinCos(angle, angle, cosine);
    // The expected value starts from the constant again, because angle no longer holds the input.
    EXPECT_EQ(angle.RawValue(), SoftFloatMath::Sin(Math::PIHalf()).RawValue());
    EXPECT_EQ(cosine.RawValue(), SoftFloatMath::Cos(Math::PIHalf()).RawValue());
}

TEST(MathElementarySoftFloat, SinCosOfZeroAndHalfPi) {
    SoftFloat s;
    SoftFloat c;
    Math::SinCos(F(0), s, c);
    ExpectBits({{"sin 0", s, 0x00000000u}, {"cos 0", c, 0x3F800000u}});
    Math::SinCos(Math::PIHalf(), s, c);
    // The cosine must be exactly +0, although the float nearest to pi/2 lies slightly above it and
    // its true cosine is about -4e-8.
    ExpectBits({{"sin pi/2", s, 0x3F800000u}, {"cos pi/2", c, 0x00000000u}});
}

TEST(MathElementaryVector, SinCosAndSqrtValues) {
    Float2 s;
    Float2 c;
    // The lanes hold different angles, so mixed-up lanes or swapped outputs would be noticed.
    Math::SinCos(Float2(F(0), Math::PIHalf()), s, c);
    ExpectBits({{"s.x", s.x, 0x00000000u}, {"s.y", s.y, 0x3F800000u}, {"c.x", c.x, 0x3F800000u}, {"c.y", c.y, 0x00000000u}});
    // The negative lane turns into NaN without disturbing its neighbours.
    const Float3 roots = Math::Sqrt(Float3(F(4), F(-1), F(0)));
    ExpectBits({{"Sqrt 4", roots.x, 0x40000000u}, {"Sqrt +0", roots.z, 0x00000000u}});
    EXPECT_TRUE(roots.y.IsNaN());

    // The outputs may alias the input vector.
    Float3 v(F(-1.25f), F(2.5f), F(7));
    // Each lane has the same aliasing hazard as the scalar case. With 2.5 in y the fraction must
    // be 0.5, which needs the old value of v.
    const Float3 fraction = Math::Modf(v, v);
    ExpectBits({{"fraction x", fraction.x, F(-0.25f).RawValue()}, {"whole x", v.x, F(-1).RawValue()},
                {"fraction y", fraction.y, F(0.5f).RawValue()}, {"whole z", v.z, F(7).RawValue()}});
}

TEST(MathElementaryVector, EveryLaneIsTheScalarFunction) {
    using S = SoftFloat;
    // The auto parameter lets one lambda take a scalar or a vector, and overload resolution picks
    // the matching function. There is one template argument per parameter, so functions of two
    // arguments pass S twice.
    ExpectLaneWise<S>("Sin", [](auto x) { return Math::Sin(x); });
    ExpectLaneWise<S>("Cos", [](auto x) { return Math::Cos(x); });
    ExpectLaneWise<S>("Tan", [](auto x) { return Math::Tan(x); });
    ExpectLaneWise<S>("Asin", [](auto x) { return Math::Asin(x); });
    ExpectLaneWise<S>("Acos", [](auto x) { return Math::Acos(x); });
    ExpectLaneWise<S>("Atan", [](auto x) { return Math::Atan(x); });
    // The y argument comes first, as in the C library; swapping the two would give a different
    // angle.
    ExpectLaneWise<S, S>("Atan2", [](auto y, auto x) { return Math::Atan2(y, x); });
    ExpectLaneWise<S>("SinCos s", [](auto x) {
        // decltype gives the outputs the type of the input, so the lambda works at any width.
        decltype(x) s;
        decltype(x) c;
        Math::SinCos(x, s, c);
        return s;
    });
    // A lambda returns a single value, so sine and cosine are compared in separate runs.
    ExpectLaneWise<S>("SinCos c", [](auto x) {
        decltype(x) s;
        decltype(x) c;
        Math::SinCos(x, s, c);
        return c;
    });
    ExpectLaneWise<S>("Floor", [](auto x) { return Math::Floor(x); });
    ExpectLaneWise<S>("Ceil", [](auto x) { return Math::Ceil(x); });
    ExpectLaneWise<S>("Round", [](auto x) { return Math::Round(x); });
    ExpectLaneWise<S>("Trunc", [](auto x) { return Math::Trunc(x); });
    ExpectLaneWise<S>("Frac", [](auto x) { return Math::Frac(x); });
    ExpectLaneWise<S>("Modf result", [](auto x) {
        decltype(x) whole;
        return Math::Modf(x, whole);
    });
    // The returned fraction is dropped here; this run compares only the output parameter.
    ExpectLaneWise<S>("Modf whole", [](auto x) {
        decltype(x) whole;
        Math::Modf(x, whole);
        return whole;
    });
    ExpectLaneWise<S>("Rcp", [](auto x) { return Math::Rcp(x); });
    ExpectLaneWise<S>("Sign", [](auto x) { return Math::Sign(x); });
    ExpectLaneWise<S, S>("Pow", [](auto x, auto y) { return Math::Pow(x, y); });
    ExpectLaneWise<S>("Exp", [](auto x) { return Math::Exp(x); });
    ExpectLaneWise<S>("Exp2", [](auto x) { return Math::Exp2(x); });
    ExpectLaneWise<S>("Exp10", [](auto x) { return Math::Exp10(x); });
    ExpectLaneWise<S>("Log", [](auto x) { return Math::Log(x); });
    ExpectLaneWise<S>("Log2", [](auto x) { return Math::Log2(x); });
    ExpectLaneWise<S>("Log10", [](auto x) { return Math::Log10(x); });
    ExpectLaneWise<S, S>("Fmod", [](auto x, auto y) { return Math::Fmod(x, y); });
    ExpectLaneWise<S>("Sqrt", [](auto x) { return Math::Sqrt(x); });
    ExpectLaneWise<S>("Rsqrt", [](auto x) { return Math::Rsqrt(x); });
}

}  // namespace
