// Constructors, conversions and Math constructor functions of the twelve
// vector types, and what must not compile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::F;
using Testing::HasBits;
using Testing::Raw;
using Testing::SameBits;

// ---- What the types are, and what must not compile.

template <class... V>
constexpr bool AllPlainLanes() {
    // The sizes leave no room for padding: Float3 must be exactly 12 bytes and Bool3 exactly 3.
    // The fold joins the types with &&, so one failing type fails the whole assertion.
    return ((sizeof(V) == LaneCount<V> * (BoolVector<V> ? 1 : 4) && std::is_standard_layout_v<V> &&
             std::is_trivially_copyable_v<V>) && ...);
}
static_assert(AllPlainLanes<Float2, Float3, Float4, Int2, Int3, Int4, UInt2, UInt3, UInt4, Bool2, Bool3, Bool4>());

// No vector is built from a processor float: without the deleted
// constructors, Float3 * 0.5f would turn 0.5f into the int 0.
template <class... V>
constexpr bool NoneFromFloatOrDouble() {
    // is_constructible also sees explicit constructors, so this rules out a written Float3(0.5f)
    // as well as the silent conversion an operator would need.
    return ((!std::is_constructible_v<V, float> && !std::is_constructible_v<V, double>) && ...);
}
static_assert(NoneFromFloatOrDouble<Float2, Float3, Float4, Int2, Int3, Int4, UInt2, UInt3, UInt4, Bool2, Bool3, Bool4>());
template <class V>
concept ScalesByFloat = requires(V v) { v * 0.5f; };
template <class V>
concept ScalesByDouble = requires(V v) { 0.5 * v; };
static_assert(!ScalesByFloat<Float2> && !ScalesByFloat<Float3> && !ScalesByFloat<Float4> && !ScalesByDouble<Float3>);

// A swizzle result is a value, not a place: it can be neither assigned nor
// written through.
template <class V>
concept SwizzleAssignable = requires(V v) { v.xy() = v.xy(); };
// v.xy() yields a temporary, so a setter callable on it would change a copy that is dropped at
// once. A requires expression is also false when a name in it does not exist, so these concepts
// must follow any renaming of xy or SetXy.
template <class V>
concept SwizzleWritable = requires(V v) { v.xy().SetXy(v.xy()); };
static_assert(!SwizzleAssignable<Float4> && !SwizzleAssignable<Bool2> && !SwizzleAssignable<UInt3>);
static_assert(!SwizzleWritable<Float4> && !SwizzleWritable<Int2>);
// Assignment works on an lvalue and is refused on an rvalue, which is the rule that stops v.xy() =
// ... while leaving ordinary variables assignable.
static_assert(std::is_assignable_v<Float2&, Float2> && !std::is_assignable_v<Float2&&, Float2>);

// Implicit exactly where the conversion needs no cast.
static_assert(std::is_convertible_v<SoftFloat, Float4> && std::is_convertible_v<std::int32_t, Float4> &&
              std::is_convertible_v<Int4, Float4> && std::is_convertible_v<std::uint32_t, Float4> &&
              std::is_convertible_v<UInt4, Float4>);
// is_convertible asks for an implicit conversion and is_constructible accepts an explicit one too,
// so false for the first with true for the second means that the caller must write the constructor
// out.
static_assert(!std::is_convertible_v<Bool4, Float4> && std::is_constructible_v<Float4, Bool4> &&
              std::is_constructible_v<Float4, bool>);
static_assert(std::is_convertible_v<UInt2, Float2> && std::is_convertible_v<std::uint32_t, Float2>);
// Float3 alone takes uint and UInt3 only by constructor.
static_assert(!std::is_convertible_v<std::uint32_t, Float3> && !std::is_convertible_v<UInt3, Float3> &&
              std::is_constructible_v<Float3, std::uint32_t> && std::is_constructible_v<Float3, UInt3>);
// Of the sources listed, only int enters Int4 silently. UInt4, Float4 and SoftFloat need a written
// constructor, since their values may not survive the change of type.
static_assert(std::is_convertible_v<std::int32_t, Int4> && !std::is_convertible_v<UInt4, Int4> &&
              !std::is_convertible_v<Float4, Int4> && !std::is_convertible_v<Bool4, Int4> &&
              !std::is_convertible_v<SoftFloat, Int4> && std::is_constructible_v<Int4, UInt4> &&
              std::is_constructible_v<Int4, Float4> && std::is_constructible_v<Int4, SoftFloat>);
