// The members every Int, UInt and Bool matrix shares: the text form row by
// row (and the formatted one of the Int and UInt types), the column indexer,
// Equals with its own type and with a boxed value, and the hash code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "core/errors.h"
#include "core/format_provider.h"
#include "core/object.h"
#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/integer_matrix_test_support.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::SameBits;

// Element k, column by column: k + 1, negated for every third element of an
// Int matrix; for a Bool matrix true when k is even.
template <class M>
M Counting() {
    // For Int2x2 the elements are 1, 2, -3, 4, which read by rows as (1, -3) and (2, 4). In the
    // numeric types all elements differ, so a text that swapped rows and columns would not match.
    ElementBitArray<M> bits{};
    for (int k = 0; k < ElementCount<M>; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if constexpr (BoolMatrix<M>) bits[i] = k % 2 == 0 ? 1u : 0u;
        else bits[i] = static_cast<std::uint32_t>(IntMatrix<M> && k % 3 == 2 ? -(k + 1) : k + 1);
    }
    return FromElementBits<M>(bits);
}

// The text the rule gives: the type name, then the rows in parentheses, one
// blank after each comma within a row and two between rows.
template <class M, class ElementText>
std::string ExpectedText(const M& m, ElementText text) {
    std::string expected(TextName<M>());
    expected += '(';
    for (int r = 0; r < RowCount<M>; ++r) {
        for (int j = 0; j < ColumnCount<M>; ++j) {
            // r + j is 0 for the first element alone, which gets no separator. Otherwise j == 0
            // marks the start of a new row and takes the wider gap.
            if (r + j > 0) expected += j == 0 ? ",  " : ", ";
            // From row and column to the column by column index: with 2 rows, row 1 of column 2 is
            // element 5.
            expected += text(ElementBits(m)[static_cast<std::size_t>(j * RowCount<M> + r)]);
        }
    }
    return expected + ')';
}

template <class M>
class MatrixMembersOfEveryType : public testing::Test {};
TYPED_TEST_SUITE(MatrixMembersOfEveryType, Testing::IntegerAndBoolMatrixTypes, Testing::MatrixTypeNames);

TYPED_TEST(MatrixMembersOfEveryType, TextPrintsTheRowsUnderTheTypeName) {
    using M = TypeParam;
    const M m = Counting<M>();
    // The expected text is built from the element bits, so each family supplies its own reading of
    // them: a word for Bool, a signed number for Int, an unsigned one for UInt.
    EXPECT_EQ(m.ToString(), ExpectedText(m, [](std::uint32_t bits) -> std::string {
                  if constexpr (BoolMatrix<M>) return bits != 0 ? "True" : "False";
                  else if constexpr (IntMatrix<M>) return std::to_string(static_cast<std::int32_t>(bits));
                  else return std::to_string(bits);
              }));
    if constexpr (!BoolMatrix<M>) {
        // Hexadecimal shows the two's complement bits of a negative element, -3 as FFFFFFFD, so
        // one unsigned %X serves both signs.
        EXPECT_EQ(m.ToString("X", Core::FormatProvider::Invariant()),
                  ExpectedText(m, [](std::uint32_t bits) {
                      // Eight digits and the terminator.
                      char hex[9];
                      std::snprintf(hex, sizeof hex, "%X", bits);
                      return std::string(hex);
                  }));
        // An empty format with the current provider must give the plain text.
        EXPECT_EQ(m.ToString({}, Core::FormatProvider::Current()), m.ToString());
        EXPECT_THROW(static_cast<void>(m.ToString("Q", Core::FormatProvider::Invariant())), Core::FormatException);
    } else {
        // Bool matrices have no formatted overload at all. M is a template parameter here, so the
        // failed lookup makes the requires expression false instead of an error.
        static_assert(!requires { m.ToString("X", Core::FormatProvider::Invariant()); });
    }
}

TYPED_TEST(MatrixMembersOfEveryType, TheIndexerReachesOneColumnAndThrowsOutOfRange) {
    using M = TypeParam;
    M m = Counting<M>();
    // Kept because the write below changes m, and the untouched columns are compared with their
    // old values.
    const M before = m;
    const ColumnType<M> last = Testing::GridMatrix<M>(-1, 0, 4)[ColumnCount<M> - 1];
    m[ColumnCount<M> - 1] = last;
    for (int j = 0; j < ColumnCount<M>; ++j) {
        const auto want = j == ColumnCount<M> - 1 ? last : ColumnAt(before, j);
        // Read through the mutable and the const indexer alike: the last column has the new value,
        // the others the old one.
        EXPECT_THAT(m[j], Testing::SameBits(want)) << "column " << j;
        EXPECT_THAT(std::as_const(m)[j], Testing::SameBits(want)) << "column " << j;
    }
    // The same address proves that the indexer yields the field itself and not a copy.
    EXPECT_EQ(&m[0], &m.c0);
    EXPECT_THROW(static_cast<void>(m[ColumnCount<M>]), std::out_of_range);
    EXPECT_THROW(static_cast<void>(m[-1]), std::out_of_range);
    // 4 is past the end for every shape, as the widest has columns 0 to 3.
    EXPECT_THROW(static_cast<void>(std::as_const(m)[4]), std::out_of_range);
}

