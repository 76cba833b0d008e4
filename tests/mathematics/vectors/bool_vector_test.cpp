// The Bool vectors: every operator over every combination of lane values,
// in every form, against the logic of bool; lanes stored as bytes 0 and 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::HasBits;
using Testing::SameBits;

// Lane i of the vector numbered `pattern` is bit i of the number.
template <class V>
V FromPattern(unsigned pattern) {
    // Only the low LaneCount bits matter, lane 0 being the lowest: pattern 5 gives a Bool3 of
    // (true, false, true), pattern 1 a Bool2 of (true, false).
    V v;
    for (int i = 0; i < LaneCount<V>; ++i) SetLaneAt(v, i, ((pattern >> i) & 1u) != 0);
    return v;
}

// Every pair of lane patterns, with both scalars.
template <class V>
std::vector<Testing::LaneWiseOperands<V>> AllOperands() {
    std::vector<Testing::LaneWiseOperands<V>> operands;
    // Four-lane vectors have 16 patterns on each side and two scalar choices, so 512 entries;
    // three lanes give 128 and two give 32. The set is small enough to be exhaustive.
    for (unsigned p = 0; p < (1u << LaneCount<V>); ++p) {
        for (unsigned q = 0; q < (1u << LaneCount<V>); ++q) {
            // The two scalars of an entry are opposites. Across the two entries each scalar
            // position therefore holds both values against the same pair of vectors.
            for (const bool scalar : {false, true}) operands.push_back({FromPattern<V>(p), FromPattern<V>(q), scalar, !scalar});
        }
    }
    return operands;
}

// Each result lane is stored as 1 or 0 and is the logic of its lanes.
template <class V>
void ExpectEveryOperatorLaneWise() {
    using Testing::MakeLaneWise;
    // On two bools, C++ promotes &, | and ^ to int, so these three entries carry a second lambda
    // that states the expected lane as exactly 1 or 0. The == and != entries already yield bool
    // and need none.
    const Testing::LaneWiseOperator<V, V> operators[] = {
        MakeLaneWise<V>("==", [](auto a, auto b) { return a == b; }),
        MakeLaneWise<V>("!=", [](auto a, auto b) { return a != b; }),
        MakeLaneWise<V>("&", [](auto a, auto b) { return a & b; }, [](bool a, bool b) { return a && b ? 1u : 0u; }),
        MakeLaneWise<V>("|", [](auto a, auto b) { return a | b; }, [](bool a, bool b) { return a || b ? 1u : 0u; }),
        MakeLaneWise<V>("^", [](auto a, auto b) { return a ^ b; }, [](bool a, bool b) { return a != b ? 1u : 0u; }),
    };
    const auto operands = AllOperands<V>();
    // One collector spans all five operators, so the single expectation below covers every form of
    // each.
    Testing::LaneMismatches mismatches;
    for (const auto& op : operators) Testing::CheckLaneWise(mismatches, op, operands);
    EXPECT_EQ(mismatches.Report(), "");
    // Negation takes one operand and has no scalar form, so it is checked apart from the table.
    for (unsigned p = 0; p < (1u << LaneCount<V>); ++p) {
        // ~p also sets the bits above the lanes; the mask brings the number back into pattern
        // range. For Bool2 and p = 1, ~p & 3 is 2, which is (false, true).
        EXPECT_THAT(!FromPattern<V>(p), SameBits(FromPattern<V>(~p & ((1u << LaneCount<V>) - 1))));
    }
}

TEST(BoolVectorOperators, EveryLaneIsTheLogicOfItsLanes) {
    ExpectEveryOperatorLaneWise<Bool2>();
    ExpectEveryOperatorLaneWise<Bool3>();
    ExpectEveryOperatorLaneWise<Bool4>();
}

