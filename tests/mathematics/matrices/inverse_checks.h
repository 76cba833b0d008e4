// The checks every inverse and determinant of a square float matrix must
// pass, whatever its size: exact on integer matrices whose every step is
// exact, and bounded on well-conditioned random matrices.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "mathematics/softfloat/soft_float.h"
#include "tests/mathematics/matrices/matrix_oracles.h"

namespace Vestrel::Mathematics::Testing {

// Entries in [-8, 8] and determinant +-1 keep every product, sum and the
// reciprocal exact: each element is the exact inverse's integer (a zero of
// either sign), so M * Inverse(M) is I in integers too.
template <class M>
void ExpectExactIntegerInverses(int n, std::uint64_t seed, M (*inverse)(M)) {
    RandomBits random(seed);
    for (int t = 0; t < 300; ++t) {
        const IntegerMatrix m = RandomUnimodularMatrix(random, n);
        const IntegerMatrix want = UnimodularInverse(m);
        const RealMatrix got = ToReal(inverse(ToMatrix<M>(ToReal(m))));
        IntegerMatrix gotInteger{n};
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                ASSERT_TRUE(ExactInteger(got.e[i][j], gotInteger.e[i][j])) << "element " << i << j << " " << got.e[i][j];
                EXPECT_EQ(gotInteger.e[i][j], want.e[i][j]) << "element " << i << j;
            }
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                std::int64_t sum = 0;
                for (int k = 0; k < n; ++k) sum += m.e[i][k] * gotInteger.e[k][j];
                EXPECT_EQ(sum, i == j ? 1 : 0);
            }
    }
}

// Every step of a determinant of entries in [-8, 8] is exact.
template <class M>
void ExpectIntegerDeterminants(int n, std::uint64_t seed, SoftFloat (*determinant)(M)) {
    RandomBits random(seed);
    for (int t = 0; t < 2000; ++t) {
        const IntegerMatrix m = RandomIntegerMatrix(random, n);
        EXPECT_EQ(Exact(determinant(ToMatrix<M>(ToReal(m)))), static_cast<double>(Determinant(m)));
    }
}

// M = random [-1, 1] + 4I: every element of M * Inverse(M) - I, in exact
// arithmetic from the values computed, within 2^-18.
template <class M>
void ExpectBoundedInverses(int n, std::uint64_t seed, M (*inverse)(M)) {
    RandomBits random(seed);
    for (int t = 0; t < 2000; ++t) {
        RealMatrix real{n, n};
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                real.e[i][j] = Exact(RandomSoftFloat(random, -1, 1)) + (i == j ? 4.0 : 0.0);
        const M m = ToMatrix<M>(real);
        EXPECT_LE(MaxDifference(ToReal(m) * ToReal(inverse(m)), RealMatrix::Identity(n)), std::ldexp(1.0, -18))
            << ::testing::PrintToString(m);
    }
}

}  // namespace Vestrel::Mathematics::Testing
