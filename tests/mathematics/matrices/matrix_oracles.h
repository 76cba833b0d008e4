// What the rotation, transform and inverse tests measure with: a matrix's
// exact values as a double matrix with products and error measures, exact
// integer matrices, and fixed-seed random operands.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/matrices/matrix_test_support.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics::Testing {

inline double Exact(SoftFloat value) { return static_cast<double>(std::bit_cast<float>(value.RawValue())); }
inline SoftFloat FromFloat(float value) { return SoftFloat(value); }
inline SoftFloat FromDouble(double value) { return SoftFloat(static_cast<float>(value)); }

// A matrix of doubles, row-major, up to 4x4.
struct RealMatrix {
    int rows = 0, cols = 0;
    std::array<std::array<double, 4>, 4> e{};

    static RealMatrix Identity(int n) {
        RealMatrix m{n, n};
        for (int i = 0; i < n; ++i) m.e[i][i] = 1.0;
        return m;
    }
};

// The exact values of the matrix's elements.
template <FloatMatrix M>
RealMatrix ToReal(const M& m) {
    RealMatrix real{RowCount<M>, ColumnCount<M>};
    for (int j = 0; j < real.cols; ++j) {
        const auto bits = LaneBits(ColumnAt(m, j));
        for (int r = 0; r < real.rows; ++r) real.e[r][j] = Exact(SoftFloat::FromRaw(bits[static_cast<std::size_t>(r)]));
    }
    return real;
}

inline RealMatrix operator*(const RealMatrix& a, const RealMatrix& b) {
    RealMatrix p{a.rows, b.cols};
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < b.cols; ++j)
            for (int k = 0; k < a.cols; ++k) p.e[i][j] += a.e[i][k] * b.e[k][j];
    return p;
}

inline RealMatrix Transposed(const RealMatrix& a) {
    RealMatrix t{a.cols, a.rows};
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < a.cols; ++j) t.e[j][i] = a.e[i][j];
    return t;
}

// The largest element difference; NaN anywhere gives infinity.
inline double MaxDifference(const RealMatrix& a, const RealMatrix& b) {
    double worst = 0;
    for (int i = 0; i < a.rows; ++i)
        for (int j = 0; j < a.cols; ++j) {
            const double d = std::fabs(a.e[i][j] - b.e[i][j]);
            worst = std::isnan(d) ? INFINITY : std::fmax(worst, d);
        }
    return worst;
}

// How far the columns are from orthonormal: the largest element of MᵀM - I.
inline double OrthonormalityError(const RealMatrix& m) {
    return MaxDifference(Transposed(m) * m, RealMatrix::Identity(m.cols));
}

// The rotations about one axis by the angle whose sine and cosine are s, c.
inline RealMatrix RealRotation(int axis, double s, double c) {
    RealMatrix m = RealMatrix::Identity(3);
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    m.e[a][a] = c;
    m.e[b][b] = c;
    m.e[b][a] = s;
    m.e[a][b] = -s;
    return m;
}

// An exact integer matrix, row-major, and its determinant by the Leibniz sum.
struct IntegerMatrix {
    int n = 0;
    std::array<std::array<std::int64_t, 4>, 4> e{};
};

inline std::int64_t Determinant(const IntegerMatrix& m) {
    std::array<int, 4> p{0, 1, 2, 3};
    const auto n = static_cast<std::size_t>(m.n);
    std::int64_t sum = 0;
    do {
        std::int64_t product = 1;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j)
                if (p[i] > p[j]) product = -product;
            product *= m.e[i][static_cast<std::size_t>(p[i])];
        }
        sum += product;
    } while (std::next_permutation(p.begin(), p.begin() + m.n));
    return sum;
}

// The exact inverse of a matrix of determinant +-1: the adjugate times the
// determinant.
inline IntegerMatrix UnimodularInverse(const IntegerMatrix& m) {
    const std::int64_t d = Determinant(m);
    IntegerMatrix inverse{m.n};
    for (int i = 0; i < m.n; ++i)
        for (int j = 0; j < m.n; ++j) {
            IntegerMatrix minor{m.n - 1};
            for (int r = 0, mr = 0; r < m.n; ++r) {
                if (r == j) continue;
                for (int c = 0, mc = 0; c < m.n; ++c) {
                    if (c == i) continue;
                    minor.e[mr][mc++] = m.e[r][c];
                }
                ++mr;
            }
            const std::int64_t cofactor = ((i + j) % 2 == 0 ? 1 : -1) * Determinant(minor);
            inverse.e[i][j] = cofactor * d;
        }
    return inverse;
}

// Entries uniform in [-8, 8].
inline IntegerMatrix RandomIntegerMatrix(RandomBits& random, int n) {
    IntegerMatrix m{n};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m.e[i][j] = static_cast<std::int64_t>(random.Between(0, 16)) - 8;
    return m;
}

// Entries in [-8, 8] and determinant +1 or -1, drawn until one comes.
inline IntegerMatrix RandomUnimodularMatrix(RandomBits& random, int n) {
    for (;;) {
        IntegerMatrix m = RandomIntegerMatrix(random, n);
        const std::int64_t d = Determinant(m);
        if (d == 1 || d == -1) return m;
    }
}

// Uniform in [low, high], as the nearest float.
inline SoftFloat RandomSoftFloat(RandomBits& random, double low, double high) {
    const double unit = static_cast<double>(random.Next32()) / 4294967295.0;
    return FromDouble(low + (high - low) * unit);
}

inline Float3 RandomFloat3(RandomBits& random, double low, double high) {
    const SoftFloat x = RandomSoftFloat(random, low, high);
    const SoftFloat y = RandomSoftFloat(random, low, high);
    return Float3(x, y, RandomSoftFloat(random, low, high));
}

// The element (row, column) of a float matrix as the exact integer it must
// hold; false when it is not an integer (a zero of either sign is 0).
inline bool ExactInteger(double value, std::int64_t& integer) {
    if (!(std::fabs(value) < 0x1p53) || std::floor(value) != value) return false;
    integer = static_cast<std::int64_t>(value);
    return true;
}

// The float matrix of these values, each the nearest float.
template <class M>
M ToMatrix(const RealMatrix& real) {
    M m{};
    for (int j = 0; j < real.cols; ++j) {
        auto& column = ColumnAt(m, j);
        using Column = std::remove_reference_t<decltype(column)>;
        LaneBitArray<Column> bits{};
        for (std::size_t r = 0; r < bits.size(); ++r)
            bits[r] = std::bit_cast<std::uint32_t>(static_cast<float>(real.e[r][static_cast<std::size_t>(j)]));
        column = FromBits<Column>(bits);
    }
    return m;
}

inline RealMatrix ToReal(const IntegerMatrix& m) {
    RealMatrix real{m.n, m.n};
    for (int i = 0; i < m.n; ++i)
        for (int j = 0; j < m.n; ++j) real.e[i][j] = static_cast<double>(m.e[i][j]);
    return real;
}

}  // namespace Vestrel::Mathematics::Testing
