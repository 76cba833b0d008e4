// How the float matrices are built: element placement, the scalar and matrix
// sources through SoftFloat's int rule and the bool rule, identity and zero,
// Transpose, the Math constructor functions, and what must not compile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Counting;
using Testing::F;
using Testing::HasElementBits;
using Testing::Raw;
using Testing::SameBits;

// Pins down how float matrices are built from scalars, columns and other matrices. The typed tests
// run for each type in FloatMatrixTypes and compare element bits, calling both the constructor
// and, through MathConstruct, the Math function that should give the same result. The plain tests
// fix transposition, the constants and some worked placements. The concepts and static assertions
// at the end check at compile time which conversions are implicit, which are explicit and which do
// not exist, so breaking one of those rules stops the build rather than failing a test.
template <class M>
class FloatMatrixConstruction : public ::testing::Test {};
TYPED_TEST_SUITE(FloatMatrixConstruction, Testing::FloatMatrixTypes, Testing::MatrixTypeNames);

// The Math constructor function of M's name, called with args.
template <class M, class... Args>
M MathConstruct(Args... args) {
    // The branches must be if constexpr: the discarded ones are not instantiated, so a call that
    // would not compile for another shape does no harm. A type not named here falls into the last
    // branch, so a new matrix type needs a branch of its own.
    if constexpr (std::is_same_v<M, Float2X2>) return Math::Float2x2(args...);
    else if constexpr (std::is_same_v<M, Float2x3>) return Math::Float2x3(args...);
    else if constexpr (std::is_same_v<M, Float2x4>) return Math::Float2x4(args...);
    else if constexpr (std::is_same_v<M, Float3x2>) return Math::Float3x2(args...);
    else if constexpr (std::is_same_v<M, Float3X3>) return Math::Float3x3(args...);
    else if constexpr (std::is_same_v<M, Float3x4>) return Math::Float3x4(args...);
    else if constexpr (std::is_same_v<M, Float4x2>) return Math::Float4x2(args...);
    else if constexpr (std::is_same_v<M, Float4x3>) return Math::Float4x3(args...);
    else return Math::Float4x4(args...);
}

TYPED_TEST(FloatMatrixConstruction, ElementRowRColumnJLandsInLaneROfColumnJ) {
    using M = TypeParam;
    // Counting numbers the elements 1, 2, 3 and so on along the rows. In a Float2x3, row 1 column
    // 0 holds 1 * 3 + 0 + 1 = 4.
    const M m = Counting<M>();
    for (int j = 0; j < ColumnCount<M>; ++j) {
        for (int r = 0; r < RowCount<M>; ++r) {
            EXPECT_EQ(LaneAt(m[j], r).RawValue(), F(r * ColumnCount<M> + j + 1).RawValue()) << "row " << r << " column " << j;
        }
    }
    // The integer sequence expands into one argument per element, 1 to the element count, so the
    // same test calls the scalar form of each shape.
    [&]<int... K>(std::integer_sequence<int, K...>) {
        EXPECT_THAT(MathConstruct<M>(F(K + 1)...), SameBits(m));
    }(std::make_integer_sequence<int, ElementCount<M>>{});
    // The same trick with the column index: passing the columns one by one must rebuild the matrix
    // they came from.
    [&]<int... J>(std::integer_sequence<int, J...>) {
        EXPECT_THAT(M(m[J]...), SameBits(m));
        EXPECT_THAT(MathConstruct<M>(m[J]...), SameBits(m));
    }(std::make_integer_sequence<int, ColumnCount<M>>{});
}

