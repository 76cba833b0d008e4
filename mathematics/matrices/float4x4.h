// Float4X4: the square four-row matrix of SoftFloat elements, held as
// four Float4 columns c0 to c3; element (row r, column j) is lane r of cj.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_identity.h"

namespace Vestrel::Mathematics {

template <>
struct MatrixTraits<Float4X4> : FloatMatrixTraits<Float4X4, 102, Float4X4> {
    static constexpr std::string_view TextPattern = "Float4x4({0}f, {1}f, {2}f, {3}f,  {4}f, {5}f, {6}f, {7}f,  {8}f, {9}f, {10}f, {11}f,  {12}f, {13}f, {14}f, {15}f)";
};

class Float4X4 : public FloatMatrixBase<Float4X4>, public MatrixIdentity<Float4X4> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float4X4() = default;
};

}  // namespace Vestrel::Mathematics
