// Float2x4: the matrix of two rows and four columns of SoftFloat
// elements, held as four Float2 columns c0 to c3; element (row r, column j) is
// lane r of cj.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {

template <>
struct MatrixTraits<Float2x4> : FloatMatrixTraits<Float2x4, 236, Float4x2> {
    static constexpr std::string_view TextPattern = "Float2x4({0}f, {1}f, {2}f, {3}f,  {4}f, {5}f, {6}f, {7}f)";
};

class Float2x4 : public FloatMatrixBase<Float2x4> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float2x4() = default;
};

}  // namespace Vestrel::Mathematics
