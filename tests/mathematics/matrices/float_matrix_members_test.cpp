// The float matrices' shared members: the text forms (row by row, the square
// types with a lower-case x), equality and boxed equality, and the column
// indexer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/format_provider.h"
#include "core/object.h"
#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Counting;
using Testing::F;
using Testing::Raw;
using Testing::SameBits;

// Every symbol set here differs from the usual one, so text that ignores the provider cannot match
// by accident. The negative sign is a character that number text would not otherwise contain.
Core::FormatProvider CommaCulture() {
    Core::FormatProvider culture;
    culture.DecimalSeparator = ",";
    culture.GroupSeparator = ".";
    culture.NegativeSign = "~";
    return culture;
}

TEST(FloatMatrixText, EachTypeListsItsElementsRowByRow) {
    // ToString without arguments reads the current provider, so it is pinned here; otherwise the
    // expected text would depend on the environment. The scope needs a name, since a temporary
    // would end before the first expectation.
    const Core::CurrentFormatProviderScope invariant(Core::FormatProvider::Invariant());
    // One space separates elements within a row and two separate rows, which is how the text shows
    // the shape.
    EXPECT_EQ(Counting<Float2X2>().ToString(), "Float2x2(1f, 2f,  3f, 4f)");
    EXPECT_EQ(Counting<Float2x3>().ToString(), "Float2x3(1f, 2f, 3f,  4f, 5f, 6f)");
    EXPECT_EQ(Counting<Float2x4>().ToString(), "Float2x4(1f, 2f, 3f, 4f,  5f, 6f, 7f, 8f)");
    EXPECT_EQ(Counting<Float3x2>().ToString(), "Float3x2(1f, 2f,  3f, 4f,  5f, 6f)");
    EXPECT_EQ(Counting<Float3X3>().ToString(), "Float3x3(1f, 2f, 3f,  4f, 5f, 6f,  7f, 8f, 9f)");
    EXPECT_EQ(Counting<Float3x4>().ToString(), "Float3x4(1f, 2f, 3f, 4f,  5f, 6f, 7f, 8f,  9f, 10f, 11f, 12f)");
    EXPECT_EQ(Counting<Float4x2>().ToString(), "Float4x2(1f, 2f,  3f, 4f,  5f, 6f,  7f, 8f)");
    EXPECT_EQ(Counting<Float4x3>().ToString(), "Float4x3(1f, 2f, 3f,  4f, 5f, 6f,  7f, 8f, 9f,  10f, 11f, 12f)");
    EXPECT_EQ(Counting<Float4X4>().ToString(),
              "Float4x4(1f, 2f, 3f, 4f,  5f, 6f, 7f, 8f,  9f, 10f, 11f, 12f,  13f, 14f, 15f, 16f)");
    // The square types are spelled with a capital X in code but print with a lower-case x.
    EXPECT_EQ(Float2X2::identity.ToString(), "Float2x2(1f, 0f,  0f, 1f)");
    // Columns (1, 3) and (2, 4) print as the rows 1, 2 and 3, 4.
    EXPECT_EQ(Float2X2(Float2(F(1), F(3)), Float2(F(2), F(4))).ToString(), "Float2x2(1f, 2f,  3f, 4f)");
    // The four scalars are given row by row. Negative zero keeps its sign in the text, and the f
    // suffix follows NaN and infinity too.
    EXPECT_EQ(Float2X2(Raw(0x80000000u), SoftFloat::NaN(), SoftFloat::NegativeInfinity(), Raw(0x3F000000u)).ToString(),
              "Float2x2(-0f, NaNf,  -Infinityf, 0.5f)");
}

TEST(FloatMatrixText, DefaultTextUsesTheCurrentCulture) {
    const Core::CurrentFormatProviderScope comma(CommaCulture());
    // The provider changes the numbers but not the list around them: the separator stays a comma
    // and a space even where the decimal separator is a comma. The default format does no
    // grouping, so 1000 has no separator.
    EXPECT_EQ(Float2X2(Raw(0x3FC00000u), F(-2), F(3), F(1000)).ToString(), "Float2x2(1,5f, ~2f,  3f, 1000f)");
}

TEST(FloatMatrixText, FormatAndProviderApplyToEveryElement) {
    // No scope is set here, so the symbols can only come from the provider passed in. N1 groups
    // thousands and keeps one decimal, which turns -1234 into ~1.234,0.
    EXPECT_EQ(Float3x2(Raw(0x3FC00000u), F(-1234), F(0), F(1), F(2), F(3)).ToString("N1", CommaCulture()),
              "Float3x2(1,5f, ~1.234,0f,  0,0f, 1,0f,  2,0f, 3,0f)");
    EXPECT_EQ(Counting<Float2x3>().ToString("F2", Core::FormatProvider::Invariant()),
              "Float2x3(1.00f, 2.00f, 3.00f,  4.00f, 5.00f, 6.00f)");
}