// Every scalar source fills every element with its one conversion.
TYPED_TEST(FloatMatrixConstruction, ScalarSourcesFollowTheIntAndBoolRules) {
    using M = TypeParam;
    const struct {
        M built;
        std::uint32_t element;
    } cases[] = {
        {M(16777217), 0x4B800000u},            // 16777216: the low bit is cut
        {M(-16777217), 0xCB800000u},           // -16777216
        {M(INT_MIN), 0xCF000000u},             // -2^31
        {M(0), 0x00000000u},                   // +0
        {M(0xFFFFFFFFu), 0xBF800000u},         // a uint through the int rule of its bits: -1
        {M(0x80000000u), 0xCF000000u},         // -2^31
        {M(true), 0x3F800000u},
        {M(false), 0x00000000u},
        {M(Raw(0x7FC00001u)), 0x7FC00001u},    // a broadcast NaN keeps its payload
    };
    // These entries must stay in the order of the cases above, because the loop pairs them by
    // index.
    const M fromMath[] = {MathConstruct<M>(16777217), MathConstruct<M>(-16777217), MathConstruct<M>(INT_MIN),
                          MathConstruct<M>(0),        MathConstruct<M>(0xFFFFFFFFu), MathConstruct<M>(0x80000000u),
                          MathConstruct<M>(true),     MathConstruct<M>(false),       MathConstruct<M>(Raw(0x7FC00001u))};
    std::size_t index = 0;
    for (const auto& c : cases) {
        EXPECT_THAT(fromMath[index++], SameBits(c.built));
        ElementBitArray<M> every;
        // A single scalar must reach each element, so the expected array is filled with one bit
        // pattern.
        every.fill(c.element);
        EXPECT_THAT(c.built, HasElementBits<M>(every));
    }
    // False must give +0, since M::zero is compared by bits and -0 would fail.
    EXPECT_THAT(M(false), SameBits(M::zero));
}

// The matrix sources convert element by element, each from its own place.
TYPED_TEST(FloatMatrixConstruction, MatrixSourcesConvertEachElementInItsPlace) {
    using M = TypeParam;
    // Sixteen values cover the largest shape; smaller shapes use as many as they have elements.
    // The values differ enough that a wrong position tends to show.
    const std::int32_t ints[] = {16777217, -16777217, INT_MIN, 0, 7, -1, INT_MAX, 3, 255, -5, 1 << 24, 42, 9, 10, 11, 12};
    // INT_MAX becomes 0x4EFFFFFF, which is 2147483520: the low bits are cut, where rounding to
    // nearest would give 2^31. The first entry, 16777217, loses its low bit in the same way.
    const std::uint32_t expectedFromInts[] = {0x4B800000u, 0xCB800000u, 0xCF000000u, 0x00000000u, 0x40E00000u, 0xBF800000u,
                                              0x4EFFFFFFu, 0x40400000u, 0x437F0000u, 0xC0A00000u, 0x4B800000u, 0x42280000u,
                                              0x41100000u, 0x41200000u, 0x41300000u, 0x41400000u};
    SameShape<std::int32_t, M> intSource;
    SameShape<std::uint32_t, M> uintSource;
    ElementBitArray<M> want;
    for (int k = 0; k < ElementCount<M>; ++k) {
        const auto i = static_cast<std::size_t>(k);
        ElementFieldAt(intSource, k) = ints[i];
        // The cast keeps the 32 bits, and the same expected array serves both sources, because a
        // uint element is read as the int with its bits: 4294967295 gives -1.
        ElementFieldAt(uintSource, k) = static_cast<std::uint32_t>(ints[i]);
        want[i] = expectedFromInts[i];
    }
    EXPECT_THAT(M(intSource), HasElementBits<M>(want));
    EXPECT_THAT(M(uintSource), HasElementBits<M>(want));
    EXPECT_THAT(MathConstruct<M>(intSource), HasElementBits<M>(want));
    // Math::Float3x4 has no form that takes a UInt3x4, so the call would not compile for that
    // type; a static assertion below fixes this.
    if constexpr (!std::is_same_v<M, Float3x4>) {
        EXPECT_THAT(MathConstruct<M>(uintSource), HasElementBits<M>(want));
    }
}

