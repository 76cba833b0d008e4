// Float2x3: the matrix of two rows and three columns of SoftFloat
// elements, held as three Float2 columns c0 to c2; element (row r, column j) is
// lane r of cj.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {

template <>
struct MatrixTraits<Float2x3> : FloatMatrixTraits<Float2x3, 140, Float3x2> {
    static constexpr std::string_view TextPattern = "Float2x3({0}f, {1}f, {2}f,  {3}f, {4}f, {5}f)";
};

class Float2x3 : public FloatMatrixBase<Float2x3> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float2x3() = default;
};

}  // namespace Vestrel::Mathematics