TYPED_TEST(MatrixMembersOfEveryType, EqualsComparesEveryElementAndRaisesForForeignBoxes) {
    using M = TypeParam;
    const M m = Counting<M>();
    const M copy = m;
    EXPECT_TRUE(m.Equals(copy));
    EXPECT_EQ(m.GetHashCode(), copy.GetHashCode());
    EXPECT_EQ(m.GetHashCode(), static_cast<std::int32_t>(Math::Hash(m)));
    for (int k = 0; k < ElementCount<M>; ++k) {
        M changed = m;
        // Flipping bit 0 changes a number by one and switches a Bool element between 1 and 0, so
        // the smallest change in any position must already make Equals false.
        ElementFieldAt(changed, k) ^= 1u;
        EXPECT_FALSE(m.Equals(changed)) << "element " << k;
    }
    EXPECT_TRUE(m.Equals(Core::Object::Box(copy)));
    // An empty object and a box of another type raise, each with its own exception; neither is
    // answered with false.
    EXPECT_THROW(static_cast<void>(m.Equals(Core::Object())), Core::NullReferenceException);
    EXPECT_THROW(static_cast<void>(m.Equals(Core::Object::Box(ColumnAt(m, 0)))), Core::InvalidCastException);
    using Transposed = MatrixOf<VectorOf<ElementType<M>, ColumnCount<M>>, RowCount<M>>;
    // The transpose of a square matrix has the same type, so its box would unbox without an
    // exception; those types are left out.
    if constexpr (!std::is_same_v<Transposed, M>) {
        EXPECT_THROW(static_cast<void>(m.Equals(Core::Object::Box(Math::Transpose(m)))), Core::InvalidCastException);
    }
    if constexpr (!BoolMatrix<M>) {
        using OtherSign = SameShape<std::conditional_t<IntMatrix<M>, std::uint32_t, std::int32_t>, M>;
        // The bits are the same and only the sign of the element type differs, which shows that
        // the boxed type decides before any element is compared.
        EXPECT_THROW(static_cast<void>(m.Equals(Core::Object::Box(OtherSign(m)))), Core::InvalidCastException);
    }
}

TEST(MatrixMembers, WorkedTexts) {
    // Built from columns (1, 3) and (2, 4), printed by rows.
    EXPECT_EQ(Int2x2(Int2(1, 3), Int2(2, 4)).ToString(), "Int2x2(1, 2,  3, 4)");
    EXPECT_EQ(Int3x2(Int3(1, 3, 5), Int3(2, 4, -6)).ToString(), "Int3x2(1, 2,  3, 4,  5, -6)");
    EXPECT_EQ(UInt2x2(0xFFFFFFFFu).ToString(), "UInt2x2(4294967295, 4294967295,  4294967295, 4294967295)");
    EXPECT_EQ(Int2x2(UInt2x2(0xFFFFFFFFu)).ToString(), "Int2x2(-1, -1,  -1, -1)");
    EXPECT_EQ(Bool2x2(Bool2(true, false), Bool2(false, true)).ToString(), "Bool2x2(True, False,  False, True)");
    const Int4x4 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -16);
    EXPECT_EQ(m.ToString(), "Int4x4(1, 2, 3, 4,  5, 6, 7, 8,  9, 10, 11, 12,  13, 14, 15, -16)");
    EXPECT_EQ(m.ToString({}, Core::FormatProvider::Current()), m.ToString());
}

TEST(MatrixMembers, TheFormattedTextPassesFormatAndProviderToEveryElement) {
    Core::FormatProvider tilde;
    // An unusual sign, so that the text shows whether the provider reached each negative element.
    tilde.NegativeSign = "~";
    // D3 pads the digits to three and does not count the sign: -5 becomes ~005 and -70 becomes
    // ~070.
    EXPECT_EQ(Int2x2(-5, 6, -70, 8).ToString("D3", tilde), "Int2x2(~005, 006,  ~070, 008)");
    EXPECT_EQ(UInt2x3(UInt2(255u, 0xFFFFFFFFu), UInt2(16u, 0u), UInt2(1u, 2u)).ToString("x", tilde),
              "UInt2x3(ff, 10, 1,  ffffffff, 0, 2)");
    EXPECT_THROW(static_cast<void>(Int3x3::identity.ToString("R", tilde)), Core::FormatException);
}

TEST(MatrixMembers, TheIndexerWritesThroughToOneColumn) {
    Int4x3 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    const Int4x3 before = m;
    m[2] = Int4(7, 7, 7, 7);
    EXPECT_THAT(m, SameBits(Int4x3(before.c0, before.c1, Int4(7))));
}

TEST(MatrixMembers, EqualsDiffersAtTheLastElementAndRaisesForTheOtherSignOrShape) {
    const Int3x3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    Int3x3 last = m;
    // The last element in storage, so a comparison that stopped early would miss it.
    last.c2.z = 10;
    EXPECT_FALSE(m.Equals(last));
    EXPECT_TRUE(m.Equals(Int3x3(m)));
    // All elements are zero on both sides here and in the next line, and Int3x2 and Int2x3 even
    // have the same number of them; the type alone makes the call raise.
    EXPECT_THROW(static_cast<void>(Int2x2::zero.Equals(Core::Object::Box(UInt2x2::zero))), Core::InvalidCastException);
    EXPECT_THROW(static_cast<void>(Int3x2::zero.Equals(Core::Object::Box(Int2x3::zero))), Core::InvalidCastException);
}

}  // namespace
}  // namespace Vestrel::Mathematics
