// The eighteen integer matrix types, Int2x2 to Int4x4 (signed 32-bit
// elements) and UInt2x2 to UInt4x4 (unsigned): their column fields c0.. and
// the constructors from columns and from elements row by row.
// Include mathematics/matrices/matrices.h to use them.
#pragma once

#include "mathematics/matrices/matrix_storage.h"
#include "mathematics/vectors/vectors.h"

namespace Vestrel::Mathematics {

class Int2x2 : public MatrixStorage2<Int2x2> {
public:
    using MatrixStorage2::MatrixStorage2;
};

class Int2x3 : public MatrixStorage3<Int2x3> {
public:
    using MatrixStorage3::MatrixStorage3;
};

class Int2x4 : public MatrixStorage4<Int2x4> {
public:
    using MatrixStorage4::MatrixStorage4;
};

class Int3x2 : public MatrixStorage2<Int3x2> {
public:
    using MatrixStorage2::MatrixStorage2;
};

class Int3x3 : public MatrixStorage3<Int3x3> {
public:
    using MatrixStorage3::MatrixStorage3;
};

class Int3x4 : public MatrixStorage4<Int3x4> {
public:
    using MatrixStorage4::MatrixStorage4;
};

class Int4x2 : public MatrixStorage2<Int4x2> {
public:
    using MatrixStorage2::MatrixStorage2;
};

class Int4x3 : public MatrixStorage3<Int4x3> {
public:
    using MatrixStorage3::MatrixStorage3;
};

class Int4x4 : public MatrixStorage4<Int4x4> {
public:
    using MatrixStorage4::MatrixStorage4;
};

class UInt2x2 : public MatrixStorage2<UInt2x2> {
public:
    using MatrixStorage2::MatrixStorage2;
};

class UInt2x3 : public MatrixStorage3<UInt2x3> {
public:
    using MatrixStorage3::MatrixStorage3;
};

class UInt2x4 : public MatrixStorage4<UInt2x4> {
public:
    using MatrixStorage4::MatrixStorage4;
};

class UInt3x2 : public MatrixStorage2<UInt3x2> {
public:
    using MatrixStorage2::MatrixStorage2;
};

class UInt3x3 : public MatrixStorage3<UInt3x3> {
public:
    using MatrixStorage3::MatrixStorage3;
};

class UInt3x4 : public MatrixStorage4<UInt3x4> {
public:
    using MatrixStorage4::MatrixStorage4;
};

class UInt4x2 : public MatrixStorage2<UInt4x2> {
public:
    using MatrixStorage2::MatrixStorage2;
};

class UInt4x3 : public MatrixStorage3<UInt4x3> {
public:
    using MatrixStorage3::MatrixStorage3;
};

class UInt4x4 : public MatrixStorage4<UInt4x4> {
public:
    using MatrixStorage4::MatrixStorage4;
};

}  // namespace Vestrel::Mathematics
