// The float matrices' comparisons: every element of every form
// (matrix-matrix, matrix-scalar, scalar-matrix) of <, <=, >, >=, == and !=
// must be the SoftFloat comparison of that element's operands, in the Bool
// matrix of the same shape, with each awkward value (NaNs, both zeros, both
// infinities among them) tried in every element position of every type.
#include <gtest/gtest.h>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/element_wise_check.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

template <class M>
class FloatMatrixComparisons : public ::testing::Test {};
TYPED_TEST_SUITE(FloatMatrixComparisons, Testing::FloatMatrixTypes, Testing::MatrixTypeNames);

TYPED_TEST(FloatMatrixComparisons, EveryElementOfEveryFormIsTheSoftFloatComparison) {
    using M = TypeParam;
    using Testing::MakeElementWise;
    const Testing::ElementWiseOperator<M, SameShape<bool, M>> comparisons[] = {
        MakeElementWise<M>("<", [](auto a, auto b) { return a < b; }),
        MakeElementWise<M>("<=", [](auto a, auto b) { return a <= b; }),
        MakeElementWise<M>(">", [](auto a, auto b) { return a > b; }),
        MakeElementWise<M>(">=", [](auto a, auto b) { return a >= b; }),
        MakeElementWise<M>("==", [](auto a, auto b) { return a == b; }),
        MakeElementWise<M>("!=", [](auto a, auto b) { return a != b; }),
    };
    const auto operands = Testing::AwkwardOperands<M>();
    Testing::LaneMismatches mismatches;
    for (const auto& op : comparisons) Testing::CheckElementWise(mismatches, op, operands);
    EXPECT_EQ(mismatches.Report(), "");
}

}  // namespace
}  // namespace Vestrel::Mathematics
