// The nine Bool matrix types, Bool2x2 to Bool4x4: one byte per element (1
// true, 0 false) in Bool2, Bool3 or Bool4 columns c0.., and the constructors
// from columns and from elements row by row.
// Include mathematics/matrices/matrices.h to use them.
#pragma once

#include "mathematics/matrices/matrix_storage.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics {

class Bool2x2 : public MatrixStorage2<Bool2x2> {
public:
    using MatrixStorage2::MatrixStorage2;
};

class Bool2x3 : public MatrixStorage3<Bool2x3> {
public:
    using MatrixStorage3::MatrixStorage3;
};

class Bool2x4 : public MatrixStorage4<Bool2x4> {
public:
    using MatrixStorage4::MatrixStorage4;
};

class Bool3x2 : public MatrixStorage2<Bool3x2> {
public:
    using MatrixStorage2::MatrixStorage2;
};

class Bool3x3 : public MatrixStorage3<Bool3x3> {
public:
    using MatrixStorage3::MatrixStorage3;
};

class Bool3x4 : public MatrixStorage4<Bool3x4> {
public:
    using MatrixStorage4::MatrixStorage4;
};

class Bool4x2 : public MatrixStorage2<Bool4x2> {
public:
    using MatrixStorage2::MatrixStorage2;
};

class Bool4x3 : public MatrixStorage3<Bool4x3> {
public:
    using MatrixStorage3::MatrixStorage3;
};

class Bool4x4 : public MatrixStorage4<Bool4x4> {
public:
    using MatrixStorage4::MatrixStorage4;
};

}  // namespace Vestrel::Mathematics