// A Bool element is true when bit 0 of its byte is set: byte 2 gives +0,
// byte 3 gives 1.0.
TYPED_TEST(FloatMatrixConstruction, BoolMatrixElementCountsByBitZero) {
    using M = TypeParam;
    for (int position = 0; position < ElementCount<M>; ++position) {
        for (const std::uint8_t byte : {std::uint8_t{1}, std::uint8_t{3}, std::uint8_t{2}}) {
            // A fresh source for each byte keeps earlier values out. The expected zeros in the
            // other positions rely on a default Bool matrix being all false.
            SameShape<bool, M> source;
            // Writes the raw byte and not a bool, which is how a value such as 2 or 3 gets into
            // the element.
            ElementFieldAt(source, position) = byte;
            ElementBitArray<M> want{};
            want[static_cast<std::size_t>(position)] = (byte & 1u) != 0 ? 0x3F800000u : 0u;
            // The byte is widened to int for the message, because a stream would print a uint8_t
            // as a character.
            EXPECT_THAT(M(source), HasElementBits<M>(want)) << "position " << position << " byte " << int{byte};
            EXPECT_THAT(MathConstruct<M>(source), HasElementBits<M>(want));
        }
    }
}

// Float4x3 transposes into Float3x4, which has no transpose back; its own
// test is below.
template <class M>
concept TransposableTwice = Transposable<M> && Transposable<TransposedType<M>>;

TYPED_TEST(FloatMatrixConstruction, TransposeTwiceKeepsEveryBit) {
    using M = TypeParam;
    // For a type without both transposes the body is compiled out and the test passes without
    // checking anything.
    if constexpr (TransposableTwice<M>) {
        ElementBitArray<M> bits;
        // A NaN with a payload, -0, a signalling NaN and the smallest denormal: values that
        // arithmetic could alter but a plain move keeps.
        const std::uint32_t awkward[] = {0x7FC00001u, 0x80000000u, 0xFF812345u, 0x00000001u};
        // The remaining elements get distinct patterns, 1.0 plus k units in the last place, so two
        // swapped elements cannot look alike.
        for (std::size_t k = 0; k < bits.size(); ++k) bits[k] = k < 4 ? awkward[k] : 0x3F800000u + static_cast<std::uint32_t>(k);
        const M m = FromElementBits<M>(bits);
        EXPECT_THAT(Math::Transpose(Math::Transpose(m)), SameBits(m));
        // Element (r, j) of the transpose is element (j, r).
        const auto t = Math::Transpose(m);
        // The row count of m is the column count of t, so t is indexed by r as a column and by j
        // as a lane.
        for (int r = 0; r < RowCount<M>; ++r) {
            for (int j = 0; j < ColumnCount<M>; ++j) {
                EXPECT_EQ(LaneAt(t[r], j).RawValue(), LaneAt(m[j], r).RawValue());
            }
        }
    }
}

TEST(FloatMatrixConstruction, Float4x3TransposesIntoFloat3x4) {
    const Float4x3 m = Counting<Float4x3>();
    const Float3x4 t = Math::Transpose(m);
    // Row 3 of the source, 10, 11, 12, becomes column 3 of the result.
    EXPECT_THAT(t.c3, Testing::SameBits(Float3(F(10), F(11), F(12))));
    // The text lists the elements row by row, so it reads 1, 4, 7, 10 first although the columns
    // hold 1, 2, 3 and so on.
    EXPECT_EQ(t.ToString(), "Float3x4(1f, 4f, 7f, 10f,  2f, 5f, 8f, 11f,  3f, 6f, 9f, 12f)");
}