TEST(FloatMatrixText, RejectedFormatGivesNoText) {
    // D is a format for integers, so it is refused for floating-point elements even though the
    // specifier itself exists.
    EXPECT_THROW((void)Counting<Float4X4>().ToString("D2", Core::FormatProvider::Invariant()), Core::FormatException);
    EXPECT_THROW((void)Float3x4::zero.ToString("Q", Core::FormatProvider::Invariant()), Core::FormatException);
}

template <class M>
class FloatMatrixMembers : public ::testing::Test {};
TYPED_TEST_SUITE(FloatMatrixMembers, Testing::FloatMatrixTypes, Testing::MatrixTypeNames);

TYPED_TEST(FloatMatrixMembers, NaNIsUnequalToItselfAndZerosAreEqual) {
    using M = TypeParam;
    for (int k = 0; k < ElementCount<M>; ++k) {
        M nan = Counting<M>();
        // The NaN visits every position, so an Equals that skipped an element would be caught. The
        // other elements match, leaving the NaN as the sole reason for inequality.
        ElementFieldAt(nan, k) = SoftFloat::NaN();
        // Both sides are the same object, so a shortcut that compares identity would fail here.
        EXPECT_FALSE(nan.Equals(nan)) << "NaN at element " << k;
        M negativeZero;
        ElementFieldAt(negativeZero, k) = Raw(0x80000000u);
        EXPECT_TRUE(negativeZero.Equals(M::zero));
        // The hash works on raw bits, so matrices that are Equals can still have different hash
        // codes.
        EXPECT_NE(negativeZero.GetHashCode(), M::zero.GetHashCode());
    }
    EXPECT_TRUE(Counting<M>().Equals(Counting<M>()));
    EXPECT_FALSE(Counting<M>().Equals(M::zero));
}

// A boxed value of the right type is compared by value and may give false. An empty box or one of
// another type throws instead of giving false.
TYPED_TEST(FloatMatrixMembers, BoxedValueMustBeTheSameType) {
    using M = TypeParam;
    EXPECT_TRUE(Counting<M>().Equals(Core::Object::Box(Counting<M>())));
    EXPECT_FALSE(Counting<M>().Equals(Core::Object::Box(M::zero)));
    EXPECT_THROW((void)M::zero.Equals(Core::Object()), Core::NullReferenceException);
    EXPECT_THROW((void)M::zero.Equals(Core::Object::Box(SoftFloat::Zero())), Core::InvalidCastException);
    EXPECT_THROW((void)M::zero.Equals(Core::Object::Box(ColumnType<M>())), Core::InvalidCastException);
    // Float2x3 serves as the foreign matrix type, so it is left out when M is Float2x3 itself:
    // that box would unwrap and compare equal.
    if constexpr (!std::is_same_v<M, Float2x3>) {
        EXPECT_THROW((void)M::zero.Equals(Core::Object::Box(Float2x3::zero)), Core::InvalidCastException);
    }
}

TYPED_TEST(FloatMatrixMembers, IndexerWritesOneColumnAndRejectsOtherIndices) {
    using M = TypeParam;
    for (int j = 0; j < ColumnCount<M>; ++j) {
        M m = Counting<M>();
        // Negative zero is not among the counting values, so both a missed element and a stray
        // write show up in the bits.
        m[j] = ColumnType<M>(Raw(0x80000000u));
        const auto before = ElementBits(Counting<M>());
        const auto after = ElementBits(m);
        for (int k = 0; k < ElementCount<M>; ++k) {
            const auto i = static_cast<std::size_t>(k);
            // k / RowCount is the element's column: in a Float3x2, writing column 1 must change
            // elements 3, 4 and 5 and no others.
            EXPECT_EQ(after[i], k / RowCount<M> == j ? 0x80000000u : before[i]) << "column " << j << " element " << k;
        }
        // The reference to const selects the const indexer, which must read back what was written
        // through the other one.
        const M& constant = m;
        EXPECT_THAT(constant[j], Testing::SameBits(m[j]));
    }
    M m;
    // ColumnCount is the first index past the end; -1 checks the lower bound.
    EXPECT_THROW((void)m[ColumnCount<M>], std::out_of_range);
    EXPECT_THROW((void)m[-1], std::out_of_range);
    const M& constant = m;
    EXPECT_THROW((void)constant[ColumnCount<M>], std::out_of_range);
}

}  // namespace
}  // namespace Vestrel::Mathematics
