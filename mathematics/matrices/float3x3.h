// Float3X3: the square three-row matrix of SoftFloat elements, held as
// three Float3 columns c0 to c2; element (row r, column j) is lane r of cj.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_identity.h"

namespace Vestrel::Mathematics {

template <>
struct MatrixTraits<Float3X3> : FloatMatrixTraits<Float3X3, 224, Float3X3> {
    static constexpr std::string_view TextPattern = "Float3x3({0}f, {1}f, {2}f,  {3}f, {4}f, {5}f,  {6}f, {7}f, {8}f)";
};

class Float3X3 : public FloatMatrixBase<Float3X3>, public MatrixIdentity<Float3X3> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float3X3() = default;
};

}  // namespace Vestrel::Mathematics
