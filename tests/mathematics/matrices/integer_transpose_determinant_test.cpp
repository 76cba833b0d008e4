// Math::Transpose of the Int, UInt and Bool matrices and Math::Determinant of
// Int2x2, Int3x3 and Int4x4: element (i, j) of a transpose is element (j, i)
// of its argument (a Bool one by bit 0, stored as 0 or 1), and a determinant
// is the permutation (Leibniz) sum of the same elements in 64-bit
// arithmetic, reduced modulo 2^32.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <type_traits>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/integer_matrix_test_support.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::SameBits;

// Fills the elements from successive draws of the caller's generator, so a fixed seed and call
// order repeat the same matrices.
template <class M>
M RandomMatrix(std::mt19937& random) {
    ElementBitArray<M> bits{};
    for (auto& bit : bits) bit = static_cast<std::uint32_t>(random());
    if constexpr (BoolMatrix<M>) {
        for (auto& byte : bits) byte &= 0xFFu;  // any byte, 2 and 3 included
    }
    return FromElementBits<M>(bits);
}

template <class M>
class MatrixTranspose : public testing::Test {};
TYPED_TEST_SUITE(MatrixTranspose, Testing::IntegerAndBoolMatrixTypes, Testing::MatrixTypeNames);

// T swaps the shape: its columns have as many elements as M has columns, and it has as many
// columns as M has rows. Mismatches are collected over all trials and reported once at the end.
TYPED_TEST(MatrixTranspose, ElementIJIsElementJIOfTheArgument) {
    using M = TypeParam;
    using T = MatrixOf<VectorOf<ElementType<M>, ColumnCount<M>>, RowCount<M>>;
    static_assert(std::is_same_v<decltype(Math::Transpose(M{})), T>);
    std::mt19937 random(5);
    Testing::LaneMismatches mismatches;
    for (int trial = 0; trial < 32; ++trial) {
        const M m = RandomMatrix<M>(random);
        const auto source = ElementBits(m);
        const auto transposed = ElementBits(Math::Transpose(m));
        for (int i = 0; i < RowCount<T>; ++i) {
            for (int j = 0; j < ColumnCount<T>; ++j) {
                // ElementBits lists elements column by column, so element (j, i) of the argument
                // is at i * RowCount<M> + j, and element (i, j) of the result at j * RowCount<T> +
                // i. For Int2x3, element (1, 0) of the transpose is at index 1 and comes from
                // source index 2.
                std::uint32_t want = source[static_cast<std::size_t>(i * RowCount<M> + j)];
                if constexpr (BoolMatrix<M>) want &= 1u;
                mismatches.Check(transposed[static_cast<std::size_t>(j * RowCount<T> + i)], want, [&](std::ostream& os) {
                    os << "element (" << i << ", " << j << ") of the transpose of " << testing::PrintToString(m);
                });
            }
        }
        // Bool matrices are left out because the first transpose already reduces a byte to its bit
        // 0: a 3 comes back as 1, so the source bits are not restored.
        if constexpr (!BoolMatrix<M>) {
            mismatches.CheckLanes(ElementBits(Math::Transpose(Math::Transpose(m))), source, "transposed twice");
        }
    }
    EXPECT_EQ(mismatches.Report(), "");
}

TEST(MatrixTranspose, WorkedExamples) {
    EXPECT_THAT(Math::Transpose(Int2x3(1, 2, 3, 4, 5, 6)), SameBits(Int3x2(1, 4, 2, 5, 3, 6)));
    EXPECT_THAT(Math::Transpose(UInt3x3::identity), SameBits(UInt3x3::identity));
    const Bool3x3 b(true, false, false, true, true, false, false, true, false);
    const Bool3x3 t = Math::Transpose(b);
    // The rows of b are (1, 0, 0), (1, 1, 0), (0, 1, 0), and its columns, read as rows, give the
    // expected matrix. The next check shows that the diagonal stays in place.
    EXPECT_THAT(t, SameBits(Bool3x3(true, true, false, false, true, true, false, false, false)));
    EXPECT_THAT(Bool3(t.c0.x, t.c1.y, t.c2.z), Testing::SameBits(Bool3(b.c0.x, b.c1.y, b.c2.z)));
}

