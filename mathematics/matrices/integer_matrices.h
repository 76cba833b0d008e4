// The eighteen integer matrix types, Int2x2 to Int4x4 (signed 32-bit
// elements) and UInt2x2 to UInt4x4 (unsigned): each its trait line (text
// pattern, hash start, transpose) and a class on the integer matrix
// template, IntegerMatrixBase; the square ones add `identity`. UInt2x2 and
// UInt2x4 alone fill every element from one SoftFloat with the int rule's
// bits, where the other UInt types saturate.
// Include mathematics/matrices/matrices.h to use them.
#pragma once

#include <string_view>

#include "mathematics/matrices/integer_matrix.h"
#include "mathematics/matrices/matrix_columns.h"
#include "mathematics/matrices/matrix_identity.h"

namespace Vestrel::Mathematics {

// Turns eighteen names that already have a declaration and a shape into usable matrix types, in
// pairs: a trait specialisation, then the class. The trait must come first, because naming
// IntegerMatrixBase<M> as a base instantiates it and it reads MatrixTraits<M>::OtherSign at once.
// Storage, conversions and operators come from the bases, which work from the shape and trait
// because M is still incomplete at that point.
template <>
struct MatrixTraits<Int2x2> : IntegerMatrixTraits<Int2x2, 48, Int2x2> {
    // The double space splits the placeholders by row: two groups of two.
    static constexpr std::string_view TextPattern = "Int2x2({0}, {1},  {2}, {3})";
};

// The class passes itself to its base so that the inherited operators return Int2x2 and not the
// base type. The using-declaration takes constructors from IntegerMatrixBase alone; MatrixIdentity
// contributes none.
class Int2x2 : public IntegerMatrixBase<Int2x2>, public MatrixIdentity<Int2x2> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    // An inherited constructor set leaves out the base's default constructor. Defaulting it here
    // without a body keeps Int2x2{} zero-initialising, which the definition of the static zero
    // relies on.
    constexpr Int2x2() = default;
};

// Int3x2 is only forward-declared at this point, which is enough because the trait merely aliases
// it.
template <>
struct MatrixTraits<Int2x3> : IntegerMatrixTraits<Int2x3, 112, Int3x2> {
    // Two groups of three follow the rows, while the fields hold three columns of two. Read by
    // row, {1} is row 0, column 1, which is element k = 1 * 2 + 0 = 2 in the column numbering.
    static constexpr std::string_view TextPattern = "Int2x3({0}, {1}, {2},  {3}, {4}, {5})";
};

// The matrix conversions of the base are found by shape, so they take Bool2x3, UInt2x3 and
// Float2x3.
class Int2x3 : public IntegerMatrixBase<Int2x3> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr Int2x3() = default;
};

template <>
struct MatrixTraits<Int2x4> : IntegerMatrixTraits<Int2x4, 200, Int4x2> {
    static constexpr std::string_view TextPattern = "Int2x4({0}, {1}, {2}, {3},  {4}, {5}, {6}, {7})";
};

class Int2x4 : public IntegerMatrixBase<Int2x4> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr Int2x4() = default;
};

template <>
struct MatrixTraits<Int3x2> : IntegerMatrixTraits<Int3x2, 92, Int2x3> {
    static constexpr std::string_view TextPattern = "Int3x2({0}, {1},  {2}, {3},  {4}, {5})";
};

class Int3x2 : public IntegerMatrixBase<Int3x2> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr Int3x2() = default;
};

template <>
struct MatrixTraits<Int3x3> : IntegerMatrixTraits<Int3x3, 184, Int3x3> {
    static constexpr std::string_view TextPattern = "Int3x3({0}, {1}, {2},  {3}, {4}, {5},  {6}, {7}, {8})";
};

class Int3x3 : public IntegerMatrixBase<Int3x3>, public MatrixIdentity<Int3x3> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr Int3x3() = default;
};

// Transposition has to pair up both ways: Int3x4 names Int4x3, and Int4x3 names Int3x4.
template <>
struct MatrixTraits<Int3x4> : IntegerMatrixTraits<Int3x4, 56, Int4x3> {
    static constexpr std::string_view TextPattern = "Int3x4({0}, {1}, {2}, {3},  {4}, {5}, {6}, {7},  {8}, {9}, {10}, {11})";
};

class Int3x4 : public IntegerMatrixBase<Int3x4> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr Int3x4() = default;
};

template <>
struct MatrixTraits<Int4x2> : IntegerMatrixTraits<Int4x2, 2, Int2x4> {
    static constexpr std::string_view TextPattern = "Int4x2({0}, {1},  {2}, {3},  {4}, {5},  {6}, {7})";
};

// MapColumns builds its results as Int4x2{c0, c1}, so the inherited constructors must include the
// one from two Int4 columns.
class Int4x2 : public IntegerMatrixBase<Int4x2> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr Int4x2() = default;
};

template <>
struct MatrixTraits<Int4x3> : IntegerMatrixTraits<Int4x3, 122, Int3x4> {
    static constexpr std::string_view TextPattern = "Int4x3({0}, {1}, {2},  {3}, {4}, {5},  {6}, {7}, {8},  {9}, {10}, {11})";
};

class Int4x3 : public IntegerMatrixBase<Int4x3> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr Int4x3() = default;
};

