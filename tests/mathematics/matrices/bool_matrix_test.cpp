// The Bool matrices: construction and placement, every logic operator in
// every form against its truth table, the algebra the operators must obey,
// and a stored byte other than 0 or 1 read by its bit 0 everywhere (a byte 2
// is false, a byte 3 true) while every result holds only 0 and 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <type_traits>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/integer_matrix_test_support.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::SameBits;

// One logic operator in its three forms and its truth rule.
template <class M>
struct LogicOperator {
    const char* name;
    // Plain function pointers give every operator of one matrix type the same struct type, so they
    // can sit in one array and share one checking loop.
    M (*matrixMatrix)(M, M);
    M (*matrixBool)(M, bool);
    M (*boolMatrix)(bool, M);
    bool (*rule)(bool, bool);
};

// Op and Rule are passed only for their types. The lambdas below capture nothing, as the
// conversion to function pointers requires, and build a fresh Op{} or Rule{} in each call. This
// works because captureless lambdas can be default-constructed in C++20, so callers must not pass
// a lambda with captures.
template <class M, class Op, class Rule>
constexpr LogicOperator<M> MakeLogic(const char* name, Op, Rule) {
    return {name, [](M a, M b) { return Op{}(a, b); }, [](M a, bool b) { return Op{}(a, b); },
            [](bool a, M b) { return Op{}(a, b); }, [](bool a, bool b) { return static_cast<bool>(Rule{}(a, b)); }};
}

// Random stored bytes: mostly 0 and 1, and now and then a byte with other
// bits set, which counts by its bit 0.
template <class M>
M RandomBools(std::mt19937& random, bool withOtherBytes) {
    // The order matters: without other bytes the index is taken modulo 2 and reaches only 0 and 1.
    // With them all six can come up, of which 0, 2 and 0xFE count as false and 1, 3 and 0xFF as
    // true.
    static constexpr std::uint8_t s_bytes[] = {0, 1, 2, 3, 0xFE, 0xFF};
    ElementBitArray<M> bytes{};
    for (auto& byte : bytes) byte = s_bytes[random() % (withOtherBytes ? 6u : 2u)];
    return FromElementBits<M>(bytes);
}

// The expected reading of a matrix: each stored byte reduced to its bit 0, worked out without the
// matrix operators under test.
template <class M>
ElementBitArray<M> Truths(const M& m) {
    ElementBitArray<M> truths = ElementBits(m);
    for (auto& truth : truths) truth &= 1u;
    return truths;
}

template <class M>
class BoolMatrixLogic : public testing::Test {};
TYPED_TEST_SUITE(BoolMatrixLogic, Testing::BoolMatrixTypes, Testing::MatrixTypeNames);

TYPED_TEST(BoolMatrixLogic, EveryElementOfEveryFormFollowsTheTruthTable) {
    using M = TypeParam;
    // The first lambda is generic, so it serves all three forms of the operator; the second states
    // the same rule on plain bools and supplies the expected value.
    const LogicOperator<M> operators[] = {
        MakeLogic<M>("==", [](auto a, auto b) { return a == b; }, [](bool a, bool b) { return a == b; }),
        MakeLogic<M>("!=", [](auto a, auto b) { return a != b; }, [](bool a, bool b) { return a != b; }),
        MakeLogic<M>("&", [](auto a, auto b) { return a & b; }, [](bool a, bool b) { return a && b; }),
        MakeLogic<M>("|", [](auto a, auto b) { return a | b; }, [](bool a, bool b) { return a || b; }),
        MakeLogic<M>("^", [](auto a, auto b) { return a ^ b; }, [](bool a, bool b) { return a != b; }),
    };
    // A fixed seed makes every run use the same matrices, so a failure can be repeated.
    std::mt19937 random(12);
    Testing::LaneMismatches mismatches;
    for (int trial = 0; trial < 64; ++trial) {
        // In each group of four trials, numbers 0 and 2 use only bytes 0 and 1, number 1 puts
        // other bytes on both sides, and number 3 on the left side only.
        const M lhs = RandomBools<M>(random, trial % 2 == 1);
        const M rhs = RandomBools<M>(random, trial % 4 == 1);
        const auto a = Truths(lhs), b = Truths(rhs);
        for (const LogicOperator<M>& op : operators) {
            for (const bool scalar : {false, true}) {
                const auto both = ElementBits(op.matrixMatrix(lhs, rhs));
                const auto matrixBool = ElementBits(op.matrixBool(lhs, scalar));
                const auto boolMatrix = ElementBits(op.boolMatrix(scalar, rhs));
                for (std::size_t k = 0; k < a.size(); ++k) {
                    // Builds the function that writes the failure text. It captures form by value
                    // because form is a parameter of the outer lambda and is gone once that lambda
                    // has returned; the other names outlive the call.
                    const auto where = [&](const char* form) {
                        return [&, form](std::ostream& os) {
                            os << form << ' ' << op.name << " element " << k << " of " << testing::PrintToString(lhs)
                               << ", " << testing::PrintToString(rhs) << " with " << scalar;
                        };
                    };
                    // The result byte itself is compared with 1 or 0, so an operator that let a 2
                    // or 0xFF through would fail even if its bit 0 were right.
                    mismatches.Check(both[k], op.rule(a[k] != 0, b[k] != 0) ? 1u : 0u, where("lhs op rhs"));
                    mismatches.Check(matrixBool[k], op.rule(a[k] != 0, scalar) ? 1u : 0u, where("lhs op bool"));
                    mismatches.Check(boolMatrix[k], op.rule(scalar, b[k] != 0) ? 1u : 0u, where("bool op rhs"));
                }
            }
        }
        const auto negated = ElementBits(!lhs);
        for (std::size_t k = 0; k < a.size(); ++k) {
            mismatches.Check(negated[k], a[k] ^ 1u, [&](std::ostream& os) { os << "! element " << k << " of " << testing::PrintToString(lhs); });
        }
    }
    EXPECT_EQ(mismatches.Report(), "");
}

