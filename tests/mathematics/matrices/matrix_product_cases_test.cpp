// Math::Mul at the worked values: cancellation in a left-to-right sum, zero
// elements still multiplying an infinity, -0 sums, the NaN rules of the
// scalar product, integer wrapping, and which operand pairs have a product.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <type_traits>

#include "mathematics/transforms/transforms.h"
#include "tests/mathematics/matrices/matrix_test_support.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Raw;
using Testing::SameBits;

// Asks at compile time which operand pairs Math::Mul accepts and what type it returns, then checks
// results at run time for chosen operands. HasMul is false when the call does not compile, so a
// static_assert can state that a pair is rejected without stopping the build. The float tests
// compare raw bit patterns, because == on values would not tell +0 from -0 or one NaN payload from
// another.
template <class A, class B>
concept HasMul = requires(A a, B b) { Math::Mul(a, b); };

// Only matching shapes of one element kind multiply; a Float4 times a Float3
// is the rotation by the Float4 read as a Quaternion.
static_assert(!HasMul<Float2, Float3>);
static_assert(!HasMul<Float3x4, Float3>);
static_assert(!HasMul<Float3, Float2x3>);
static_assert(!HasMul<Float2X2, Float3X3>);
static_assert(!HasMul<Int3, UInt3>);
static_assert(!HasMul<Int3x3, Float3>);
static_assert(!HasMul<UInt2x2, Int2x2>);
static_assert(!HasMul<Float2, SoftFloat>);
static_assert(!HasMul<SoftFloat, Float2>);
static_assert(!HasMul<Bool2, Bool2>);
static_assert(!HasMul<Bool2x2, Bool2x2>);
static_assert(std::is_same_v<decltype(Math::Mul(Float4(), Float3())), Float3>);
static_assert(std::is_same_v<decltype(Math::Mul(Float4(), Float4())), SoftFloat>);
static_assert(std::is_same_v<decltype(Math::Mul(Float2x3(), Float3x2())), Float2X2>);
static_assert(std::is_same_v<decltype(Math::Mul(UInt3x4(), UInt4x2())), UInt3x2>);
static_assert(std::is_same_v<decltype(Math::Mul(Int3(), Int3x4())), Int4>);
static_assert(std::is_same_v<decltype(Math::Mul(std::uint32_t{}, std::uint32_t{})), std::uint32_t>);

TEST(FloatProductCases, TheFirstTwoProductsCancelBeforeTheThirdIsAdded) {
    // big is 2^40, where neighbouring floats lie 2^17 apart, so big + 1 rounds back to big. Left
    // to right the Float4 sum goes 2^40, 2^40, 0, 1; summing it in pairs would lose both ones and
    // give 0.
    const SoftFloat big = Raw(0x53800000u), one = SoftFloat::One();
    EXPECT_EQ(Math::Mul(Float3(big, -big, one), Float3(one, one, one)).RawValue(), 0x3F800000u);
    EXPECT_EQ(Math::Mul(Float4(big, one, -big, one), Float4(one)).RawValue(), 0x3F800000u);
}

TEST(FloatProductCases, ZeroElementsStillMultiplyAnInfinity) {
    const Float4 b(SoftFloat::PositiveInfinity(), SoftFloat::Zero(), SoftFloat::Zero(), SoftFloat::Zero());
    const Float4 r = Math::Mul(Float4X4::identity, b);
    EXPECT_EQ(r.x.RawValue(), 0x7F800000u);
    // Row 1 of the identity holds 0 in column 0, and 0 * infinity is NaN, so a shortcut that
    // skipped zero elements would break this.
    EXPECT_EQ(r.y.RawValue(), 0xFFC00000u);
    EXPECT_EQ(r.z.RawValue(), 0xFFC00000u);
    EXPECT_EQ(r.w.RawValue(), 0xFFC00000u);
}

TEST(FloatProductCases, MinusZeroTermsSumToPlusZero) {
    // Both products in a row are -0, and IEEE 754 would keep -0 + -0 as -0. The expected pattern
    // is +0, so multiplying by the identity does not preserve a -0.
    const Float2 r = Math::Mul(Float2X2::identity, Float2(Raw(0x80000000u), Raw(0x80000000u)));
    EXPECT_EQ(r.x.RawValue(), 0u);
    EXPECT_EQ(r.y.RawValue(), 0u);
}

TEST(FloatProductCases, TheScalarProductKeepsTheNaNRulesOfItsOperandOrder) {
    EXPECT_EQ(Math::Mul(Raw(0x7FC00001u), Raw(0x7FC00002u)).RawValue(), 0x7FC00001u);
    EXPECT_EQ(Math::Mul(SoftFloat::PositiveInfinity(), Raw(0x7FC00002u)).RawValue(), 0xFFC00000u);
    EXPECT_EQ(Math::Mul(Raw(0x7FC00002u), SoftFloat::PositiveInfinity()).RawValue(), 0x7FC00002u);
}

TEST(FloatProductCases, ColumnsAreTheMatrixTimesVectorProductsOfTheColumns) {
    Testing::RandomBits random(77);
    auto draw = [&] { return Raw(random.FiniteWithExponent(110, 140)); };
    // C++ leaves the order of these draws open, so which element gets which value can differ
    // between compilers. The checks compare products of the same operands and do not depend on it.
    Float3x4 a(draw(), draw(), draw(), draw(), draw(), draw(), draw(), draw(), draw(), draw(), draw(), draw());
    Float4x2 b(draw(), draw(), draw(), draw(), draw(), draw(), draw(), draw());
    const Float3x2 r = Math::Mul(a, b);
    EXPECT_THAT(r.c0, SameBits(Math::Mul(a, b.c0)));
    EXPECT_THAT(r.c1, SameBits(Math::Mul(a, b.c1)));
    const Float4 v(draw(), draw(), draw(), draw());
    const Float2 row = Math::Mul(v, b);
    EXPECT_EQ(row.x.RawValue(), Math::Dot(v, b.c0).RawValue());
    EXPECT_EQ(row.y.RawValue(), Math::Dot(v, b.c1).RawValue());
}

TEST(IntegerProductCases, ScalarProductsWrap) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(Math::Mul(max, 2), -2);
    // The true product 2^31 does not fit and wraps to min; plain signed overflow in C++ would be
    // undefined.
    EXPECT_EQ(Math::Mul(min, -1), min);
    EXPECT_EQ(Math::Mul(-1, -1), 1);
    EXPECT_EQ(Math::Mul(0xFFFFFFFFu, 0xFFFFFFFFu), 1u);
    // Each lane product is 2^32, whose low 32 bits are 0.
    EXPECT_EQ(Math::Mul(Int2(65536, 65536), Int2(65536, 65536)), 0);
}

}  // namespace
}  // namespace Vestrel::Mathematics