template <>
struct MatrixTraits<Int4x4> : IntegerMatrixTraits<Int4x4, 34, Int4x4> {
    static constexpr std::string_view TextPattern = "Int4x4({0}, {1}, {2}, {3},  {4}, {5}, {6}, {7},  {8}, {9}, {10}, {11},  {12}, {13}, {14}, {15})";
};

class Int4x4 : public IntegerMatrixBase<Int4x4>, public MatrixIdentity<Int4x4> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr Int4x4() = default;
};

// The final true sends a single SoftFloat through int first: -1 becomes int -1, then 4294967295 in
// every element, where saturation would give 0. A Float2x2 source does not consult this flag.
template <>
struct MatrixTraits<UInt2x2> : IntegerMatrixTraits<UInt2x2, 58, UInt2x2, true> {
    static constexpr std::string_view TextPattern = "UInt2x2({0}, {1},  {2}, {3})";
};

// The implicit constructor takes exactly std::uint32_t, so UInt2x2 m = 5u; compiles, while the int
// 5 is the other sign and needs UInt2x2(5).
class UInt2x2 : public IntegerMatrixBase<UInt2x2>, public MatrixIdentity<UInt2x2> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr UInt2x2() = default;
};

// The flag stays at its default of false, so a single SoftFloat and a Float2x3 holding the same
// value give the same elements.
template <>
struct MatrixTraits<UInt2x3> : IntegerMatrixTraits<UInt2x3, 126, UInt3x2> {
    static constexpr std::string_view TextPattern = "UInt2x3({0}, {1}, {2},  {3}, {4}, {5})";
};

class UInt2x3 : public IntegerMatrixBase<UInt2x3> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr UInt2x3() = default;
};

// True as for UInt2x2; the transpose UInt4x2 leaves it false, so the two differ when built from
// one negative SoftFloat.
template <>
struct MatrixTraits<UInt2x4> : IntegerMatrixTraits<UInt2x4, 218, UInt4x2, true> {
    static constexpr std::string_view TextPattern = "UInt2x4({0}, {1}, {2}, {3},  {4}, {5}, {6}, {7})";
};

class UInt2x4 : public IntegerMatrixBase<UInt2x4> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr UInt2x4() = default;
};

template <>
struct MatrixTraits<UInt3x2> : IntegerMatrixTraits<UInt3x2, 106, UInt2x3> {
    static constexpr std::string_view TextPattern = "UInt3x2({0}, {1},  {2}, {3},  {4}, {5})";
};

class UInt3x2 : public IntegerMatrixBase<UInt3x2> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr UInt3x2() = default;
};

template <>
struct MatrixTraits<UInt3x3> : IntegerMatrixTraits<UInt3x3, 204, UInt3x3> {
    static constexpr std::string_view TextPattern = "UInt3x3({0}, {1}, {2},  {3}, {4}, {5},  {6}, {7}, {8})";
};

class UInt3x3 : public IntegerMatrixBase<UInt3x3>, public MatrixIdentity<UInt3x3> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr UInt3x3() = default;
};

template <>
struct MatrixTraits<UInt3x4> : IntegerMatrixTraits<UInt3x4, 82, UInt4x3> {
    static constexpr std::string_view TextPattern = "UInt3x4({0}, {1}, {2}, {3},  {4}, {5}, {6}, {7},  {8}, {9}, {10}, {11})";
};

class UInt3x4 : public IntegerMatrixBase<UInt3x4> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr UInt3x4() = default;
};

template <>
struct MatrixTraits<UInt4x2> : IntegerMatrixTraits<UInt4x2, 20, UInt2x4> {
    static constexpr std::string_view TextPattern = "UInt4x2({0}, {1},  {2}, {3},  {4}, {5},  {6}, {7})";
};

class UInt4x2 : public IntegerMatrixBase<UInt4x2> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr UInt4x2() = default;
};

template <>
struct MatrixTraits<UInt4x3> : IntegerMatrixTraits<UInt4x3, 148, UInt3x4> {
    // Four rows of three: {4} is row 1, column 1, which is element k = 1 * 4 + 1 = 5 by columns.
    static constexpr std::string_view TextPattern = "UInt4x3({0}, {1}, {2},  {3}, {4}, {5},  {6}, {7}, {8},  {9}, {10}, {11})";
};

class UInt4x3 : public IntegerMatrixBase<UInt4x3> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr UInt4x3() = default;
};

template <>
struct MatrixTraits<UInt4x4> : IntegerMatrixTraits<UInt4x4, 68, UInt4x4> {
    static constexpr std::string_view TextPattern = "UInt4x4({0}, {1}, {2}, {3},  {4}, {5}, {6}, {7},  {8}, {9}, {10}, {11},  {12}, {13}, {14}, {15})";
};

// The same bits behave differently from Int4x4 under >> and the ordering operators: an element
// with all bits set gives 1 after >> 31 and is greater than 0 here, but gives -1 and is less than
// 0 there.
class UInt4x4 : public IntegerMatrixBase<UInt4x4>, public MatrixIdentity<UInt4x4> {
public:
    using IntegerMatrixBase::IntegerMatrixBase;
    constexpr UInt4x4() = default;
};

}  // namespace Vestrel::Mathematics