TYPED_TEST(BoolMatrixLogic, TheOperatorsObeyTheirAlgebra) {
    using M = TypeParam;
    const M allTrue(true), allFalse(false);
    std::mt19937 random(34);
    for (int trial = 0; trial < 16; ++trial) {
        // Only bytes 0 and 1 are used here, because SameBits compares stored bits: for a byte 3 in
        // a, the result of !!a would hold 1 and differ from a although its truth is the same.
        const M a = RandomBools<M>(random, false);
        EXPECT_THAT(a == a, SameBits(allTrue));
        EXPECT_THAT(a != a, SameBits(allFalse));
        EXPECT_THAT(a ^ true, SameBits(!a));
        EXPECT_THAT(true ^ a, SameBits(!a));
        EXPECT_THAT(a & false, SameBits(allFalse));
        EXPECT_THAT(a | true, SameBits(allTrue));
        EXPECT_THAT(!!a, SameBits(a));
        EXPECT_THAT(a == true, SameBits(a));
        EXPECT_THAT(false != a, SameBits(a));
        EXPECT_THAT(a != false, SameBits(a));
        const M b = RandomBools<M>(random, false);
        EXPECT_THAT(a != b, SameBits(a ^ b));
        EXPECT_THAT(a == b, SameBits(!(a ^ b)));
    }
}

TYPED_TEST(BoolMatrixLogic, ConstructorsStoreOneOrZero) {
    using M = TypeParam;
    // Copy initialisation on purpose: it compiles only while the conversion from bool is implicit.
    const M fromTrue = true;
    ElementBitArray<M> ones{};
    ones.fill(1u);
    EXPECT_THAT(fromTrue, Testing::HasElementBits<M>(ones));
    EXPECT_THAT(M(true), Testing::HasElementBits<M>(ones));
    EXPECT_THAT(M(false), Testing::HasElementBits<M>(ElementBitArray<M>{}));
    EXPECT_THAT(Testing::ConstructionFunction<M>(true), Testing::HasElementBits<M>(ones));

    // Row by row: argument r * C + j is element (r, j); only argument i true.
    for (int i = 0; i < ElementCount<M>; ++i) {
        // Expands to one bool argument per element, K == i, so exactly one argument is true.
        const auto m = [&]<int... K>(std::integer_sequence<int, K...>) { return M((K == i)...); }(
            std::make_integer_sequence<int, ElementCount<M>>{});
        const auto f = [&]<int... K>(std::integer_sequence<int, K...>) { return Testing::ConstructionFunction<M>((K == i)...); }(
            std::make_integer_sequence<int, ElementCount<M>>{});
        ElementBitArray<M> want{};
        // Arguments run row by row but element bits column by column. For Bool2x3, argument 2 is
        // row 0, column 2, which is bit index (2 % 3) * 2 + 2 / 3 = 4.
        want[static_cast<std::size_t>((i % ColumnCount<M>) * RowCount<M> + i / ColumnCount<M>)] = 1u;
        EXPECT_THAT(m, Testing::HasElementBits<M>(want)) << "argument " << i;
        EXPECT_THAT(f, Testing::HasElementBits<M>(want)) << "argument " << i;
        // Passing the columns of m back to the construction function must rebuild the same matrix.
        const auto columns = [&]<int... J>(std::integer_sequence<int, J...>) {
            return Testing::ConstructionFunction<M>(ColumnField<J>(m)...);
        }(std::make_integer_sequence<int, ColumnCount<M>>{});
        EXPECT_THAT(columns, SameBits(m));
    }

    static_assert(std::is_convertible_v<bool, M>);
    // Only a bool is taken as a scalar. An int that converted silently would hide mistakes such as
    // passing a number where a truth value is meant.
    static_assert(!std::is_convertible_v<int, M> && !std::is_constructible_v<M, int>);
    static_assert(!std::is_constructible_v<M, float> && !std::is_constructible_v<M, SameShape<std::int32_t, M>>);
    static_assert(!requires { M::zero; } && !requires { M::identity; });
    static_assert(!requires(M m) { m < m; } && !requires(M m) { m + m; });
    static_assert(!requires { Testing::ConstructionFunction<M>(1); });
    // One byte per element and no padding between or after the columns.
    static_assert(sizeof(M) == ElementCount<M>);
}

