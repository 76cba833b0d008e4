// Float4x3: the matrix of four rows and three columns of SoftFloat
// elements, held as three Float4 columns c0 to c2; element (row r, column j) is
// lane r of cj.
// Its transpose is the Float3x4, which has none back.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {

template <>
struct MatrixTraits<Float4x3> : FloatMatrixTraits<Float4x3, 174, Float3x4> {
    static constexpr std::string_view TextPattern = "Float4x3({0}f, {1}f, {2}f,  {3}f, {4}f, {5}f,  {6}f, {7}f, {8}f,  {9}f, {10}f, {11}f)";
};

class Float4x3 : public FloatMatrixBase<Float4x3> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float4x3() = default;
};

}  // namespace Vestrel::Mathematics