// The permutation sum over the elements' 32-bit patterns: every product and
// sum in 64-bit unsigned arithmetic, whose low 32 bits are those of the
// exact determinant.
template <class M>
std::int32_t LeibnizDeterminant(const M& m) {
    constexpr int N = RowCount<M>;
    std::array<int, N> permutation{};
    // std::next_permutation visits every ordering only when it starts from the sorted one; it
    // returns false after the last, which ends the loop after N! terms.
    std::iota(permutation.begin(), permutation.end(), 0);
    std::uint64_t sum = 0;
    do {
        int inversions = 0;
        for (int a = 0; a < N; ++a) {
            // The parity of the inversions, pairs standing in descending order, is the sign of the
            // permutation.
            for (int b = a + 1; b < N; ++b) inversions += permutation[static_cast<std::size_t>(a)] > permutation[static_cast<std::size_t>(b)] ? 1 : 0;
        }
        std::uint64_t product = 1;
        for (int r = 0; r < N; ++r) {
            // Takes row r from column permutation[r]. Going through uint32_t changes a negative
            // element by 2^32, which leaves the result modulo 2^32 alone, and the unsigned product
            // may wrap without undefined behavior.
            product *= static_cast<std::uint32_t>(LaneAt(ColumnAt(m, permutation[static_cast<std::size_t>(r)]), r));
        }
        // The difference may wrap below zero; this is harmless because 2^32 divides 2^64, so the
        // low 32 bits stay right.
        sum = inversions % 2 == 0 ? sum + product : sum - product;
    } while (std::next_permutation(permutation.begin(), permutation.end()));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

template <class M>
class IntegerDeterminant : public testing::Test {};
using SquareIntTypes = testing::Types<Int2x2, Int3x3, Int4x4>;
TYPED_TEST_SUITE(IntegerDeterminant, SquareIntTypes, Testing::MatrixTypeNames);

TYPED_TEST(IntegerDeterminant, FullRangeElementsGiveThePermutationSumModulo2To32) {
    using M = TypeParam;
    static_assert(std::is_same_v<decltype(Math::Determinant(M{})), std::int32_t>);
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        // Even trials draw full-range random elements, odd trials build the matrix from grid
        // values, with the position and seed moving with the trial.
        const M m = trial % 2 == 0 ? RandomMatrix<M>(random) : Testing::GridMatrix<M>(trial % ElementCount<M>, Testing::s_grid[static_cast<std::size_t>(trial) % Testing::s_grid.size()], static_cast<std::size_t>(trial));
        ASSERT_EQ(Math::Determinant(m), LeibnizDeterminant(m)) << testing::PrintToString(m);
    }
}

TYPED_TEST(IntegerDeterminant, IdentityIsOneAndTwoEqualRowsOrColumnsGiveZero) {
    using M = TypeParam;
    EXPECT_EQ(Math::Determinant(M::identity), 1);
    std::mt19937 random(9);
    for (int trial = 0; trial < 50; ++trial) {
        M m = RandomMatrix<M>(random);
        M equalColumns = m;
        // Copying column 0 over the last column makes the determinant exactly 0, so no wrapping
        // can hide an error term. Transposing that matrix turns the equal columns into equal rows.
        ColumnAt(equalColumns, RowCount<M> - 1) = ColumnAt(m, 0);
        EXPECT_EQ(Math::Determinant(equalColumns), 0) << testing::PrintToString(equalColumns);
        EXPECT_EQ(Math::Determinant(Math::Transpose(equalColumns)), 0) << testing::PrintToString(equalColumns);
    }
}

TEST(IntegerDeterminant, WorkedWrappingValues) {
    EXPECT_EQ(Math::Determinant(Int2x2(65536, 0, 0, 65536)), 0);
    // 46341 squared is 2147488281, just above INT32_MAX; less 2^32 it is -2147479015.
    EXPECT_EQ(Math::Determinant(Int2x2(46341, 0, 0, 46341)), -2147479015);
    // INT32_MAX * (INT32_MAX - INT32_MIN) is INT32_MAX * (2^32 - 1), which is -INT32_MAX modulo
    // 2^32.
    EXPECT_EQ(Math::Determinant(Int2x2(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX)), -2147483647);
    EXPECT_EQ(Math::Determinant(Int3x3(2, 0, 0, 0, 3, 0, 0, 0, 4)), 24);
    // This is the identity with its first two rows swapped, and one swap flips the sign.
    EXPECT_EQ(Math::Determinant(Int4x4(0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)), -1);
}

}  // namespace
}  // namespace Vestrel::Mathematics
