// Float3x2: the matrix of three rows and two columns of SoftFloat
// elements, held as two Float3 columns c0 and c1; element (row r, column j) is
// lane r of cj.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {

template <>
struct MatrixTraits<Float3x2> : FloatMatrixTraits<Float3x2, 120, Float2x3> {
    static constexpr std::string_view TextPattern = "Float3x2({0}f, {1}f,  {2}f, {3}f,  {4}f, {5}f)";
};

class Float3x2 : public FloatMatrixBase<Float3x2> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float3x2() = default;
};

}  // namespace Vestrel::Mathematics