static_assert(std::is_convertible_v<std::uint32_t, UInt3> && !std::is_convertible_v<Int3, UInt3> &&
              !std::is_convertible_v<Float3, UInt3> && std::is_constructible_v<UInt3, std::int32_t>);
// Bool3 has no constructor from Int3 at all, not even an explicit one; turning numbers into bools
// takes a comparison.
static_assert(std::is_convertible_v<bool, Bool3> && !std::is_constructible_v<Bool3, Int3>);

// A bool builds a float or integer vector only by constructor. It used to
// promote to int and take the implicit int conversion, so Float4 f = true;
// and v * true compiled; an int still takes part in every operator form
// (v + 1, 1 - v), and a Bool vector still converts from bool without a cast.
template <class V>
concept TakesBoolOperand = requires(V v) { v + true; } || requires(V v) { true * v; } ||
                           requires(V v) { v < true; } || requires(V v) { true == v; } ||
                           requires(V v) { v != false; };
// Every line in this body must compile for the concept to hold, whereas TakesBoolOperand joins its
// forms with ||, so that a single operator accepting a bool is enough to make it true and fail the
// assertion below.
template <class V>
concept TakesIntOperand = requires(V v) {
    v + 1;
    1 - v;
    v * 2;
    2 / v;
    v < 1;
    1 == v;
};
template <class... V>
constexpr bool BoolOnlyByConstructor() {
    // TakesIntOperand is part of the condition so that bool cannot be kept out by dropping the int
    // operators along with it.
    return ((std::is_constructible_v<V, bool> && !std::is_convertible_v<bool, V> && !TakesBoolOperand<V> &&
             TakesIntOperand<V>) && ...);
}
static_assert(BoolOnlyByConstructor<Float2, Float3, Float4, Int2, Int3, Int4, UInt2, UInt3, UInt4>());
template <class V>
concept TakesBoolLane = requires(V v) {
    v & true;
    false | v;
    v == true;
};
template <class... V>
constexpr bool BoolByConversion() {
    return ((std::is_convertible_v<bool, V> && TakesBoolLane<V>) && ...);
}
static_assert(BoolByConversion<Bool2, Bool3, Bool4>());
// Nothing crosses lane counts.
static_assert(!std::is_constructible_v<Float4, Float3> && !std::is_constructible_v<Int2, Int3> &&
              !std::is_constructible_v<Float2, Int3>);

// Being inside a static_assert, this also requires zero to be usable in constant expressions. The
// float lane is compared by its raw pattern because -0 would equal 0 as a value.
static_assert(Int4::zero.x == 0 && UInt2::zero.y == 0u && Float3::zero.z.RawValue() == 0u);

// ---- Lane lists fill x, y, z, w in parameter order.

TEST(VectorConstruction, LaneListsFillLanesInParameterOrder) {
    const SoftFloat a = F(1), b = F(2), c = F(3), d = F(4);
    const Float4 abcd(a, b, c, d);
    // These are all the ways to split four lanes into scalars and smaller vectors, plus a copy.
    // The four values differ, so a part that lands in the wrong lanes shows up.
    for (const Float4 v : {Float4(a, b, Float2(c, d)), Float4(a, Float2(b, c), d), Float4(a, Float3(b, c, d)),
                           Float4(Float2(a, b), c, d), Float4(Float2(a, b), Float2(c, d)), Float4(Float3(a, b, c), d),
                           Float4(abcd)}) {
        EXPECT_THAT(v, SameBits(abcd));
    }
    const Float3 abc(a, b, c);
    for (const Float3 v : {Float3(a, Float2(b, c)), Float3(Float2(a, b), c), Float3(abc)}) EXPECT_THAT(v, SameBits(abc));
    EXPECT_THAT(Float2(Float2(a, b)), HasBits<Float2>({a.RawValue(), b.RawValue()}));
    // A single scalar fills every lane with its exact pattern; -0 is used because its sign bit
    // would be lost if the value were rebuilt through an integer.
    EXPECT_THAT(Float4(Raw(0x80000000u)), HasBits<Float4>({0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u}));

    EXPECT_THAT(Int4(Int2(1, 2), Int2(3, 4)), SameBits(Int4(1, 2, 3, 4)));
    EXPECT_THAT(Int4(1, Int3(2, 3, 4)), SameBits(Int4(1, 2, 3, 4)));
    EXPECT_THAT(Int4(1, Int2(2, 3), 4), SameBits(Int4(1, 2, 3, 4)));
    EXPECT_THAT(Int3(Int2(1, 2), 3), SameBits(Int3(1, 2, 3)));
    EXPECT_THAT(UInt3(5, UInt2(6, 7)), SameBits(UInt3(5, 6, 7)));
    EXPECT_THAT(UInt4(UInt3(1, 2, 3), 4), SameBits(UInt4(1, 2, 3, 4)));
    EXPECT_THAT(Int2(-3), SameBits(Int2(-3, -3)));
}