// A byte 2 placed in one element reads false, a byte 3 true, in every member
// that reads the element, and nothing stores either.
TYPED_TEST(BoolMatrixLogic, AnOtherByteReadsByBitZeroEverywhere) {
    using M = TypeParam;
    using I = SameShape<std::int32_t, M>;
    for (int k = 0; k < ElementCount<M>; ++k) {
        for (const std::uint8_t byte : {std::uint8_t{2}, std::uint8_t{3}}) {
            // The two matrices differ only in the byte of element k, 2 against 0 or 3 against 1,
            // so each member below must treat them as the same value.
            M poked;
            ElementFieldAt(poked, k) = byte;
            M clean;
            ElementFieldAt(clean, k) = byte & 1u;
            const std::string what = "element " + std::to_string(k) + " byte " + std::to_string(byte);
            EXPECT_THAT(!poked, SameBits(!clean)) << what;
            EXPECT_THAT(poked & true, SameBits(clean)) << what;
            EXPECT_THAT(poked | false, SameBits(clean)) << what;
            EXPECT_THAT(poked == M(true), SameBits(clean)) << what;
            EXPECT_TRUE(poked.Equals(clean)) << what;
            // The counterpart to the check above: with the truth of one element turned over,
            // Equals must report a difference, so it cannot pass by returning true for everything.
            M flipped = clean;
            ElementFieldAt(flipped, k) ^= 1u;
            EXPECT_FALSE(poked.Equals(flipped)) << what;
            // Matrices that are equal must have equal hashes, so hashing has to reduce each byte
            // to its bit 0 first.
            EXPECT_EQ(Math::Hash(poked), Math::Hash(clean)) << what;
            EXPECT_THAT(Math::HashWide(poked), Testing::SameBits(Math::HashWide(clean))) << what;
            EXPECT_EQ(poked.GetHashCode(), clean.GetHashCode()) << what;
            // Converting or moving elements must not carry the raw byte along: the integer made
            // from a byte 2 is 0, and the one made from a byte 3 is 1.
            EXPECT_THAT(I(poked), SameBits(I(clean))) << what;
            EXPECT_THAT(Math::Transpose(poked), SameBits(Math::Transpose(clean))) << what;
            EXPECT_EQ(poked.ToString(), clean.ToString()) << what;
        }
    }
}

TEST(BoolMatrixLogic, WorkedExamples) {
    // The arguments are written by rows, (true, false, true) and (false, false, true), and the
    // expected matrix by its three columns.
    const Bool2x3 m(true, false, true, false, false, true);
    EXPECT_THAT(m, SameBits(Bool2x3(Bool2(true, false), Bool2(false, false), Bool2(true, true))));
    Bool4x2 expected;
    // Column 1, row 2 is argument 2 * 2 + 1 = 5 counted from 0, the sixth one below.
    expected.c1.z = 1;
    EXPECT_THAT(Bool4x2(false, false, false, false, false, true, false, false), SameBits(expected));
    const Bool2x2 a(Bool2(true, false), Bool2(false, true));
    const Bool2x2 b(Bool2(true, true), Bool2(false, false));
    // Comparing matrices gives a matrix of per-element answers, not a single bool; Equals is the
    // member that gives one answer.
    EXPECT_THAT(a == b, SameBits(Bool2x2(Bool2(true, false), Bool2(true, false))));
    const Bool3x3 fromFalse = false;
    EXPECT_THAT(fromFalse, SameBits(Bool3x3(Bool3(false), Bool3(false), Bool3(false))));
}

}  // namespace
}  // namespace Vestrel::Mathematics
