// What the matrix tests compare with: the stored bits of every element.
// `==` of a matrix is a Bool matrix, so EXPECT_EQ cannot compare matrices;
// instead
//   EXPECT_THAT(actual, SameBits(expected))
// compares every element's stored bits (a SoftFloat's pattern, an int's two's
// complement, a Bool element's byte), and failures print the columns in hex.
// Elements are numbered column by column, k = j * R + r, as they are stored.
#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {

template <Matrix M>
inline constexpr int ElementCount = RowCount<M> * ColumnCount<M>;

template <Matrix M>
using ElementBitArray = std::array<std::uint32_t, static_cast<std::size_t>(ElementCount<M>)>;

// The stored bits of every element, column by column.
template <Matrix M>
ElementBitArray<M> ElementBits(const M& m) {
    ElementBitArray<M> bits{};
    for (int j = 0; j < ColumnCount<M>; ++j) {
        const auto column = LaneBits(ColumnAt(m, j));
        for (int r = 0; r < RowCount<M>; ++r) bits[static_cast<std::size_t>(j * RowCount<M> + r)] = column[static_cast<std::size_t>(r)];
    }
    return bits;
}

// The matrix whose elements hold exactly these bits, column by column (a
// Bool element takes the low byte).
template <Matrix M>
M FromElementBits(const ElementBitArray<M>& bits) {
    M m;
    for (int j = 0; j < ColumnCount<M>; ++j) {
        LaneBitArray<ColumnType<M>> column{};
        for (int r = 0; r < RowCount<M>; ++r) column[static_cast<std::size_t>(r)] = bits[static_cast<std::size_t>(j * RowCount<M> + r)];
        ColumnAt(m, j) = FromBits<ColumnType<M>>(column);
    }
    return m;
}

// Element k's stored field, chosen at run time.
template <Matrix M>
auto& ElementFieldAt(M& m, int k) {
    return LaneFieldAt(ColumnAt(m, k / RowCount<M>), k % RowCount<M>);
}

// "Float2x2", from the type's text pattern (the square types print with a
// lower-case x); "matrix" for a type without one.
template <Matrix M>
constexpr std::string_view TextName() {
    if constexpr (requires { MatrixTraits<M>::TextPattern; }) {
        return MatrixTraits<M>::TextPattern.substr(0, MatrixTraits<M>::TextPattern.find('('));
    } else {
        return "matrix";
    }
}

// Found by GoogleTest through argument-dependent lookup:
// Float2x2(c0 0x3F800000 0x00000000, c1 0x00000000 0x3F800000).
template <Matrix M>
void PrintTo(const M& m, std::ostream* os) {
    *os << TextName<M>() << '(';
    const auto bits = ElementBits(m);
    for (std::size_t k = 0; k < bits.size(); ++k) {
        const std::size_t r = k % static_cast<std::size_t>(RowCount<M>);
        if (r == 0) *os << (k == 0 ? "c" : ", c") << k / static_cast<std::size_t>(RowCount<M>);
        *os << " 0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << bits[k] << std::dec
            << std::nouppercase << std::setfill(' ');
    }
    *os << ')';
}

namespace Testing {

// A matrix's parts are its elements, column by column, named c<j>.<lane>.
template <Matrix M>
struct ElementParts {
    static constexpr const char* Noun = "element";
    static ElementBitArray<M> Bits(const M& m) { return ElementBits(m); }
    static void Name(std::ostream& os, std::size_t k) {
        const auto rows = static_cast<std::size_t>(RowCount<M>);
        os << 'c' << k / rows << '.' << "xyzw"[k % rows];
    }
};

template <Matrix M>
using MatrixSameBitsMatcher = PartBitsMatcher<M, ElementParts<M>>;

// Matches a matrix of type M whose elements hold the same bits as expected.
template <Matrix M>
MatrixSameBitsMatcher<M> SameBits(M expected) {
    return MatrixSameBitsMatcher<M>(expected);
}

// Matches a matrix whose elements hold these bits, column by column.
template <Matrix M>
MatrixSameBitsMatcher<M> HasElementBits(const ElementBitArray<M>& bits) {
    return MatrixSameBitsMatcher<M>(FromElementBits<M>(bits));
}

// The float matrix of elements 1, 2, ..., R * C given row by row.
template <FloatMatrix M>
M Counting() {
    return [&]<int... K>(std::integer_sequence<int, K...>) { return M(SoftFloat(K + 1)...); }(
        std::make_integer_sequence<int, ElementCount<M>>{});
}

// The nine SoftFloat matrix types, for typed tests.
using FloatMatrixTypes =
    ::testing::Types<Float2X2, Float2x3, Float2x4, Float3x2, Float3X3, Float3x4, Float4x2, Float4x3, Float4X4>;

// Typed-test names: the type's own name.
struct MatrixTypeNames {
    template <class M>
    static std::string GetName(int) {
        std::string name(TextName<M>());
        if (FloatMatrix<M> && RowCount<M> == ColumnCount<M>) name[6] = 'X';
        return name;
    }
};

}  // namespace Testing
}  // namespace Vestrel::Mathematics
