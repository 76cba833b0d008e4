// Float4x2: the matrix of four rows and two columns of SoftFloat
// elements, held as two Float4 columns c0 and c1; element (row r, column j) is
// lane r of cj.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {

template <>
struct MatrixTraits<Float4x2> : FloatMatrixTraits<Float4x2, 38, Float2x4> {
    static constexpr std::string_view TextPattern = "Float4x2({0}f, {1}f,  {2}f, {3}f,  {4}f, {5}f,  {6}f, {7}f)";
};

class Float4x2 : public FloatMatrixBase<Float4x2> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float4x2() = default;
};

}  // namespace Vestrel::Mathematics