TEST(FloatMatrixConstruction, IdentityHoldsOnesOnTheDiagonal) {
    EXPECT_THAT(Float2X2::identity, HasElementBits<Float2X2>({0x3F800000u, 0u, 0u, 0x3F800000u}));
    EXPECT_THAT(Float3X3::identity, SameBits(Float3X3(F(1), F(0), F(0), F(0), F(1), F(0), F(0), F(0), F(1))));
    EXPECT_THAT(Float4X4::identity, SameBits(Float4X4(F(1), F(0), F(0), F(0), F(0), F(1), F(0), F(0), F(0), F(0), F(1), F(0),
                                                      F(0), F(0), F(0), F(1))));
    EXPECT_THAT(Math::Transpose(Float4X4::identity), SameBits(Float4X4::identity));
    // These are read in a constant expression, so the constants, their members and RawValue must
    // all stay usable at compile time.
    static_assert(Float3X3::identity.c1.y.RawValue() == SoftFloat::RawOne, "identity is a constant");
    static_assert(Float4x3::zero.c2.w.RawValue() == 0u, "zero is a constant");
}

TEST(FloatMatrixConstruction, PartsExamplesOfPlacement) {
    const Float2X2 m(F(1), F(2), F(3), F(4));
    // Four scalars are read row by row but columns are passed whole, so 1, 2, 3, 4 is the same
    // matrix as the columns (1, 3) and (2, 4).
    EXPECT_THAT(m, SameBits(Float2X2(Float2(F(1), F(3)), Float2(F(2), F(4)))));
    EXPECT_THAT(Math::Transpose(m), SameBits(Float2X2(Float2(F(1), F(2)), Float2(F(3), F(4)))));
    const Float2x3 n(F(1), F(2), F(3), F(4), F(5), F(6));
    EXPECT_THAT(Math::Transpose(n), SameBits(Float3x2(Float3(F(1), F(2), F(3)), Float3(F(4), F(5), F(6)))));
    EXPECT_THAT(Math::Transpose(Math::Transpose(n)), SameBits(n));
    Bool2x4 onlyRow1Column3;
    // The bits are listed by column, so row 1 of column 3 is entry 3 * 2 + 1 = 7, the last of the
    // eight.
    onlyRow1Column3.c3.Y = 1;
    EXPECT_THAT(Float2x4(onlyRow1Column3), HasElementBits<Float2x4>({0u, 0u, 0u, 0u, 0u, 0u, 0u, 0x3F800000u}));
}

TEST(FloatMatrixConstruction, MathConstructorFunctionsBuildWhatTheConstructorsBuild) {
    const Float2 c0(F(1), F(3));
    const Float2 c1(F(2), F(4));
    EXPECT_THAT(Math::Float2x2(c0, c1), SameBits(Float2X2(c0, c1)));
    EXPECT_THAT(Math::Float2x2(F(1), F(2), F(3), F(4)), SameBits(Float2X2(c0, c1)));
    EXPECT_THAT(Math::Float3x3(SoftFloat::One()), SameBits(Float3X3(SoftFloat::One())));
    EXPECT_THAT(Math::Float4x4(true), SameBits(Float4X4(true)));
    EXPECT_THAT(Math::Float3x4(0xFFFFFFFFu), SameBits(Float3x4(0xFFFFFFFFu)));
    EXPECT_THAT(Math::Float3x4(Int3x4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)), SameBits(Counting<Float3x4>()));
    EXPECT_THAT(Math::Float4x2(-3), SameBits(Float4x2(F(-3))));
    EXPECT_THAT(Math::Float2x3(UInt2x3(1, 2, 3, 4, 5, 6)), SameBits(Counting<Float2x3>()));
    // Six bools in row order: the first is row 0 column 0 and the last is row 2 column 1.
    EXPECT_THAT(Math::Float3x2(Bool3x2(true, false, false, false, false, true)),
                SameBits(Float3x2(F(1), F(0), F(0), F(0), F(0), F(1))));
}

// ---- What must and must not compile.

template <class M, class S>
concept Multipliable = requires(M m, S s) { m * s; };

// A requires-expression turns a call with no matching overload into false instead of an error,
// which lets the assertions below state that a form must not exist.
template <class... Args>
concept HasMathFloat3x4 = requires(Args... args) { Math::Float3x4(args...); };
template <class... Args>
concept HasMathFloat2x4 = requires(Args... args) { Math::Float2x4(args...); };

