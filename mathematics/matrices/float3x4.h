// Float3x4: the matrix of three rows and four columns of SoftFloat
// elements, held as four Float3 columns c0 to c3; element (row r, column j) is
// lane r of cj.
// It has no transpose, and int, uint, Int3x4 and UInt3x4 reach it only
// through its explicit constructors.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {

template <>
struct MatrixTraits<Float3x4> : FloatMatrixTraits<Float3x4, 108, void, false> {
    static constexpr std::string_view TextPattern = "Float3x4({0}f, {1}f, {2}f, {3}f,  {4}f, {5}f, {6}f, {7}f,  {8}f, {9}f, {10}f, {11}f)";
};

class Float3x4 : public FloatMatrixBase<Float3x4> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float3x4() = default;
};

}  // namespace Vestrel::Mathematics