// ---- Into float lanes: bool 1 or +0, int by SoftFloat's rule, uint by the
// int rule of the same bits.

TEST(VectorConstruction, FloatLanesFromBoolIntAndUInt) {
    EXPECT_THAT(Float4(true), HasBits<Float4>({0x3F800000u, 0x3F800000u, 0x3F800000u, 0x3F800000u}));
    EXPECT_THAT(Float4(false), SameBits(Float4::zero));
    EXPECT_THAT(Float4::zero, HasBits<Float4>({0, 0, 0, 0}));
    // The uint is read as the int with the same bits: 4294967295 becomes -1, which is 0xBF800000
    // as a float. In the same way 2147483648 below becomes -2^31 (0xCF000000), not +2^31.
    EXPECT_THAT(Float2(4294967295u), HasBits<Float2>({0xBF800000u, 0xBF800000u}));
    EXPECT_THAT(Float4(2147483648u), HasBits<Float4>({0xCF000000u, 0xCF000000u, 0xCF000000u, 0xCF000000u}));
    // 16777217 is 2^24 + 1, one bit more than a float's significand holds, so the lane becomes
    // 2^24, which is 0x4B800000.
    EXPECT_THAT(Float3(16777217), HasBits<Float3>({0x4B800000u, 0x4B800000u, 0x4B800000u}));
    EXPECT_THAT(Float3(5u), SameBits(Float3(F(5))));
    EXPECT_THAT(Math::Float3(5u), SameBits(Float3(F(5))));
    EXPECT_THAT(Float3(Bool3(true, false, true)), SameBits(Float3(F(1), F(0), F(1))));
    EXPECT_THAT(Float4(Int4(1, -2, 16777217, std::numeric_limits<std::int32_t>::min())),
                HasBits<Float4>({0x3F800000u, 0xC0000000u, 0x4B800000u, 0xCF000000u}));
    EXPECT_THAT(Float2(UInt2(4294967295u, 2147483648u)), HasBits<Float2>({0xBF800000u, 0xCF000000u}));
    EXPECT_THAT(Float3(UInt3(1, 2, 3)), SameBits(Float3(F(1), F(2), F(3))));
    // Copy initialisation from an int compiles only while that constructor stays implicit.
    const Float4 implicitInt = 7;
    EXPECT_THAT(implicitInt, SameBits(Float4(F(7))));
}

// ---- Into integer lanes.

TEST(VectorConstruction, IntegerLanesFromBoolAndTheOtherSign) {
    EXPECT_THAT(Int2(true), SameBits(Int2(1, 1)));
    EXPECT_THAT(UInt3(Bool3(true, false, true)), SameBits(UInt3(1, 0, 1)));
    EXPECT_THAT(Int4(Bool4(false, true, false, true)), SameBits(Int4(0, 1, 0, 1)));
    EXPECT_THAT(Int2(4294967295u), SameBits(Int2(-1, -1)));
    EXPECT_THAT(UInt2(-1), SameBits(UInt2(4294967295u, 4294967295u)));
    const Int2 signedLanes(-1, std::numeric_limits<std::int32_t>::min());
    EXPECT_THAT(UInt2(signedLanes), SameBits(UInt2(4294967295u, 2147483648u)));
    EXPECT_THAT(Int2(UInt2(signedLanes)), SameBits(signedLanes));
    // The minimum is written as a subtraction because 2147483648 does not fit in an int, so
    // negating that literal would give a wider type.
    EXPECT_THAT(UInt4(Int4(-2147483647 - 1)), HasBits<UInt4>({0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u}));
}