template <class M>
concept HasTranspose = requires(M m) { Math::Transpose(m); };

template <class M>
constexpr bool ConvertsAsTheTemplateSays() {
    // Float3x4 is the one exception: ints, uints and matrices of them convert to it only when
    // written out, while for the other types they convert implicitly.
    constexpr bool implicit = !std::is_same_v<M, Float3x4>;
    // Each element takes four bytes and nothing is added as padding.
    static_assert(sizeof(M) == static_cast<std::size_t>(4 * ElementCount<M>));
    static_assert(std::is_convertible_v<SoftFloat, M>);
    static_assert(std::is_convertible_v<std::int32_t, M> == implicit && std::is_constructible_v<M, std::int32_t>);
    static_assert(std::is_convertible_v<std::uint32_t, M> == implicit && std::is_constructible_v<M, std::uint32_t>);
    static_assert(std::is_convertible_v<SameShape<std::int32_t, M>, M> == implicit);
    static_assert(std::is_convertible_v<SameShape<std::uint32_t, M>, M> == implicit);
    static_assert(std::is_constructible_v<M, SameShape<std::int32_t, M>>);
    static_assert(std::is_constructible_v<M, SameShape<std::uint32_t, M>>);
    // A bool would otherwise promote to int and slip in through the int constructor, so the
    // implicit conversion has to be ruled out while the explicit one stays.
    static_assert(!std::is_convertible_v<bool, M> && std::is_constructible_v<M, bool>);
    static_assert(!std::is_convertible_v<SameShape<bool, M>, M> && std::is_constructible_v<M, SameShape<bool, M>>);
    // An accepted float or double could be narrowed to an int without notice: m * 0.5 would then
    // mean m * 0.
    static_assert(!std::is_convertible_v<float, M> && !std::is_convertible_v<double, M>);
    static_assert(!std::is_constructible_v<M, float> && !std::is_constructible_v<M, double>);
    // The same rule seen from an operator: a scalar that does not convert must not take part in a
    // product either.
    static_assert(!Multipliable<M, double> && !Multipliable<M, float> && !Multipliable<M, bool>);
    static_assert(Multipliable<M, SoftFloat> && Multipliable<M, M>);
    return true;
}

template <class... M>
constexpr bool AllConvertAsTheTemplateSays(::testing::Types<M...>) {
    // The parameter exists only so that the list's types can be deduced. The fold calls the check
    // for each of them, and its static assertions fire while it is being instantiated.
    return (ConvertsAsTheTemplateSays<M>() && ...);
}
static_assert(AllConvertAsTheTemplateSays(Testing::FloatMatrixTypes{}));

// m + 1 and m * 2 take the implicit int conversion.
static_assert(requires(Float2X2 m) {
    m + 1;
    m * 2;
    // The int may also stand on the left, where it needs the same conversion.
    2 * m;
});
// Float4x3 has a transpose whose result type, Float3x4, does not, which is why the round-trip test
// above is guarded.
static_assert(!HasTranspose<Float3x4> && HasTranspose<Float4x3> && HasTranspose<Float2X2>);
static_assert(HasMathFloat3x4<Int3x4> && HasMathFloat3x4<std::uint32_t> && HasMathFloat3x4<Bool3x4>);
// The uint matrix form is absent for 3x4 only in the Math function; the Float3x4 constructor still
// accepts a UInt3x4.
static_assert(!HasMathFloat3x4<UInt3x4> && HasMathFloat2x4<UInt2x4>);
// The Math functions take the template's forms only, not anything the type
// happens to convert from.
static_assert(!HasMathFloat2x4<Float2> && !HasMathFloat2x4<std::int16_t> && !HasMathFloat2x4<Float2x4>);

}  // namespace
}  // namespace Vestrel::Mathematics
