// The nine Bool matrix types, Bool2x2 to Bool4x4: one byte per element (1
// true, 0 false) in Bool2, Bool3 or Bool4 columns c0..; each its trait line
// (text pattern, hash start, transpose) and a class on the Bool matrix
// template, BoolMatrixBase. They have no static fields.
// Include mathematics/matrices/matrices.h to use them.
#pragma once

#include <string_view>

#include "mathematics/matrices/bool_matrix.h"
#include "mathematics/matrices/matrix_columns.h"

namespace Vestrel::Mathematics {

// Gives each matrix shape its own data and leaves the behaviour to shared templates. Each
// MatrixTraits specialization stands before its class, because defining the class instantiates its
// base, and a specialization must be declared before its first use. BoolMatrixTraits only makes an
// alias of the transpose, so a shape may name one whose class is defined further down.
// BoolMatrixBase receives the class itself as its argument, which lets the inherited operators
// return that exact type.
template <>
struct MatrixTraits<Bool2x2> : BoolMatrixTraits<Bool2x2, 32, Bool2x2> {
    static constexpr std::string_view TextPattern = "Bool2x2({0}, {1},  {2}, {3})";
};

class Bool2x2 : public BoolMatrixBase<Bool2x2> {
public:
    using BoolMatrixBase::BoolMatrixBase;
    // Inheriting constructors leaves out the base's default one, so the class states its own
    // beside the inherited bool form, where Bool2x2(true) sets all four elements.
    constexpr Bool2x2() = default;
};

template <>
struct MatrixTraits<Bool2x3> : BoolMatrixTraits<Bool2x3, 88, Bool3x2> {
    // The double space after {2} parts the two rows of three, although storage runs by columns of
    // two lanes.
    static constexpr std::string_view TextPattern = "Bool2x3({0}, {1}, {2},  {3}, {4}, {5})";
};

class Bool2x3 : public BoolMatrixBase<Bool2x3> {
public:
    using BoolMatrixBase::BoolMatrixBase;
    constexpr Bool2x3() = default;
};

template <>
struct MatrixTraits<Bool2x4> : BoolMatrixTraits<Bool2x4, 168, Bool4x2> {
    static constexpr std::string_view TextPattern = "Bool2x4({0}, {1}, {2}, {3},  {4}, {5}, {6}, {7})";
};

class Bool2x4 : public BoolMatrixBase<Bool2x4> {
public:
    using BoolMatrixBase::BoolMatrixBase;
    constexpr Bool2x4() = default;
};

// Bool2x3 names this type as its transpose in turn; the two must stay paired for a double
// transpose to return to the starting type.
template <>
struct MatrixTraits<Bool3x2> : BoolMatrixTraits<Bool3x2, 68, Bool2x3> {
    static constexpr std::string_view TextPattern = "Bool3x2({0}, {1},  {2}, {3},  {4}, {5})";
};

class Bool3x2 : public BoolMatrixBase<Bool3x2> {
public:
    using BoolMatrixBase::BoolMatrixBase;
    constexpr Bool3x2() = default;
};

template <>
struct MatrixTraits<Bool3x3> : BoolMatrixTraits<Bool3x3, 148, Bool3x3> {
    static constexpr std::string_view TextPattern = "Bool3x3({0}, {1}, {2},  {3}, {4}, {5},  {6}, {7}, {8})";
};

// Comparing two of these with == gives another Bool3x3 of element results, not a single bool.
class Bool3x3 : public BoolMatrixBase<Bool3x3> {
public:
    using BoolMatrixBase::BoolMatrixBase;
    constexpr Bool3x3() = default;
};

template <>
struct MatrixTraits<Bool3x4> : BoolMatrixTraits<Bool3x4, 8, Bool4x3> {
    static constexpr std::string_view TextPattern = "Bool3x4({0}, {1}, {2}, {3},  {4}, {5}, {6}, {7},  {8}, {9}, {10}, {11})";
};

class Bool3x4 : public BoolMatrixBase<Bool3x4> {
public:
    using BoolMatrixBase::BoolMatrixBase;
    constexpr Bool3x4() = default;
};

// Bool4x4 has the same hash start, 226, so that value does not tell types apart.
template <>
struct MatrixTraits<Bool4x2> : BoolMatrixTraits<Bool4x2, 226, Bool2x4> {
    static constexpr std::string_view TextPattern = "Bool4x2({0}, {1},  {2}, {3},  {4}, {5},  {6}, {7})";
};

class Bool4x2 : public BoolMatrixBase<Bool4x2> {
public:
    using BoolMatrixBase::BoolMatrixBase;
    constexpr Bool4x2() = default;
};

template <>
struct MatrixTraits<Bool4x3> : BoolMatrixTraits<Bool4x3, 74, Bool3x4> {
    static constexpr std::string_view TextPattern = "Bool4x3({0}, {1}, {2},  {3}, {4}, {5},  {6}, {7}, {8},  {9}, {10}, {11})";
};

class Bool4x3 : public BoolMatrixBase<Bool4x3> {
public:
    using BoolMatrixBase::BoolMatrixBase;
    constexpr Bool4x3() = default;
};

template <>
struct MatrixTraits<Bool4x4> : BoolMatrixTraits<Bool4x4, 226, Bool4x4> {
    // Row r, column j sits at placeholder 4 * r + j: {6} is row 1, column 2.
    static constexpr std::string_view TextPattern = "Bool4x4({0}, {1}, {2}, {3},  {4}, {5}, {6}, {7},  {8}, {9}, {10}, {11},  {12}, {13}, {14}, {15})";
};

class Bool4x4 : public BoolMatrixBase<Bool4x4> {
public:
    using BoolMatrixBase::BoolMatrixBase;
    constexpr Bool4x4() = default;
};

}  // namespace Vestrel::Mathematics