// An int lane is SoftFloat's own conversion to int, lane by lane.
TEST(VectorConstruction, IntLanesFromSoftFloatUseItsConversion) {
    // In order: -1.5, 2^31, 2^32, both infinities, a NaN, the float just below 2, -3000000000,
    // 2^63 and the negative subnormal closest to zero.
    const std::uint32_t patterns[] = {0xBFC00000u, 0x4F000000u, 0x4F800000u, 0x7F800000u, 0xFF800000u,
                                      0x7FC00000u, 0x3FFFFFFFu, 0xCF32D05Eu, 0x5F000000u, 0x80000001u};
    for (const std::uint32_t bits : patterns) {
        // The expectation is the scalar cast itself, so the loop proves only that lanes go through
        // that cast. The literal results after the loop pin down what the cast gives.
        const auto expected = static_cast<std::int32_t>(Raw(bits));
        EXPECT_THAT(Int2(Raw(bits)), SameBits(Int2(expected))) << std::hex << bits;
        EXPECT_THAT(Int3(Float3(Raw(bits), F(2), Raw(bits))), SameBits(Int3(expected, 2, expected))) << std::hex << bits;
    }
    EXPECT_THAT(Int2(Raw(0xBFC00000u)), SameBits(Int2(-1, -1)));
    EXPECT_THAT(Int2(Raw(0x4F000000u)), SameBits(Int2(std::numeric_limits<std::int32_t>::min())));
    for (const std::uint32_t zeroBits : {0x4F800000u, 0x7F800000u, 0xFF800000u, 0x7FC00000u}) {
        EXPECT_THAT(Int2(Raw(zeroBits)), SameBits(Int2(0, 0))) << std::hex << zeroBits;
    }
}

// The saturating unsigned rule, against the processor's double arithmetic:
// NaN gives 0; a negative value truncates toward zero, clamps at -2^31 and is
// stored as its bits; a positive one truncates and clamps at 2^32 - 1.
std::uint32_t SaturatingOracle(std::uint32_t bits) {
    // Every float is exactly representable as a double, so the oracle loses nothing here, and both
    // clamp limits are exact in double as well.
    const double value = static_cast<double>(std::bit_cast<float>(bits));
    // NaN has to leave first: it would fail the comparison with 0, pass through std::min unchanged
    // and reach a cast that is undefined for it.
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(value);
    if (truncated < 0) {
        const double clamped = std::max(truncated, -2147483648.0);
        // Going through int64 keeps the cast defined, since a negative double cannot be cast
        // straight to an unsigned type. The second cast then wraps modulo 2^32, so -1 becomes
        // 4294967295. An input of -0.5 never gets here: it truncates to -0, which is not below 0,
        // and ends as 0.
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(clamped));
    }
    return static_cast<std::uint32_t>(std::min(truncated, 4294967295.0));
}