TEST(BoolVectorOperators, ScalarForms) {
    // Comparing with true keeps each lane, while != true and ^ true invert it.
    EXPECT_THAT(Bool2(true, false) == true, SameBits(Bool2(true, false)));
    EXPECT_THAT(Bool2(true, false) != true, SameBits(Bool2(false, true)));
    EXPECT_THAT(Bool3(true, false, true) ^ true, SameBits(Bool3(false, true, false)));
    EXPECT_THAT(false | Bool3(true, false, false), SameBits(Bool3(true, false, false)));
    EXPECT_THAT(!Bool4(true, false, true, false), SameBits(Bool4(false, true, false, true)));
    Bool3 v(true, true, false);
    // The lanes go from (1, 1, 0) to (1, 0, 0) here, and the |= false that follows must leave them
    // alone.
    v &= Bool3(true, false, true);
    v |= false;
    EXPECT_THAT(v, SameBits(Bool3(true, false, false)));
}

TEST(BoolVectorConstruction, LanesAreBytesInParameterOrder) {
    EXPECT_THAT(Bool4(true), HasBits<Bool4>({1, 1, 1, 1}));
    // Copy initialisation compiles only while the constructor from bool is not explicit, so this
    // line guards the implicit conversion as well as the value.
    const Bool4 implicitTrue = true;
    EXPECT_THAT(implicitTrue, HasBits<Bool4>({1, 1, 1, 1}));
    EXPECT_THAT(Math::Bool2(false), HasBits<Bool2>({0, 0}));
    // The mixed constructors get asymmetric lanes so that a wrong order shows. Here swapped halves
    // would give 0, 1, 1, 0 instead of 1, 0, 0, 1.
    EXPECT_THAT(Bool4(Bool2(true, false), Bool2(false, true)), HasBits<Bool4>({1, 0, 0, 1}));
    EXPECT_THAT(Bool4(true, Bool2(false, true), false), HasBits<Bool4>({1, 0, 1, 0}));
    EXPECT_THAT(Bool4(false, Bool3(true, true, false)), HasBits<Bool4>({0, 1, 1, 0}));
    EXPECT_THAT(Bool4(Bool3(true, false, true), false), HasBits<Bool4>({1, 0, 1, 0}));
    EXPECT_THAT(Bool4(false, true, Bool2(true, false)), HasBits<Bool4>({0, 1, 1, 0}));
    EXPECT_THAT(Bool4(Bool2(false, true), true, false), HasBits<Bool4>({0, 1, 1, 0}));
    EXPECT_THAT(Bool3(true, Bool2(false, true)), HasBits<Bool3>({1, 0, 1}));
    EXPECT_THAT(Bool3(Bool2(false, true), true), HasBits<Bool3>({0, 1, 1}));
    EXPECT_THAT(Bool3(true), HasBits<Bool3>({1, 1, 1}));
    EXPECT_THAT(Bool2(false, true), HasBits<Bool2>({0, 1}));
    // Bool2's fields are X and Y.
    const Bool2 b(true, false);
    EXPECT_EQ(b.X, 1);
    EXPECT_EQ(b.Y, 0);
}

TEST(BoolVectorIndexer, ReadsAByteAsTrueUnlessZeroAndWritesOneOrZero) {
    Bool2 v(true, true);
    v[1] = false;
    EXPECT_THAT(v, HasBits<Bool2>({1, 0}));
    // Nothing sets lanes 1 and 3 below, yet they are expected to be 0, so the test also relies on
    // default construction clearing every lane.
    Bool4 w;
    w.z = 2;  // a byte nobody should store, read as true
    EXPECT_TRUE(w[2]);
    // as_const selects the indexer for const vectors, which must read the byte 2 as true just as
    // the writable one does.
    EXPECT_TRUE(std::as_const(w)[2]);
    EXPECT_FALSE(w[1]);
    const bool read = w[2];
    EXPECT_TRUE(read);
    w[0] = w[2];  // the value is copied, as 1
    // Writing true over the byte 2 must leave 1, which is why the bits checked next hold no 2.
    w[2] = true;
    EXPECT_THAT(w, HasBits<Bool4>({1, 0, 1, 0}));
    EXPECT_THROW(w[4], std::out_of_range);
    // Indexing past either end throws before anything is stored; the last check shows that v kept
    // its lanes.
    EXPECT_THROW(v[2] = true, std::out_of_range);
    EXPECT_THROW(v[-1] = true, std::out_of_range);
    EXPECT_THAT(v, HasBits<Bool2>({1, 0}));
}

