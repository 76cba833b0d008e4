// Float2X2: the square two-row matrix of SoftFloat elements, held as
// two Float2 columns c0 and c1; element (row r, column j) is lane r of cj.
// Include mathematics/matrices/matrices.h to use it.
#pragma once

#include <string_view>

#include "mathematics/matrices/float_matrix.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_identity.h"

namespace Vestrel::Mathematics {

template <>
struct MatrixTraits<Float2X2> : FloatMatrixTraits<Float2X2, 68, Float2X2> {
    static constexpr std::string_view TextPattern = "Float2x2({0}f, {1}f,  {2}f, {3}f)";
};

class Float2X2 : public FloatMatrixBase<Float2X2>, public MatrixIdentity<Float2X2> {
public:
    using FloatMatrixBase::FloatMatrixBase;
    constexpr Float2X2() = default;

    // c0 = (c, s), c1 = (-s, c), with s = Sin(angle) and c = Cos(angle): the
    // rotation that turns the x axis toward the y axis.
    static Float2X2 Rotate(SoftFloat angle);
    // Diagonal matrices: the diagonal copied bit for bit, +0 elsewhere.
    static Float2X2 Scale(SoftFloat s);
    static Float2X2 Scale(SoftFloat x, SoftFloat y);
    static Float2X2 Scale(Float2 v);
};

}  // namespace Vestrel::Mathematics
