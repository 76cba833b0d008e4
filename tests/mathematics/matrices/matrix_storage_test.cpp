// The storage every matrix type shares: column fields, the row-by-row
// element constructor's placement, the shape table and the column helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "mathematics/matrices/bool_matrices.h"
#include "mathematics/matrices/integer_matrices.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_storage.h"
#include "mathematics/transforms/rigid_transform.h"

namespace Vestrel::Mathematics {
namespace {

// Checks how matrices are laid out in memory and how code reaches their columns. The
// static_asserts fix the mapping from column type and count to matrix type, and the byte sizes, so
// a change of layout stops the build. The run-time tests fill matrices with small known values,
// then read columns by field name or through ColumnAt to see where the arguments landed and what
// the column helpers did with them.
static_assert(std::is_same_v<MatrixOf<Bool3, 4>, Bool3x4>);
static_assert(std::is_same_v<MatrixOf<Float2, 2>, Float2X2>);
static_assert(std::is_same_v<MatrixOf<UInt4, 3>, UInt4x3>);
static_assert(std::is_same_v<SameShape<std::int32_t, Float3x4>, Int3x4>);
static_assert(RowCount<Int2x4> == 2 && ColumnCount<Int2x4> == 4);
static_assert(IntMatrix<Int3x2> && UIntMatrix<UInt3x2> && BoolMatrix<Bool4x4> && FloatMatrix<Float3X3>);
static_assert(!Matrix<Int3> && !Matrix<int>);
// An int element takes 4 bytes and a Bool element 1, with no padding: Int4x3 is 48 bytes and
// Bool3x4 is 12.
static_assert(sizeof(Int4x3) == 4 * 4 * 3 && sizeof(UInt2x2) == 4 * 2 * 2 && sizeof(Bool3x4) == 3 * 4);
static_assert(sizeof(Quaternion) == 16 && sizeof(RigidTransform) == 28);

// Element (r, j), passed as argument r * C + j, lands in lane r of cj.
template <class M>
void ExpectRowByRowPlacement() {
    // The pack K runs from 0 to R * C - 1, so argument k has the value k + 1 and identifies its
    // own position.
    const M m = [] {
        return [&]<int... K>(std::integer_sequence<int, K...>) { return M((K + 1)...); }(
            std::make_integer_sequence<int, RowCount<M> * ColumnCount<M>>{});
    }();
    for (int j = 0; j < ColumnCount<M>; ++j) {
        for (int r = 0; r < RowCount<M>; ++r) {
            // In an Int2x3, row 1 column 0 is argument 3 and must hold 1 * 3 + 0 + 1 = 4; filling
            // by columns would put 2 there.
            EXPECT_EQ(static_cast<std::int64_t>(LaneAt(ColumnAt(m, j), r)), r * ColumnCount<M> + j + 1)
                << "row " << r << " column " << j;
        }
    }
}

TEST(MatrixStorage, ElementsComeRowByRowAndLieColumnByColumn) {
    ExpectRowByRowPlacement<Int2x2>();
    ExpectRowByRowPlacement<Int2x3>();
    ExpectRowByRowPlacement<Int2x4>();
    ExpectRowByRowPlacement<Int3x2>();
    ExpectRowByRowPlacement<Int3x3>();
    ExpectRowByRowPlacement<UInt3x4>();
    ExpectRowByRowPlacement<UInt4x2>();
    ExpectRowByRowPlacement<UInt4x3>();
    ExpectRowByRowPlacement<UInt4x4>();
}

TEST(MatrixStorage, DefaultIsZeroAndColumnsAreTakenAsPassed) {
    const Int3x2 zero;
    EXPECT_EQ(zero.c0.x | zero.c0.y | zero.c0.z | zero.c1.x | zero.c1.y | zero.c1.z, 0);
    const Bool2x3 b(Bool2(true, false), Bool2(false, false), Bool2(false, true));
    EXPECT_EQ(b.c0.X, 1);
    EXPECT_EQ(b.c2.Y, 1);
    EXPECT_EQ(b.c1.X + b.c1.Y + b.c0.Y + b.c2.X, 0);
}

TEST(MatrixColumns, MapColumnsAppliesTheColumnOperationInEveryColumn) {
    const Int2x3 a(1, 2, 3, 4, 5, 6);
    const Int2x3 sum = MapColumns(std::plus<>{}, a, a);
    EXPECT_EQ(sum.c2.y, 12);
    // The scalar 3 goes unsplit to the operation in each column; of the elements 1 to 6, two are
    // below it.
    const Bool2x3 less = MapColumns([](Int2 column, std::int32_t s) { return column < s; }, a, 3);
    EXPECT_EQ(less.c0.X + less.c1.X + less.c2.X + less.c0.Y + less.c1.Y + less.c2.Y, 2);
    EXPECT_TRUE(AllColumns([](Int2 x, Int2 y) { return AllLanes(std::equal_to<>{}, x, y); }, a, a));
    EXPECT_FALSE(AllColumns([](Int2 x, Int2 y) { return AllLanes(std::equal_to<>{}, x, y); }, a, sum));
}

TEST(MatrixColumns, ColumnAtOutsideTheColumnsThrows) {
    Int4x2 m;
    // ColumnAt on a non-const matrix returns a reference, so this writes into m; Int4(7) fills the
    // four lanes.
    ColumnAt(m, 1) = Int4(7);
    EXPECT_EQ(m.c1.w, 7);
    EXPECT_EQ(m.c0.w, 0);
    EXPECT_THROW(ColumnAt(m, 2), std::out_of_range);
    EXPECT_THROW(ColumnAt(m, -1), std::out_of_range);
}

TEST(MatrixColumns, StoredTruthReadsBitZeroOnly) {
    EXPECT_TRUE(StoredTruth(1));
    EXPECT_TRUE(StoredTruth(3));
    // 2 has bit 0 clear, so a nonzero value is not enough to count as true.
    EXPECT_FALSE(StoredTruth(2));
    EXPECT_FALSE(StoredTruth(0));
}

TEST(RotationStorage, QuaternionAndRigidTransformHoldWhatTheyAreGiven) {
    // Copy-initialisation from a Float4 needs an implicit conversion to Quaternion.
    const Quaternion q = Float4(SoftFloat(1), SoftFloat(2), SoftFloat(3), SoftFloat(4));
    EXPECT_EQ(q.value.w.RawValue(), SoftFloat(4).RawValue());
    const RigidTransform t(Quaternion(SoftFloat(0), SoftFloat(0), SoftFloat(0), SoftFloat::One()), Float3(SoftFloat(5)));
    EXPECT_EQ(t._rot.value.w.RawValue(), SoftFloat::RawOne);
    EXPECT_EQ(t._pos.z.RawValue(), SoftFloat(5).RawValue());
}

}  // namespace
}  // namespace Vestrel::Mathematics
