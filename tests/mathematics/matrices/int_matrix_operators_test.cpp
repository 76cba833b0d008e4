// The typed operator tests over the nine Int matrix types.
#include "tests/mathematics/matrices/integer_matrix_operator_suite.h"
#include "tests/mathematics/matrices/integer_matrix_test_support.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics::Testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Int, IntegerMatrixOperators, IntMatrixTypes, MatrixTypeNames);

}  // namespace Vestrel::Mathematics::Testing