TEST(VectorConstruction, UIntLanesFromSoftFloatSaturate) {
    // Every exponent, both signs, a spread of mantissas.
    for (std::uint32_t sign = 0; sign < 2; ++sign) {
        // Exponent 0 covers the zeros and subnormals, and 255 covers the infinities (mantissa 0)
        // and NaNs (any other mantissa).
        for (std::uint32_t exponent = 0; exponent < 256; ++exponent) {
            for (const std::uint32_t mantissa : {0u, 1u, 0x400000u, 0x7FFFFFu, 0x32D05Eu, 0x123456u}) {
                // The three fields do not overlap. Sign 1, exponent 0x7F and mantissa 0x400000
                // give 0xBFC00000, which is -1.5.
                const std::uint32_t bits = (sign << 31) | (exponent << 23) | mantissa;
                EXPECT_EQ(SaturatingUInt32(Raw(bits)), SaturatingOracle(bits)) << std::hex << bits;
            }
        }
    }
    // Literal results that do not depend on the oracle. 0x4F7FFFFF is the largest float below 2^32
    // and still converts exactly, to 4294967040; the next float, 0x4F800000, is 2^32 itself and
    // clamps to 4294967295.
    const struct {
        std::uint32_t bits;
        std::uint32_t lane;
    } cases[] = {
        {0xBFC00000u, 4294967295u}, {0xBF000000u, 0},           {0x80000000u, 0},           {0x4F32D05Eu, 3000000000u},
        {0x4F7FFFFFu, 4294967040u}, {0x4F800000u, 4294967295u}, {0x7F800000u, 4294967295u}, {0xCF000000u, 2147483648u},
        {0xCF32D05Eu, 2147483648u}, {0xFF800000u, 2147483648u}, {0x7FC00000u, 0},           {0xFFC00000u, 0},
    };
    for (const auto& c : cases) EXPECT_THAT(UInt2(Raw(c.bits)), SameBits(UInt2(c.lane, c.lane))) << std::hex << c.bits;
    // Each lane takes a different branch of the rule: NaN gives 0, negative infinity clamps to the
    // bits of -2^31, 1.5 truncates to 1 and 2^32 clamps to the maximum.
    EXPECT_THAT(UInt4(Float4(SoftFloat::NaN(), SoftFloat::NegativeInfinity(), Raw(0x3FC00000u), Raw(0x4F800000u))),
                SameBits(UInt4(0, 2147483648u, 1, 4294967295u)));
}

// The two rules agree from -2^31 up to 2^32 - 1 and differ beyond.
TEST(VectorConstruction, IntAndUIntRulesAgreeOnlyInsideTheRange) {
    EXPECT_THAT(UInt2(Int2(Raw(0xBFC00000u))), SameBits(UInt2(Raw(0xBFC00000u))));
    // 3000000000 is above the int range, yet the int rule wraps it to -1294967296, whose bits are
    // 3000000000 again, so both routes agree.
    EXPECT_THAT(UInt2(Int2(Raw(0x4F32D05Eu))), SameBits(UInt2(Raw(0x4F32D05Eu))));
    EXPECT_THAT(Int2(Raw(0x4F800000u)), SameBits(Int2(0)));
    EXPECT_THAT(UInt2(Raw(0x4F800000u)), SameBits(UInt2(4294967295u)));
    // The int rule wraps where the uint rule clamps: -3000000000 + 2^32 is 1294967296, while the
    // uint lane stops at the bits of -2^31.
    EXPECT_THAT(Int2(Raw(0xCF32D05Eu)), SameBits(Int2(1294967296)));
    EXPECT_THAT(UInt2(Raw(0xCF32D05Eu)), SameBits(UInt2(0x80000000u)));
}

TEST(VectorConstruction, MathFunctionsBuildWhatTheConstructorsBuild) {
    EXPECT_THAT(Math::Int3(Int2(1, 2), 3), SameBits(Int3(Int2(1, 2), 3)));
    EXPECT_THAT(Math::UInt4(Raw(0xBFC00000u)), SameBits(UInt4(Raw(0xBFC00000u))));
    EXPECT_THAT(Math::Float4(F(1), Float2(F(2), F(3)), F(4)), SameBits(Float4(F(1), F(2), F(3), F(4))));
    EXPECT_THAT(Math::Float2(true), SameBits(Float2(true)));
    EXPECT_THAT(Math::Bool4(Bool2(true, false), true, false), SameBits(Bool4(true, false, true, false)));
    EXPECT_THAT(Math::Int2(UInt2(4294967295u, 1)), SameBits(Int2(-1, 1)));
    EXPECT_THAT(Math::Float3(UInt3(4294967295u, 1, 2)), SameBits(Float3(F(-1), F(1), F(2))));
}

TEST(VectorConstruction, ZeroIsTheVectorBuiltFromZero) {
    EXPECT_THAT(Float2::zero, SameBits(Float2(0)));
    EXPECT_THAT(Int3::zero, SameBits(Int3(0)));
    EXPECT_THAT(UInt4::zero, SameBits(UInt4(0u)));
    // == on vectors yields one bool per lane, so the result is compared with a Bool4 whose lanes
    // are all true.
    EXPECT_THAT(Int4::zero == Int4(0), SameBits(Bool4(true)));
}

}  // namespace
}  // namespace Vestrel::Mathematics