// The vector a constructor builds from these lanes.
template <class V>
V Constructed(const std::array<bool, 4>& lanes) {
    // The index pack runs from 0 to LaneCount - 1, so V receives exactly one bool per lane:
    // V(lanes[0], lanes[1]) for Bool2. The remaining entries of the array are ignored.
    return [&]<int... I>(std::integer_sequence<int, I...>) { return V(lanes[I]...); }(std::make_integer_sequence<int, LaneCount<V>>{});
}

// A lane written through the indexer, over a byte holding 2, is the lane the
// constructor builds: the same byte, Equals, == in every lane, the same hash.
template <class V>
void ExpectAWrittenLaneIsAConstructedOne() {
    for (unsigned pattern = 0; pattern < (1u << LaneCount<V>); ++pattern) {
        std::array<bool, 4> lanes{};
        for (int i = 0; i < LaneCount<V>; ++i) lanes[static_cast<std::size_t>(i)] = ((pattern >> i) & 1u) != 0;
        const V expected = Constructed<V>(lanes);
        for (int i = 0; i < LaneCount<V>; ++i) {
            const bool value = lanes[static_cast<std::size_t>(i)];
            // 7 is a true value other than 1, so an integer source must be reduced to a bool
            // before it reaches the lane.
            const int fromInt = value ? 7 : 0;
            Bool2 otherLane;
            otherLane.Y = value ? 2 : 0;  // true as a byte nobody should store
            for (int source = 0; source < 3; ++source) {
                // Each source starts from a fresh copy of the expected vector, so lane i is the
                // only one that can differ after the write.
                V v = expected;
                // The byte 2 is neither value a write may leave behind. A write of true that was
                // skipped because the lane already reads as true would be caught here.
                LaneFieldAt(v, i) = 2;
                if (source == 0) v[i] = value;
                if (source == 1) v[i] = static_cast<bool>(fromInt);
                // The right side is itself an indexed lane, of another vector, whose byte is 2
                // when true. Its truth must be carried over, not its byte.
                if (source == 2) v[i] = otherLane[1];
                SCOPED_TRACE(::testing::Message() << "pattern " << pattern << " lane " << i << " source " << source);
                // The byte comparison is the strict one: reading the lane as a bool would accept a
                // leftover 2 as true. Equality and hash are then checked separately, as they could
                // each work from the raw byte.
                EXPECT_THAT(v, SameBits(expected));
                EXPECT_EQ(static_cast<bool>(v[i]), value);
                EXPECT_TRUE(v.Equals(expected));
                EXPECT_THAT(v == expected, SameBits(V(true)));
                EXPECT_EQ(v.GetHashCode(), expected.GetHashCode());
            }
        }
    }
}

// Every pattern, lane and source is tried: 4 * 2 * 3 = 24 writes for Bool2, 72 for Bool3 and 192
// for Bool4.
TEST(BoolVectorIndexer, AWrittenLaneComparesAndHashesAsAConstructedOne) {
    ExpectAWrittenLaneIsAConstructedOne<Bool2>();
    ExpectAWrittenLaneIsAConstructedOne<Bool3>();
    ExpectAWrittenLaneIsAConstructedOne<Bool4>();
}

TEST(BoolVectorEquality, EqualsComparesEveryLaneBoxedOrNot) {
    EXPECT_TRUE(Bool3(true, false, true).Equals(Bool3(true, false, true)));
    EXPECT_FALSE(Bool3(true, false, true).Equals(Bool3(true, false, false)));
    EXPECT_TRUE(Bool2(true, false).Equals(Core::Object::Box(Bool2(true, false))));
    // The first two lanes agree, but a box of another vector type must throw rather than compare
    // as unequal. An empty object throws too, with its own exception type.
    EXPECT_THROW(Bool2(true, false).Equals(Core::Object::Box(Bool3(true, false, false))), Core::InvalidCastException);
    EXPECT_THROW(Bool2(true, false).Equals(Core::Object()), Core::NullReferenceException);
}

}  // namespace
}  // namespace Vestrel::Mathematics
